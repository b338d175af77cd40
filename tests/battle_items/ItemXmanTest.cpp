/*
 * Runs battles with a single item in slot 0 and checks what it does to X-Men. One test plays a red
 * card against an enemy X-Man and reads the hunt request that follows from the test server; the
 * other plays a recycle and compares the line-up slots and their buttons before and after. Both
 * pass StartWithItems a function that prepares the account data, then drive the battle through
 * UseSlot and Frames.
 */
#include "ItemBattleTest.h"

#include "app/GGMenu.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/XmanInfo.h"
#include "input/MenuItem.h"

#include <algorithm>
#include <vector>

using testing_support::ReplayInput;

namespace {

constexpr int kRedCard = 52010002;
constexpr int kRecycle = 52010008;
constexpr int kXmanButtonTag = 142;
// An upper limit of 320 frames, not a fixed wait: the loop that uses it stops as soon as the
// request is seen.
constexpr int kHuntWaitFrames = 5 * 64;

// Null when there is no menu, no child with that tag, or a child that is not a MenuItem. The tags
// run on from the first button, so slot 2 is tag 144.
eng::MenuItem* XmanButton(PlayScene& layer, int slot) {
    return layer.xmanMenu ? dynamic_cast<eng::MenuItem*>(layer.xmanMenu->getChildByTag(kXmanButtonTag + slot))
                          : nullptr;
}

// Three X-Men owned at level 1 and lined up, so that the X-Man board has its three buttons.
void LineUpThreeXmen(GGGameData& data) {
    GiveXmenSkillRows(data);
    const _kAnimChar kinds[] = {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter, kAnimChar_Xman_PumpkinHead};
    for (int i = 0; i < 3; ++i) {
        // The account keys X-Men by base index, so the kind is turned into a slot number first and
        // then into that index. The map entry and the line-up slot must both use it.
        const int base =
            GGGameData::GetAllienceXmanBaseIndexBySlot(GGGameData::GetXmanSlotNumByAnimchar(kinds[i]));
        data.m_AccountInfo.XmanInfoMap[base] = XmanInfo{base, 1, 1, 0, 0, 0};
        data.m_AccountInfo.XmanSlotIndex[i] = base;
    }
}

} // namespace

// The card's damage effect is what the hunt report of the X-Man sent off carries.
TEST_F(ItemBattleTest, RedCardsEffectGoesWithTheHuntOfTheXmanItSentOff) {
    PlayScene* layer = StartWithItems({kRedCard}, 1234, GiveXmenSkillRows);
    ASSERT_NE(nullptr, layer);
    GGUnitManager::sharedUnitManager()->DisapperAllXman();
    GGUnitXBase* xman = AppearEnemyXman(kAnimChar_Xman_Nina, 0);
    ASSERT_NE(nullptr, xman);
    // Read while the unit is still on the field; its slot is expected to be empty by the end, so
    // the pointer is not used after the card.
    const int row = static_cast<int>(xman->GetEnemyData()->Index);
    UseSlot(0, 1);
    for (int i = 0; i < kHuntWaitFrames && server.requestCount("hunt_xman.do") == 0; ++i) {
        Frames(1);
    }
    // A local copy, so that the iterator found below and the end it is compared with belong to the
    // same container.
    const auto requests = server.requests();
    const auto hunt = std::find_if(requests.begin(), requests.end(),
                                   [](const auto& r) { return r.operation == "hunt_xman.do"; });
    ASSERT_NE(requests.end(), hunt) << "the X-Man sent off is reported as beaten";
    EXPECT_EQ("1", hunt->fields.at("damageeff"));
    // The request names the X-Man by its alliance index, so the enemy row has to be converted
    // before comparing.
    EXPECT_EQ(std::to_string(GGGameData::ConvertEnemyXmanIndexToAllianceXmanIndex(row)),
              hunt->fields.at("xmanidx"));
    EXPECT_EQ(nullptr, GGUnitManager::sharedUnitManager()->GetXmanUnit(0)) << "its slot is free";
}

// The recycle gives the button of a summoned X-Man back; an unspent line-up stays as it is.
TEST_F(ItemBattleTest, RecycleGivesBackTheButtonOfTheSummonedXmanOnly) {
    const struct {
        const char* name;
        // The line-up slot summoned through its button before the recycle; -1 for none.
        int summoned;
    } cases[] = {{"after a summons", 1}, {"before any summons", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = StartWithItems({kRecycle}, 1234, LineUpThreeXmen);
        ASSERT_NE(nullptr, layer);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_NE(nullptr, XmanButton(*layer, slot)) << "slot " << slot;
        }
        if (c.summoned >= 0) {
            ReplayInput press;
            press.frame = Next();
            press.kind = ReplayInput::Kind::Press;
            press.tag = kXmanButtonTag + c.summoned;
            Frames(1, {press});
            ASSERT_EQ(0, layer->xmanIndexes[c.summoned]) << "the summons spent the slot";
        }
        // Taken after the summons and before the recycle, so that the slots the recycle must not
        // touch are compared with their real state, whatever it was.
        std::vector<bool> enabledBefore;
        long indexesBefore[3];
        for (int slot = 0; slot < 3; ++slot) {
            enabledBefore.push_back(XmanButton(*layer, slot)->isEnabled());
            indexesBefore[slot] = layer->xmanIndexes[slot];
        }
        UseSlot(0, 10);
        const int* lineup = GGGameData::sharedGameData()->m_AccountInfo.XmanSlotIndex;
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            eng::MenuItem* button = XmanButton(*layer, slot);
            // With slot 1 summoned, xmanIndexes[1] must go from 0 back to its line-up index while
            // slots 0 and 2 match the snapshot. With -1 no slot matches, so all three must be
            // unchanged.
            if (slot == c.summoned) {
                EXPECT_EQ(lineup[slot], layer->xmanIndexes[slot]);
                EXPECT_TRUE(button->isEnabled());
            } else {
                EXPECT_EQ(indexesBefore[slot], layer->xmanIndexes[slot]);
                EXPECT_EQ(enabledBefore[slot], button->isEnabled());
            }
        }
        EndBattle();
    }
}
