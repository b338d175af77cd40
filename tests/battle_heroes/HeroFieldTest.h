#pragma once

#include "BattleReplay.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "data/ListSkillData.h"

class GGUnit;
class PlayScene;

// A campaign battle of castle 4 (one enemy A) with the chosen skill heroes, played to the start of play
// by the replay harness; enemies are then placed by hand, and a hero can be given the test's own skill
// record so that every number of a case is in the case.
class HeroFieldTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The heroes of those skill types (0 for none), at skill level 1; the layer once play runs.
    PlayScene* Start(int kangType, int youType, int leeType);
    // Frames of 1/64 s.
    void Run(int frames);
    // An enemy in the list at `at` with a 40 x 40 body, walking unless told otherwise.
    GGUnit* Place(_kAnimChar kind, eng::Vec2 at, float hp, _kAnimState state = kAnimState_Run);
    // The layer's children tagged `tag`.
    static int CountTagged(int tag);
    // The skill button of that tag is enabled.
    static bool ButtonEnabled(int tag);
    static void SetButton(int tag, bool on);
    // A record like the level-1 rows of the fixture table.
    static ListSkillData Record(int mana, float coolTime);

    testing_support::BattleReplay replay;
    testing_support::TempDir writable;
    PlayScene* layer = nullptr;
};
