/*
 * Drives the skill page of the ready scene through selecting, equipping, buying and upgrading, and
 * checks the popups, requests and stored account values that follow. A purchase goes from the page
 * through a confirmation popup to a request, or to a shortage popup and then the shop when gems
 * are missing, while an upgrade skips the confirmation. Equipping stays local and is written to
 * the client configuration, which tests reload to see what was saved. Several checks depend on
 * time, because follow-up popups appear a moment after the one before has closed.
 */
#include "ReadyTest.h"

#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "scenes/ReadySceneSkillPage.h"

namespace ready_test {
namespace {

// Positions: row x 5 + type - 1. The fixture account owns Kang's types 1 (61010100, level 3) and 2 (level
// 10, the last), and Lee's types 3 and 4, not Lee's type 1 (61030100).
constexpr int kKangType1 = 0;
// Kang is row 0, so type 2 gives 0 x 5 + 2 - 1 = 1.
constexpr int kKangType2 = 1;
// Lee is row 2, so type 1 gives 2 x 5 + 1 - 1 = 10.
constexpr int kLeeType1 = 10;

class ReadySkillPageTest : public ReadyTest {
protected:
    // No tab is tapped here, so the tests rely on the skill tab being the one in front. The result
    // is null if the page is of another class.
    ReadySceneSkillPage* OpenSkills() {
        OpenReady(2, 1);
        return dynamic_cast<ReadySceneSkillPage*>(Ready()->GetPage(ReadyScene::kTabSkill));
    }
    void SetUp() override {
        // The base setup has to run first, since it signs the account in and the row changed next
        // must already exist: at() throws for a missing key.
        ReadyTest::SetUp();
        // The fixture's level-1 rows are free; a purchase here costs gems.
        GGGameData::sharedGameData()->m_mapSkillData.at(61030101).UpgradeGem = kBuyPrice;
    }
    static constexpr int kBuyPrice = 20;
};

TEST_F(ReadySkillPageTest, BuyingThroughTheConfirmationSendsOnYesOnly) {
    server.setState("SkillBaseIdx", 61030100);
    server.setState("SkillLevel", 1);
    // The paid and free gems after the purchase are fixed here, so the 60 expected below can only
    // come from the reply.
    server.setState("Gem", 60);
    server.setState("FreeGem", 0);
    ReadySceneSkillPage* page = OpenSkills();
    ASSERT_NE(page, nullptr);
    tap(page->GetSkillButton(kLeeType1));
    ASSERT_TRUE(page->GetBuyButton()->isVisible());
    tap(page->GetBuyButton());
    auto* confirmation = PopupOf<BuyPopup>(kTagBuyPopup);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->GetContents(), kPopupContentsSkill);
    // The popup carries the row index, which is the skill's base index 61030100 plus level 1. The
    // request further down sends the base index instead.
    EXPECT_EQ(confirmation->GetIndex(), 61030101);
    // Closing counts as a no: nothing is sent, and the scene's popup count returns to 0 so that
    // the page can be used again.
    tapPopupButton(confirmation, kTagPopupCloseButton);
    settle();
    EXPECT_TRUE(requestsOf("buy_skill.do").empty());
    EXPECT_EQ(PopupOf<BuyPopup>(kTagBuyPopup), nullptr);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 0);

    tap(page->GetBuyButton());
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_skill.do"));
    EXPECT_EQ(requestsOf("buy_skill.do")[0].fields.at("skillidx"), "61030100");
    EXPECT_EQ(account().Gem, 60);
    // Ownership changes the buttons as well: the upgrade button takes over and equipping becomes
    // possible.
    EXPECT_TRUE(GGGameData::sharedGameData()->IsOwnedSkillByTypeNum(kSkillOwner_Lee, 1));
    EXPECT_TRUE(page->GetUpgradeButton()->isVisible());
    EXPECT_TRUE(page->GetEquipButton()->isEnabled());
}

TEST_F(ReadySkillPageTest, TooFewGemsOpenTheShortageAfterTheConfirmationHasGoneAndItStaysModal) {
    // 17 gems against a price of 20 leave the 3 that the shortage must name.
    account().Gem = kBuyPrice - 3;
    ReadySceneSkillPage* page = OpenSkills();
    tap(page->GetSkillButton(kLeeType1));
    tap(page->GetBuyButton());
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr) << "not inside the confirmation's answer";
    // The shortage is opened by a short delay after the confirmation has closed, so it is missing
    // directly after the tap and present 0.15 seconds later.
    seconds(0.15);
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGem);
    EXPECT_EQ(shortage->GetAmount(), 3);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 1);
    // Modal: the page under it takes no tap.
    tap(page->GetSkillButton(kKangType2));
    // The selection is still on Lee's skill, which shows that the tap on Kang's did not get
    // through the popup.
    EXPECT_EQ(page->GetSelectedPosition(), kLeeType1);
    tapPopupButton(shortage, kTagPopupStandardButton);
    seconds(0.25);
    auto* shop = PopupOf<TreasurePopup>(kTagTreasurePopup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGem);
    EXPECT_TRUE(requestsOf("buy_skill.do").empty());
}

TEST_F(ReadySkillPageTest, AnUpgradeCostsTheNextRowsGoldAndTooLittleOpensTheGoldShortage) {
    server.setState("SkillBaseIdx", 61010100);
    server.setState("SkillLevel", 4);
    server.setState("Gold", 500);
    // The skill is at level 3, so the price stands in the row of level 4, 61010100 + 4. The
    // account gets exactly that amount, which tests that gold equal to the price is enough.
    const unsigned price = GGGameData::sharedGameData()->GetSkillData(61010104)->UpgradeGold;
    account().Gold = static_cast<int>(price);
    ReadySceneSkillPage* page = OpenSkills();
    tap(page->GetSkillButton(kKangType1));
    tap(page->GetUpgradeButton());
    ASSERT_TRUE(awaitRequests("upgrade_skill.do"));
    EXPECT_EQ(requestsOf("upgrade_skill.do")[0].fields.at("skillidx"), "61010100");
    EXPECT_EQ(account().SkillInfoMap.at(61010100).SkillLevel, 4);
    // Taking the price from the local gold would leave 0, so this amount shows that the reply's
    // money was stored.
    EXPECT_EQ(account().Gold, 1000);

    account().Gold = 0;
    tap(page->GetUpgradeButton());
    // An upgrade asks for no confirmation, so its shortage is there at once and needs no wait,
    // unlike the one for a purchase.
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGold);
    tapPopupButton(shortage, kTagPopupStandardButton);
    seconds(0.25);
    ASSERT_NE(PopupOf<TreasurePopup>(kTagTreasurePopup), nullptr);
    EXPECT_EQ(PopupOf<TreasurePopup>(kTagTreasurePopup)->GetTab(), kTreasureTypeGold);
}

TEST_F(ReadySkillPageTest, ABuyErrorLeavesTheGemsAndTheSkills) {
    server.answerMalformed("buy_skill.do");
    const int gems = account().Gem;
    ReadySceneSkillPage* page = OpenSkills();
    tap(page->GetSkillButton(kLeeType1));
    tap(page->GetBuyButton());
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_skill.do"));
    EXPECT_EQ(account().Gem, gems);
    EXPECT_FALSE(GGGameData::sharedGameData()->IsOwnedSkillByTypeNum(kSkillOwner_Lee, 1));
}

TEST_F(ReadySkillPageTest, EquipAndSelectionAreLocalAndSurviveInTheConfiguration) {
    account().LeeSkill = 1;    // not owned: becomes its twin, type 3
    account().SkillIndex = 99; // out of range: ignored
    ReadySceneSkillPage* page = OpenSkills();
    EXPECT_EQ(account().LeeSkill, 3);
    EXPECT_EQ(page->GetSelectedPosition(), 1);
    tap(page->GetSkillButton(kKangType2));
    tap(page->GetEquipButton());
    // Equipping changes the account and the saved configuration but tells the server nothing.
    EXPECT_TRUE(requestsOf("change_skill.do").empty());
    // The values in memory are overwritten before loading, so whatever the checks below find must
    // have been read back from the saved file.
    account().KangSkill = 5;
    account().LeeSkill = 1;
    account().SkillIndex = 0;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().KangSkill, 2);
    EXPECT_EQ(account().LeeSkill, 3) << "the replaced type is saved with the next write";
    EXPECT_EQ(account().SkillIndex, kKangType2);
}

TEST_F(ReadySkillPageTest, SelectEquipBuyAndUpgradeTakeAwayTheScenesNodeTaggedForThem) {
    ReadySceneSkillPage* page = OpenSkills();
    // Each tap removes the tagged node, so a new one is added before every action under test.
    AddTakenByTaps();
    tap(page->GetSkillButton(kKangType1));
    EXPECT_FALSE(HoldsTakenByTaps()) << "select";
    AddTakenByTaps();
    tap(page->GetEquipButton());
    EXPECT_FALSE(HoldsTakenByTaps()) << "equip";
    AddTakenByTaps();
    tap(page->GetUpgradeButton());
    EXPECT_FALSE(HoldsTakenByTaps()) << "upgrade";
    // The reply is awaited so that the next tap does not fall into the time when the request is
    // still out.
    ASSERT_TRUE(awaitRequests("upgrade_skill.do"));
    tap(page->GetSkillButton(kLeeType1));
    // Selecting a skill takes the node away too, so it is added after that tap. Otherwise the buy
    // button would get the credit for what the selection did.
    AddTakenByTaps();
    tap(page->GetBuyButton());
    EXPECT_FALSE(HoldsTakenByTaps()) << "buy";
    EXPECT_NE(PopupOf<BuyPopup>(kTagBuyPopup), nullptr);
}

TEST_F(ReadySkillPageTest, APopupOfParentTypeThreeGivesTheTouchBackByItsCloseOrAShortagesButton) {
    ReadySceneSkillPage* page = OpenSkills();
    // Touch is switched off by hand, as it would be while a popup is open. The close button must
    // reach the page through its delegate to switch it on again.
    page->SetTouchEnable(false);
    tapPopupButton(OpenDelegatePopup(page), kTagPopupCloseButton);
    tap(page->GetSkillButton(kKangType2));
    EXPECT_EQ(page->GetSelectedPosition(), kKangType2);

    // A shortage popup of parent type 3: its YES opens the shop, and the touch comes back as it closes.
    const auto openShortage = [&] {
        NotEnoughPopup* shortage =
            NotEnoughPopup::create(eng::Size(366, 272), kPopupBtn2, kNotEnoughGem, 0, 5);
        shortage->setPosition(eng::Vec2(480, 320));
        shortage->SetDelegate(page);
        shortage->SetParentType(Ready(), POPUP_PARENT_DELEGATE);
        Ready()->addChild(shortage, kPopupZOrder);
        page->SetTouchEnable(false);
        return shortage;
    };
    tapPopupButton(openShortage(), kTagPopupStandardButton);
    // This tap comes before the shop has appeared, so it proves that the touch returned with the
    // closing shortage and not with the shop.
    tap(page->GetSkillButton(kKangType1));
    EXPECT_EQ(page->GetSelectedPosition(), kKangType1);
    seconds(0.25);
    ASSERT_NE(PopupOf<TreasurePopup>(kTagTreasurePopup), nullptr);
    // The shop is removed so that it cannot block the taps of the next part.
    PopupOf<TreasurePopup>(kTagTreasurePopup)->removeFromParent();

    // With a confirmation open as well the touch stays off.
    Ready()->addChild(eng::Node::create(), 0, kTagBuyPopup);
    tapPopupButton(openShortage(), kTagPopupStandardButton);
    tap(page->GetSkillButton(kKangType2));
    EXPECT_EQ(page->GetSelectedPosition(), kKangType1);
}

TEST_F(ReadySkillPageTest, TheServersRecordOfABattleSkillIsSentWithoutTheLoginKeyAndItsReplySavesTheChoice) {
    ReadySceneSkillPage* page = OpenSkills();
    account().KangSkill = 1;
    // The request is called directly, since tapping the equip button does not send it.
    page->Request_ChangeSkill(kSkillOwner_Kang, 0, 61010100);
    ASSERT_TRUE(awaitRequests("change_skill.do"));
    const auto sent = requestsOf("change_skill.do");
    EXPECT_TRUE(sent[0].enciphered);
    // This request identifies the account by uidx alone, whereas the start requests carry the
    // login key as well.
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("herokind"), "101");
    EXPECT_EQ(sent[0].fields.at("slot"), "0");
    EXPECT_EQ(sent[0].fields.at("skillbaseidx"), "61010100");
    tap(page->GetSkillButton(kKangType2));
    EXPECT_EQ(page->GetSelectedPosition(), kKangType2) << "the touch is back";
    // 5 is a throwaway value. Reading 1 back shows that the reply caused the configuration to be
    // written.
    account().KangSkill = 5;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().KangSkill, 1);
}

} // namespace
} // namespace ready_test
