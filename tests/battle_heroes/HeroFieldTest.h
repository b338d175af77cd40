#pragma once

#include "BattleFieldTest.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "data/ListSkillData.h"

class GGUnit;
class PlayScene;

// A campaign battle of castle 4 (one enemy A) with the chosen skill heroes, played to the start of play
// by the replay harness; enemies are then placed by hand, and a hero can be given the test's own skill
// record so that every number of a case is in the case.
class HeroFieldTest : public testing_support::BattleFieldTest {
protected:
    void SetUp() override;

    // The heroes of those skill types (0 for none), at skill level 1; the layer once play runs.
    PlayScene* Start(int kangType, int youType, int leeType);
    // A fresh battle (the fixture set up anew) with only hero `owner` (0 Kang, 1 You, 2 Lee) of that skill
    // type; the hero, null when it is missing.
    GGUnit* RestartWithHero(int owner, int type);
    // An enemy in the list at `at` with a 40 x 40 body, walking unless told otherwise.
    GGUnit* Place(_kAnimChar kind, eng::Vec2 at, float hp, _kAnimState state = kAnimState_Run);
    // The layer's children tagged `tag`.
    static int CountTagged(int tag);
    // The skill button of that tag is enabled.
    static bool ButtonEnabled(int tag);
    // The skill button on or off as a press of a skill without a cool-time and its hero giving it back do.
    static void SetButton(int tag, bool on);
    // A record like the level-1 rows of the fixture table.
    static ListSkillData Record(int mana, float coolTime);

    PlayScene* layer = nullptr;
};
