#pragma once

#include "BattleFieldTest.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

// A battle of castle 1 whose cannon cannot be beaten, stepped up to its first frame of play.
class CannonTest : public testing_support::BattleFieldTest {
protected:
    PlayScene* StartAtLevel(int level) {
        testing_support::BattleReplay::Options options;
        options.stageKind = kStageKind_FirstArea;
        options.stageKey = 1;
        options.prepare = [level](GGGameData& data) { data.m_AccountInfo.CanonLevel = level; };
        if (!replay.Start(options)) {
            return nullptr;
        }
        replay.Run(
            1, {CallAt(1, [](PlayScene&) { GGGameData::sharedGameData()->m_PlayInfo.bInvincible = true; })});
        RunToPlay();
        return testing_support::BattleReplay::Layer();
    }
};
