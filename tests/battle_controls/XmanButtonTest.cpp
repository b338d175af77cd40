/*
 * Tests the X-Man buttons of a running battle by calling the layer's callbacks directly and then
 * reading the layer, the unit manager and the shared game data. The lineup is written into the
 * game data while the battle is prepared, and the placeholder art is written before that in SetUp,
 * since the buttons are looked up as soon as play is reached. One base index per X-Man ties it
 * together: it keys the owned list, fills the slots and, with a level added, finds the enemy row.
 */
#include "BattleControlsTest.h"
#include "PlaceholderSheet.h"
#include "app/GGMenu.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "data/AccountInfo.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "input/MenuItem.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tag of slot 0's button; the slot number is added, so slot 1 has tag 143.
constexpr int kTagXmanButton = 142;
// Serves as map key, as the skill's own Index and as the SkillIndex of the enemy rows, so the
// three must stay equal.
constexpr int kSkillRow = 64999999;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

// Goes from kind to slot number to base index. The base is no row itself: level 1 is at base + 1
// and level 5 at base + 5.
int BaseOf(_kAnimChar kind) {
    return GGGameData::GetAllienceXmanBaseIndexBySlot(GGGameData::GetXmanSlotNumByAnimchar(kind));
}

// Nina and Slagter owned at level 1 and lined up in slots 0 and 1; every row of theirs fights with one
// short skill, so that a summons succeeds.
void LineUpTwo(GGGameData& data) {
    ListSkillData skill;
    skill.Index = kSkillRow;
    skill.Damage = 1;
    skill.DamageDelay = 0.5f;
    skill.DamageInterval = 0.25f;
    skill.DamageDuration = 1;
    data.m_mapSkillData[kSkillRow] = skill;
    const _kAnimChar lineup[] = {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter};
    for (int i = 0; i < 2; ++i) {
        const int base = BaseOf(lineup[i]);
        // All five levels get the skill because a slot press uses the level 1 row and training the
        // level 5 row.
        for (int level = 1; level <= 5; ++level) {
            data.m_mapEnemyData[base + level].SkillIndex = kSkillRow;
            data.m_mapEnemyData[base + level].Stamina = 5;
        }
        data.m_AccountInfo.XmanInfoMap[base] = XmanInfo{base, 1, 1, 0, 0, 0};
        data.m_AccountInfo.XmanSlotIndex[i] = base;
    }
    data.m_AccountInfo.XManTrainingIdx = BaseOf(kAnimChar_Xman_Nina);
}

} // namespace

// The X-Man board's art, so that the battle builds its buttons with their availability marks.
class XmanButtonTest : public BattleControlsTest {
protected:
    void SetUp() override {
        BattleControlsTest::SetUp();
        testing_support::WritePlaceholderSheet(writable.path(), "UI1/Play/play_ui_packing.plist",
                                               {"play_board_05.png", "play_button_x_n.png",
                                                "play_button_x_c.png", "play_xbar_n.png", "play_xbar_a.png"});
        // Forty names, xman_thumb_00_a.png to xman_thumb_19_d.png.
        std::vector<std::string> thumbs;
        for (const char* state : {"a", "d"}) {
            for (int i = 0; i < 20; ++i) {
                char name[40];
                std::snprintf(name, sizeof name, "xman_thumb_%02d_%s.png", i, state);
                thumbs.push_back(name);
            }
        }
        testing_support::WritePlaceholderSheet(writable.path(), "BasicUI/xman_thumb_packing.plist", thumbs);
    }
    PlayScene* Start() {
        PlayScene* layer = StartPlaying(LineUpTwo);
        // A failed ASSERT cannot return a value, so the failure is added by hand and the null
        // result stops the test at the caller's own check.
        if (layer && (!Button(*layer, 0) || !Button(*layer, 1))) {
            ADD_FAILURE() << "the X-Man board has no buttons";
            return nullptr;
        }
        return layer;
    }
    // Null when there is no X-Man menu, no child with that tag, or a child that is not a menu
    // item.
    static eng::MenuItem* Button(PlayScene& layer, int slot) {
        return layer.xmanMenu
                   ? dynamic_cast<eng::MenuItem*>(layer.xmanMenu->getChildByTag(kTagXmanButton + slot))
                   : nullptr;
    }
    // Needs an existing button, which Start has checked for slots 0 and 1.
    static bool Marked(PlayScene& layer, int slot) {
        return Button(layer, slot)->getChildByTag(PlayScene::kTagXmanMark) != nullptr;
    }
};

struct XmanPressCase {
    const char* name;
    // Runs once the battle is in play, just ahead of the press, so the slot is already filled and
    // marked.
    std::function<void(PlayScene&)> before;
    bool summoned;
};

// What a press of slot 0's button does: a summons spends the slot (mark, index, every lined-up button);
// a press that brings nothing leaves the button as it was, X-Man and mark included.
TEST_F(XmanButtonTest, PressSpendsTheSlotOnlyWhenTheXmanComes) {
    const XmanPressCase cases[] = {
        {"a lined-up X-Man comes", [](PlayScene&) {}, true},
        {"not while the battle is not playing", [](PlayScene&) { Data()->PlayState = kPlayState_Ready; },
         false},
        {"an X-Man the unit manager cannot make",
         [](PlayScene&) { Data()->m_mapEnemyData[BaseOf(kAnimChar_Xman_Nina) + 1].SkillIndex = 0; }, false},
    };
    for (const XmanPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = Start();
        ASSERT_NE(nullptr, layer);
        ASSERT_TRUE(Marked(*layer, 0));
        const int base = BaseOf(kAnimChar_Xman_Nina);
        ASSERT_EQ(base, layer->xmanIndexes[0]);
        c.before(*layer);
        layer->menuXman01Callback(Button(*layer, 0));
        // Undoes the case that left the state at Ready; the checks below then run in play for
        // every case.
        Data()->PlayState = kPlayState_Play;

        EXPECT_EQ(c.summoned, Units()->GetAllianceXman() != nullptr);
        EXPECT_EQ(c.summoned ? 1 : 0, Data()->m_PlayInfo.SummonXManCount);
        // Zero in xmanIndexes stands for a spent slot.
        EXPECT_EQ(c.summoned ? 0 : base, layer->xmanIndexes[0]);
        EXPECT_EQ(!c.summoned, Marked(*layer, 0));
        EXPECT_EQ(!c.summoned, Button(*layer, 0)->isEnabled());
        EXPECT_EQ(!c.summoned, Button(*layer, 1)->isEnabled());
        // Gives each case a fresh battle. The SetUp after the last case is matched by the TearDown
        // that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

// The training button: the level-5 row of the training X-Man, no summons counted, button 142 off.
TEST_F(XmanButtonTest, TrainingSummonsTheTopRowUncounted) {
    PlayScene* layer = Start();
    ASSERT_NE(nullptr, layer);
    layer->menuXmanTrainingCallback(Button(*layer, 0));
    GGUnitXBase* ally = Units()->GetAllianceXman();
    ASSERT_NE(nullptr, ally);
    EXPECT_EQ(kAnimChar_Xman_Nina, ally->GetCharType());
    EXPECT_EQ(0, Data()->m_PlayInfo.SummonXManCount);
    EXPECT_FALSE(Button(*layer, 0)->isEnabled());
    EXPECT_FALSE(Marked(*layer, 0));
}

// The recycle item gives a spent slot back (index, mark, button); with none spent it changes nothing.
TEST_F(XmanButtonTest, RecycleGivesASpentSlotBack) {
    PlayScene* layer = Start();
    ASSERT_NE(nullptr, layer);
    // Both slots are still filled here, so neither index may change.
    layer->RecycleAllianceXman();
    EXPECT_EQ(BaseOf(kAnimChar_Xman_Nina), layer->xmanIndexes[0]);
    EXPECT_EQ(BaseOf(kAnimChar_Xman_Slagter), layer->xmanIndexes[1]);

    layer->menuXman01Callback(Button(*layer, 0));
    ASSERT_NE(nullptr, Units()->GetAllianceXman());
    // The X-Man is flagged in the first frame and must be gone by the end of the second, leaving
    // the field free for another summons.
    Frames(2, {CallAt(Next(), [](PlayScene&) { Units()->GetAllianceXman()->SetRemove(true); })});
    ASSERT_EQ(nullptr, Units()->GetAllianceXman());
    ASSERT_FALSE(Button(*layer, 0)->isEnabled()) << "a summoned X-Man's button stays off";

    layer->RecycleAllianceXman();
    EXPECT_EQ(BaseOf(kAnimChar_Xman_Nina), layer->xmanIndexes[0]);
    EXPECT_TRUE(Marked(*layer, 0));
    EXPECT_TRUE(Button(*layer, 0)->isEnabled());
    layer->menuXman01Callback(Button(*layer, 0));
    EXPECT_NE(nullptr, Units()->GetAllianceXman()) << "the slot given back summons again";
    // Recycling does not lower the count: the first press made it 1, this one 2.
    EXPECT_EQ(2, Data()->m_PlayInfo.SummonXManCount);
}
