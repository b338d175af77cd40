/*
 * Starts a battle replay, sets the invincible flag in its first frame and runs on into play, where
 * derived fixtures script their presses.
 */
#pragma once

#include "BattleFieldTest.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <functional>
#include <utility>

// A battle of castle 1 whose cannon cannot be beaten, stepped into play.
class BattleControlsTest : public testing_support::BattleFieldTest {
protected:
    PlayScene* StartPlaying(std::function<void(GGGameData&)> prepare = nullptr) {
        testing_support::BattleReplay::Options options;
        options.prepare = std::move(prepare);
        if (!replay.Start(options)) {
            return nullptr;
        }
        replay.Run(
            1, {CallAt(1, [](PlayScene&) { GGGameData::sharedGameData()->m_PlayInfo.bInvincible = true; })});
        return RunToPlay() ? testing_support::BattleReplay::Layer() : nullptr;
    }
    // With Frame() at 5 this gives 6, the frame a following Frames(1, ...) runs.
    int Next() const { return replay.Frame() + 1; }
};
