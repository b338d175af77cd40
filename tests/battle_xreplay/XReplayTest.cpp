/*
 * Sets up, starts, advances and ends the battles that the replay tests share. SetUp points the
 * engine at a temporary folder with placeholder sheets and at the fixture data, and leaves an
 * empty scene running. Start then hands the replay a callback that fills in skill rows and the
 * line-up, and plays on to the start of play. EndBattle has to run between two battles of one
 * test, and TearDown runs it for the last one.
 */
#include "XReplayTest.h"

#include "BattleFixtureData.h"
#include "PlaceholderSheet.h"
#include "battle/PlayScene.h"
#include "data/AccountInfo.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

#include <cstdio>

namespace {

// Lower bounds of the row ranges: allied X-Men from 72000000 up to 72999999, enemy X-Men from
// 73000000. GiveXmenSkills tells the two apart by these alone.
constexpr int kAllyXmanRows = 72000000;
constexpr int kSkillBase = 64000000;

constexpr int kEnemyXmanRows = 73000000;

} // namespace

void XReplayTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    // The X-Man board and its buttons, overlays and marks.
    testing_support::WritePlaceholderSheet(writable.path(), "UI1/Play/play_ui_packing.plist",
                                           {"play_board_05.png", "play_button_x_n.png", "play_button_x_c.png",
                                            "play_xbar_n.png", "play_xbar_a.png"});
    std::vector<std::string> thumbs;
    for (const char* state : {"a", "d"}) {
        for (int i = 0; i < 20; ++i) {
            char name[40];
            std::snprintf(name, sizeof(name), "xman_thumb_%02d_%s.png", i, state);
            thumbs.push_back(name);
        }
    }
    testing_support::WritePlaceholderSheet(writable.path(), "BasicUI/xman_thumb_packing.plist", thumbs);
    // A scene is running before every battle, so that each starts the same way.
    director().runWithScene(eng::Scene::create());
    frames(1);
}

// The battle is ended before the base class tears down, because replacing the scene and running a
// frame need the engine.
void XReplayTest::TearDown() {
    EndBattle();
    EngineTest::TearDown();
}

void XReplayTest::EndBattle() {
    // The battle's teardown runs while the engine is still up.
    director().replaceScene(eng::Scene::create());
    frames(1);
    testing_support::ClearBattleState();
}

void XReplayTest::GiveXmenSkills(GGGameData& data, bool staminaOnly) {
    for (auto& [index, row] : data.m_mapEnemyData) {
        if (index < kAllyXmanRows) {
            continue;
        }
        ListSkillData skill;
        // Keeps the last six digits of the row's index: row 72000101 would get skill 64000101.
        skill.Index = static_cast<unsigned>(kSkillBase + index % 1000000);
        skill.Level = row.Level;
        // The enemy X-Men only scratch the cannon, so that a battle lasts.
        skill.Damage = index < kEnemyXmanRows ? 30 : 1;
        skill.PercentDamage = 10;
        skill.DamageDelay = 0.5f;
        skill.DamageInterval = 0.25f;
        skill.DamageRepeat = 2;
        skill.DamageDuration = 1;
        skill.KnockBackDuration = 0.5f;
        data.m_mapSkillData[static_cast<int>(skill.Index)] = skill;
        row.SkillIndex = skill.Index;
        // Allied rows: a life that runs down as a timer.
        row.Stamina = 5;
        // Only allied rows lose their HP; enemy X-Men keep theirs in either mode.
        if (staminaOnly && index < kEnemyXmanRows) {
            row.HP = 0;
        }
    }
}

PlayScene* XReplayTest::Start(int stageKind, int stageKey, const std::vector<_kAnimChar>& lineup,
                              bool staminaOnly) {
    // The search roots go with every battle's clearing.
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    testing_support::BattleReplay::Options options;
    options.stageKind = stageKind;
    options.stageKey = stageKey;
    // Captures copies, so the callback does not depend on how long the caller's line-up lives.
    options.prepare = [lineup, staminaOnly](GGGameData& data) {
        GiveXmenSkills(data, staminaOnly);
        AccountInfo& account = data.m_AccountInfo;
        // The line-up has three places; further kinds in the list are ignored.
        for (std::size_t i = 0; i < lineup.size() && i < 3; ++i) {
            const int base =
                GGGameData::GetAllienceXmanBaseIndexBySlot(GGGameData::GetXmanSlotNumByAnimchar(lineup[i]));
            account.XmanInfoMap[base] = XmanInfo{base, 1, 1, 0, 0, 0};
            account.XmanSlotIndex[i] = base;
        }
    };
    if (!replay.Start(options)) {
        return nullptr;
    }
    // The replay's own Run takes the frame number to reach, not a count of frames.
    replay.Run(kPlayStarted, {});
    return testing_support::BattleReplay::Layer();
}

// Turns a count into the frame to reach: at frame 202, Run(64) plays up to 266. The inputs carry
// absolute frame numbers, which FrameIn gives.
void XReplayTest::Run(int frames, const std::vector<testing_support::ReplayInput>& inputs) {
    replay.Run(replay.Frame() + frames, inputs);
}
