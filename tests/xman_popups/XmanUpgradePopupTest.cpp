/*
 * Runs the upgrade screen on a live lobby and checks it from outside: labels, buttons, lever,
 * sounds and the account behind them. The fixture first adjusts the shared game data, then starts
 * the lobby; a test that needs other materials, rates or failure counts sets them next, and only
 * then opens the popup. Touches drive the list, the two options and the lever, while server
 * answers are handed straight to the popup's response handlers. Several checks wait some frames or
 * seconds first, because the popup, the chance bar and the slot machine move over time.
 */
#include "FinishedReply.h"
#include "XmanPopupsTest.h"

#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ResourceTables.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "popups/cards_shop/SlotMachine.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "popups/cards_shop/XManBookPopup.h"
#include "popups/cards_shop/XmanUpgradePopup.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <string>

namespace xman_popups {
namespace {

// Rows of the sound name table, without folder or extension; the spin test adds both ends itself
// when it looks for the file in the audio log.
const std::string kSpinSound = SoundEffUiNames[19];
const std::string kGrabSound = SoundEffUiNames[18];

// Most tests open slot 1, whose X-Man has base index 72000200 and stands at level 2, so its next
// step is the fusion to level 3.
class XmanUpgradePopupTest : public XmanPopupsTest {
protected:
    // The base set-up must come first, since the lines after it edit the data it leaves. The lobby
    // starts last, on the finished data.
    void SetUp() override {
        XmanPopupsTest::SetUp();
        GGGameData* data = GGGameData::sharedGameData();
        // These two strings become the first word of the chance labels, as in "Gold 55.00%" and
        // "Gems 100.00%".
        data->m_mapStringData[33010316].String = "Gold";
        data->m_mapStringData[33010315].String = "Gems";
        // The fusion rows in hundredths of a per cent, as the game's tables hold them.
        for (auto& [index, row] : data->m_mapXManMixInfo) {
            // A rate of 55 becomes 5500, which the popup prints as 55.00%. The scaling must run
            // once on fresh rows: a second pass over the same rows would make it 550000.
            row.NormalSuccessRate *= 100;
            row.GemSuccessRate *= 100;
        }
        // Four of the first material, none of the second.
        data->m_AccountInfo.ItemInfoMap.erase(54010002);
        RunLobby();
    }

    // Opened on the lobby, or over the showcase; met once it has popped in.
    XmanUpgradePopup* Open(int slot, BasePopup* over = nullptr) {
        // A refused creation is passed on as null, so a test has to check the result before using
        // it.
        XmanUpgradePopup* popup = XmanUpgradePopup::create(slot);
        if (!popup) {
            return nullptr;
        }
        // Over another popup, that popup is named as the parent before the new one is added to it.
        // The closing test relies on this link, as the showcase has to hear of the close.
        if (over) {
            popup->setPosition(kPopupCenterX, kPopupCenterY);
            popup->SetParentType(over, POPUP_PARENT_POPUP);
            over->addChild(popup, kPopupZOrder);
        } else {
            OpenOnLobby(popup);
        }
        seconds(0.3);
        return popup;
    }
    // Searches the lobby afresh at each call, so a closed popup gives null where a kept pointer
    // would tell nothing.
    XmanUpgradePopup* Shown() const { return find<XmanUpgradePopup>(Lobby()); }

    // A missing label gives a text that no expectation uses, so the check fails with a readable
    // message instead of a crash.
    static std::string TextOf(const eng::LabelTTF* label) { return label ? label->getString() : "(none)"; }
    // A missing option counts as not ticked. An existing one must carry the child with the check
    // tag, which is used without a null check.
    static bool Ticked(eng::MenuItemSprite* option) {
        return option && option->getChildByTag(XmanUpgradePopup::kCheckTag)->isVisible();
    }
    // Sets the owned count, and does not add to it. Call it before opening the popup, as the tests
    // here do, so that the first drawing already sees it.
    static void OwnMaterial(int item, int count) {
        ItemInfo info;
        info.ItemIdx = item;
        info.ItemNum = count;
        GGGameData::sharedGameData()->SetAccountItemInfo(info);
    }
    // Pulls the lever from the top of its travel down to `to` (the machine stands at the screen's origin).
    void Pull(XmanUpgradePopup* popup, eng::Vec2 to) {
        // Starting 5 below the top edge keeps the first touch inside the lever's rectangle.
        const eng::Rect& lever = popup->GetMachine()->GetLeverRect();
        drag(eng::Vec2(lever.midX(), lever.maxY() - 5), to);
    }
};

TEST_F(XmanUpgradePopupTest, TheListHoldsTheZuziBelowTheTopLevelWithTheRequestedOnePicked) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagCardUpgradePopup);
    // Slots 0 (level 3), 1 (level 2) and 6 (level 1); slot 4 is at level 5.
    const int listed[] = {0, 1, 6};
    // The place counts listed X-Men and not slots, so slot 4 leaves no gap: slots 0, 1 and 6 stand
    // at x = 31, 93 and 155.
    for (int place = 0; place < 3; ++place) {
        eng::MenuItem* button = popup->GetListButton(listed[place]);
        ASSERT_NE(button, nullptr) << listed[place];
        EXPECT_EQ(button->getPosition(), eng::Vec2(62.0f * static_cast<float>(place) + 31, 32));
        EXPECT_EQ(button->getChildByTag(XmanUpgradePopup::kSelectionTag)->isVisible(), listed[place] == 1);
    }
    EXPECT_EQ(popup->GetListButton(4), nullptr);
    EXPECT_EQ(popup->GetSelectedSlot(), 1);
    EXPECT_EQ(TextOf(popup->GetNameLabel()), "Ditto");
    EXPECT_EQ(TextOf(popup->GetDescriptionLabel()), "Level : Lv02 -> Lv03\n");
    // Level 3's fusion: 55 % for 3,000 gold and three of each of the first two materials, 100 % for 15 gems.
    EXPECT_EQ(TextOf(popup->GetGoldChanceLabel()), "Gold 55.00%");
    EXPECT_EQ(TextOf(popup->GetGemChanceLabel()), "Gems 100.00%");
    EXPECT_EQ(TextOf(popup->GetGoldCostLabel()), "x 3000");
    EXPECT_EQ(TextOf(popup->GetGemCostLabel()), "x 15");
    // Four of the first material are owned, none of the second.
    EXPECT_EQ(popup->GetMaterialNeed(0)->getColor(), (eng::Color3B{255, 255, 255}));
    // White means enough and red means short: 4 owned against 3 needed, then 0 against 3.
    EXPECT_EQ(popup->GetMaterialNeed(1)->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_FALSE(popup->GetMaterial(3)->isVisible());
    EXPECT_FALSE(popup->GetGoldOption()->isEnabled()) << "a material is short";
    // Gems need no materials, so the shortage that blocks the gold option leaves this one open.
    EXPECT_TRUE(popup->GetGemOption()->isEnabled());
    EXPECT_FALSE(popup->GetMachine()->GetLever()->isVisible()) << "the lever follows the gold option";
    // The bar fills gradually; it is read only after this wait, when it must have come to rest on
    // the gold chance.
    seconds(0.9);
    EXPECT_FLOAT_EQ(popup->GetChanceBar()->getPercentage(), 55);
}

TEST_F(XmanUpgradePopupTest, AnUnlistedRequestPicksTheFirstListedXman) {
    // Slot 4 is at level 5 and has no list button, yet the popup must still open and fall back to
    // slot 0.
    XmanUpgradePopup* popup = Open(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSelectedSlot(), 0);
    EXPECT_TRUE(popup->GetListButton(0)->getChildByTag(XmanUpgradePopup::kSelectionTag)->isVisible());
}

// One row of input and expected labels. A normalRate of -1 leaves the fusion row as it is, and an
// empty goldCost also means that both options must be disabled.
struct ChanceCase {
    const char* label;
    int slot;
    int failCount;
    int normalRate;
    std::string goldChance;
    std::string gemChance;
    std::string goldCost;
};

class ChanceTest : public XmanUpgradePopupTest, public testing::WithParamInterface<ChanceCase> {};

TEST_P(ChanceTest, TheChancesAndCostsFollowTheNextFusionRow) {
    const ChanceCase& c = GetParam();
    // Despite its name, AddRate holds the number of failed fusions; the popup turns it into
    // points. It has to be set before opening, as the labels are read right after.
    account().XmanInfoMap[GGGameData::GetAllienceXmanBaseIndexBySlot(c.slot)].AddRate = c.failCount;
    if (c.normalRate >= 0) {
        // This is the row slot 0 uses for its step from level 3 to 4. A gold rate of 0 there
        // blanks the labels, while a row that does not exist gives "MAX LEVEL".
        GGGameData::sharedGameData()->m_mapXManMixInfo[72000104].NormalSuccessRate = c.normalRate;
    }
    XmanUpgradePopup* popup = Open(c.slot);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->GetGoldChanceLabel()), c.goldChance);
    EXPECT_EQ(TextOf(popup->GetGemChanceLabel()), c.gemChance);
    EXPECT_EQ(TextOf(popup->GetGoldCostLabel()), c.goldCost);
    if (c.goldCost.empty()) {
        EXPECT_FALSE(popup->GetGoldOption()->isEnabled());
        EXPECT_FALSE(popup->GetGemOption()->isEnabled());
    }
}

// Slot 0 starts from 40%. Ten failures give 40 + 10 x 0.2 = 42, and 400 would give 120, which is
// cut to 100. The gem chance is not raised by failures.
INSTANTIATE_TEST_SUITE_P(Rows, ChanceTest,
                         testing::Values(
                             // Slot 0 at level 3: each failed fusion adds 0.2 points, up to 100.
                             ChanceCase{"FailedFusions", 0, 10, -1, "Gold 42.00%", "Gems 100.00%", "x 4000"},
                             ChanceCase{"Capped", 0, 400, -1, "Gold 100.00%", "Gems 100.00%", "x 4000"},
                             // Slot 6 has no fusion row for level 2.
                             ChanceCase{"NoNextRow", 6, 0, -1, "MAX LEVEL", "MAX LEVEL", ""},
                             ChanceCase{"NoGoldRate", 0, 0, 0, "", "", ""}),
                         [](const testing::TestParamInfo<ChanceCase>& info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores only.
                             return std::string(info.param.label);
                         });

TEST_F(XmanUpgradePopupTest, PickingAnotherXmanByTouchRedrawsItsStep) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    tap(popup->GetListButton(0));
    EXPECT_EQ(popup->GetSelectedSlot(), 0);
    EXPECT_TRUE(popup->GetListButton(0)->getChildByTag(XmanUpgradePopup::kSelectionTag)->isVisible());
    // The old mark has to go as the new one appears, or two X-Men would look picked.
    EXPECT_FALSE(popup->GetListButton(1)->getChildByTag(XmanUpgradePopup::kSelectionTag)->isVisible());
    EXPECT_EQ(TextOf(popup->GetNameLabel()), "Zork");
    EXPECT_EQ(TextOf(popup->GetDescriptionLabel()), "Level : Lv03 -> Lv04\n");
    EXPECT_EQ(TextOf(popup->GetGoldChanceLabel()), "Gold 40.00%");
}

TEST_F(XmanUpgradePopupTest, TickingAnOptionFreesTheLeverAndTheTickedOneIsThePayingOne) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    // The lever starts hidden because the second material is short and nothing is ticked, so its
    // later appearance can only come from the tap.
    ASSERT_FALSE(popup->GetMachine()->GetLever()->isVisible());
    tap(popup->GetGemOption());
    EXPECT_TRUE(Ticked(popup->GetGemOption()));
    EXPECT_FALSE(Ticked(popup->GetGoldOption()));
    EXPECT_TRUE(popup->GetMachine()->GetLever()->isVisible());
}

TEST_F(XmanUpgradePopupTest, APullSpinsTheMachineAndLocksTheScreenUntilItCloses) {
    // Five of the second material and the fixture's four of the first cover the three needed of
    // each, so gold can pay and the lever shows from the start.
    OwnMaterial(54010002, 5);
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetGoldOption()->isEnabled());
    SlotMachine* machine = popup->GetMachine();
    ASSERT_TRUE(machine->GetLever()->isVisible());
    const eng::Rect& lever = machine->GetLeverRect();
    // Less than half the travel does nothing.
    drag(eng::Vec2(lever.midX(), lever.maxY() - 5), eng::Vec2(lever.midX(), lever.midY() + 20));
    EXPECT_FALSE(machine->IsSpinning());
    // The grab sound belongs to taking hold of the lever, so it plays even for a pull that falls
    // short.
    EXPECT_EQ(EffectsPlayed(kGrabSound), 1);

    Pull(popup, eng::Vec2(lever.midX(), lever.minY() + 5));
    EXPECT_TRUE(machine->IsSpinning());
    EXPECT_EQ(EffectsPlayed(kSpinSound), 1);
    EXPECT_TRUE(machine->GetPullSign()->isVisible());
    frames(1);
    EXPECT_FALSE(popup->GetButtonMenu()->isTouchEnabled());
    EXPECT_FALSE(popup->GetList()->isTouchEnabled());
    seconds(0.5);
    // Any single light may be dark at this instant, so the test counts the lit ones instead of
    // naming one.
    int lit = 0;
    for (int light = 0; light < SlotMachine::kLightCount; ++light) {
        lit += machine->GetLight(light)->isVisible();
    }
    EXPECT_GT(lit, 0) << "the lights flicker";
    // The screen stays locked: a second pull and the options do nothing.
    Pull(popup, eng::Vec2(lever.midX(), lever.minY() + 5));
    tap(popup->GetGemOption());
    seconds(2);
    EXPECT_EQ(EffectsPlayed(kSpinSound), 1);
    EXPECT_FALSE(Ticked(popup->GetGemOption()));
    EXPECT_TRUE(machine->IsSpinning()) << "no upgrade request ends the spin";

    // The lock covers touches only; the back key must still close the popup during a spin.
    backKey();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
    // Zero stands for "no spin sound met yet". The log is read in order, so a stop counts only if
    // it comes after the looping play and carries the same id.
    unsigned spin = 0;
    bool spinStopped = false;
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().calls()) {
        const std::string file = "/" + kSpinSound + ".ogg";
        // Compares the end of the path, whatever the folder. The size test comes first because the
        // subtraction of unsigned sizes would wrap on a shorter path, and the leading slash keeps
        // out longer names with the same ending.
        if (call.op == eng::AudioEngine::Op::PlayEffect && call.loop && call.path.size() >= file.size() &&
            call.path.compare(call.path.size() - file.size(), file.size(), file) == 0) {
            spin = call.id;
        }
        spinStopped =
            spinStopped || (call.op == eng::AudioEngine::Op::StopEffect && spin != 0 && call.id == spin);
    }
    EXPECT_TRUE(spinStopped) << "the spin's looping sound leaves with the screen";
}

TEST_F(XmanUpgradePopupTest, ASwipeFromTheLeversUpperHalfPastItsBottomOnTheLeftIsAWholePull) {
    OwnMaterial(54010002, 5);
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    const eng::Rect& lever = popup->GetMachine()->GetLeverRect();
    // The drag begins inside the lever and ends outside it, 10 to the left and 20 below, so
    // leaving the rectangle must not cancel the pull.
    drag(eng::Vec2(lever.minX() + 10, lever.maxY() - 10), eng::Vec2(lever.minX() - 10, lever.minY() - 20));
    EXPECT_TRUE(popup->GetMachine()->IsSpinning());
}

TEST_F(XmanUpgradePopupTest, TheChargeButtonOpensTheShopOnItsHeroCardTab) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    tap(popup->GetChargeButton());
    auto* shop = find<TreasurePopup>(popup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeCard);
    // The shop hangs on the upgrade popup and not on the lobby, and the menu beneath it stops
    // taking touches meanwhile.
    EXPECT_EQ(popup->GetChildPopupCount(), 1);
    EXPECT_FALSE(popup->GetButtonMenu()->isTouchEnabled());
}

TEST_F(XmanUpgradePopupTest, ClosingOverTheShowcaseRedrawsIt) {
    XManBookPopup* showcase = XManBookPopup::create();
    OpenOnLobby(showcase);
    seconds(XManBookPopup::kSlideInSeconds + 0.1);
    XmanUpgradePopup* popup = Open(1, showcase);
    ASSERT_NE(popup, nullptr);
    // The level changes while the popup is already open, so the level 3 picture can appear only if
    // closing makes the showcase redraw.
    account().XmanInfoMap[72000200].XManLevel = 3;
    backKey();
    EXPECT_EQ(find<XmanUpgradePopup>(showcase), nullptr);
    EXPECT_TRUE(ShowsFrame(showcase->GetPicture(1), "xman_showcase_01_03.png"));
    EXPECT_EQ(showcase->GetChildPopupCount(), 0);
}

// The upgrade requests do not exist; their replies are handled all the same.
TEST_F(XmanUpgradePopupTest, AGoldUpgradesReplyStoresTheXmanAndTheMaterialsAndShowsTheSuccess) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    // ErrorCode 1 marks a reply without error, and Success tells whether the fusion worked. No
    // lever was pulled before, so the handler must also cope with a machine at rest.
    popup->Response_GoldXmanUpgrade(nullptr, testing_support::FinishedReply(
                                                 R"({"ErrorCode":1,"Success":1,"Gold":9000,"FreeGold":0,
                         "XManInfo":{"XManBaseIdx":72000200,"XManLevel":3,"XManExp":0,"FailCount":0},
                         "ItemInfo":[{"ItemIdx":54010001,"ItemNum":1},{"ItemIdx":99999999,"ItemNum":5}]})"));
    EXPECT_EQ(account().Gold, 9000);
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000200)->XManLevel, 3);
    EXPECT_EQ(GGGameData::sharedGameData()->GetItemInfoByItemIndex(54010001)->ItemNum, 1);
    // An item index the game does not know is skipped and does not enter the account, while the
    // known one beside it is stored.
    EXPECT_EQ(GGGameData::sharedGameData()->GetItemInfoByItemIndex(99999999), nullptr);
    // The X-Man is now at level 3, so the popup already offers the next step.
    EXPECT_EQ(TextOf(popup->GetDescriptionLabel()), "Level : Lv03 -> Lv04\n");
    EXPECT_EQ(Lobby()->m_pGoldLabel->getString(), "9,000");
    seconds(0.5);
    EXPECT_FLOAT_EQ(popup->GetChanceBar()->getPercentage(), 100);
    EXPECT_TRUE(ShowsFrame(popup->GetMachine()->GetReel(), "popup_slotmachine_success.png"));
    // The buttons come back only when the machine's finishing show is over.
    seconds(SlotMachine::kFinishSeconds);
    EXPECT_FALSE(popup->GetMachine()->IsSpinning());
    EXPECT_TRUE(popup->GetButtonMenu()->isTouchEnabled());
}

TEST_F(XmanUpgradePopupTest, AFailedGemUpgradeKeepsTheLevelCountsTheFailureAndShowsIt) {
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    // ErrorCode 1 with Success 0 is a valid reply about a lost fusion: the gems and the failure
    // count are still stored. At this level a failure is worth 2 points, so 55 + 3 x 2 = 61.
    popup->Response_GemXmanUpgrade(nullptr, testing_support::FinishedReply(
                                                R"({"ErrorCode":1,"Success":0,"Gem":60,"FreeGem":0,
                         "XManInfo":{"XManBaseIdx":72000200,"XManLevel":2,"XManExp":0,"FailCount":3}})"));
    EXPECT_EQ(account().Gem, 60);
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000200)->AddRate, 3);
    // Three failures at level 2 add 6 points.
    EXPECT_EQ(TextOf(popup->GetGoldChanceLabel()), "Gold 61.00%");
    frames(1);
    SlotMachine* machine = popup->GetMachine();
    // Either failure picture is accepted, as the test does not depend on which of the two is
    // shown.
    EXPECT_TRUE(ShowsFrame(machine->GetReel(), "popup_slotmachine_fail_01.png") ||
                ShowsFrame(machine->GetReel(), "popup_slotmachine_fail_02.png"));
}

class UpgradeReplyFaultTest : public XmanUpgradePopupTest, public testing::WithParamInterface<ReplyFault> {};

TEST_P(UpgradeReplyFaultTest, AFailedReplyStopsTheMachineAsAFailureAndChangesNothing) {
    // Taken before the reply, so that the later comparison shows the gold untouched.
    const int gold = account().Gold;
    XmanUpgradePopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    popup->Response_GoldXmanUpgrade(nullptr, FaultyReply(GetParam()));
    frames(1);
    // Where the message opens depends on the fault, so the lookup needs both the fault and the
    // popup.
    EXPECT_NE(FaultMessage(GetParam(), popup), nullptr);
    EXPECT_EQ(account().Gold, gold);
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000200)->XManLevel, 2);
    EXPECT_TRUE(ShowsFrame(popup->GetMachine()->GetReel(), "popup_slotmachine_fail_01.png") ||
                ShowsFrame(popup->GetMachine()->GetReel(), "popup_slotmachine_fail_02.png"));
    // The popup stays open under each fault, even when the message belongs to the lobby.
    EXPECT_EQ(Shown(), popup);
}

INSTANTIATE_TEST_SUITE_P(Faults, UpgradeReplyFaultTest, testing::ValuesIn(kReplyFaults),
                         [](const testing::TestParamInfo<ReplyFault>& info) {
                             return FaultName(info.param);
                         });

} // namespace
} // namespace xman_popups
