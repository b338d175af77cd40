/*
 * Checks the offer to buy the X-Man just used in training. The popup is created without naming an
 * X-Man, so SetUp puts the trained one into the account before the lobby runs, and tests set the
 * fusion price and the gems before calling Open. The parameterized offers compare price, plate and
 * buy button. The buy button sends no request, so the reply tests call the response handler
 * directly, once with a purchase and once for each kind of failure.
 */
#include "FinishedReply.h"
#include "XmanPopupsTest.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/XManTrainingBuyPopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <string>

namespace xman_popups {
namespace {

// The fusion price is stored under the level-1 row, ownership under the base index; the row is the
// base plus 1.
constexpr int kTrainedXman = 72000301;
constexpr int kTrainedBase = 72000300;
// The account ends up with the sum of both gem fields, 30 + 5 = 35.
const char kPurchase[] =
    R"({"ErrorCode":1,"Gem":30,"FreeGem":5,"XManBaseIdx":72000300,"XManLevel":1,"XManExp":0})";

class XManTrainingBuyPopupTest : public XmanPopupsTest {
protected:
    void SetUp() override {
        XmanPopupsTest::SetUp();
        account().XManTrainingIdx = kTrainedXman;
        RunLobby();
        // Opened after a training battle, the training offer's sheet is loaded (the lobby starts from an
        // empty sheet cache).
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
            GGCommonUtil::FilePath_Smart("BasicUI/herocard_packing.plist"));
    }

    // OpenOnLobby reports a null popup as a failure but returns only from itself, so callers still
    // assert on the result.
    XManTrainingBuyPopup* Open() {
        XManTrainingBuyPopup* popup = XManTrainingBuyPopup::create(eng::Size());
        OpenOnLobby(popup);
        return popup;
    }
    XManTrainingBuyPopup* Shown() const { return find<XManTrainingBuyPopup>(Lobby()); }
    static void SetFusionGems(int gems) {
        GGGameData::sharedGameData()->m_mapXManMixInfo[kTrainedXman].NeedGem = gems;
    }
    // A popup without a price label gives "(none)", which keeps a missing price apart from an
    // empty text.
    static std::string PriceOf(XManTrainingBuyPopup* popup) {
        return popup->GetPriceLabel() ? popup->GetPriceLabel()->getString() : "(none)";
    }
};

struct OfferCase {
    const char* label;
    int needGem;
    int gems;
    bool owned;
    std::string price;
    const char* plate;
    bool buyable;
};

class TrainingOfferTest : public XManTrainingBuyPopupTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(TrainingOfferTest, TheOfferIsFifteenGemsBelowTheFusionPrice) {
    const OfferCase& c = GetParam();
    SetFusionGems(c.needGem);
    account().Gem = c.gems;
    if (c.owned) {
        account().XmanInfoMap[kTrainedBase] = XmanInfo{kTrainedBase, 1};
    }
    XManTrainingBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PriceOf(popup), c.price);
    // The plate is found by searching the popup's sprites for one that shows the expected frame.
    EXPECT_NE(find<eng::Sprite>(popup, [&](eng::Sprite* s) { return ShowsFrame(s, c.plate); }), nullptr)
        << c.plate;
    EXPECT_EQ(popup->GetBuyButton()->isEnabled(), c.buyable);
}

// The price is the fusion price less 15: 40 gives 25, 50 gives 35 and 35 gives 20. With 34 gems
// the 35 is missed by just one, which tests the limit. An X-Man already owned blocks the button
// even with 100 gems, while the offer without a price stays buyable with 0.
INSTANTIATE_TEST_SUITE_P(
    Prices, TrainingOfferTest,
    testing::Values(
        OfferCase{"Usual", 40, 100, false, "25", "exp_price_03.png", true},
        OfferCase{"TooFewGems", 50, 34, false, "35", "exp_price_05.png", false},
        OfferCase{"Owned", 35, 100, true, "20", "exp_price_02.png", false},
        // At 15 gems or below there is no price to show, and an unusual price has the plain plate.
        OfferCase{"NoPrice", 5, 0, false, "(none)", "exp_price_01.png", true}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.label); });

TEST_F(XManTrainingBuyPopupTest, TheBuyButtonSendsNothingAndTheCloseButtonCloses) {
    SetFusionGems(40);
    XManTrainingBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(find<eng::Sprite>(popup, [](eng::Sprite* s) { return ShowsFrame(s, "exp_back.png"); }),
              nullptr);
    // Counted after opening, so that requests made by the lobby's start do not matter. settle then
    // gives a request from the tap time to arrive before the counts are compared.
    const std::size_t sent = server.requests().size();
    tap(popup->GetBuyButton());
    settle();
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_EQ(Shown(), popup);
    tap(popup->GetCloseButton());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
}

TEST_F(XManTrainingBuyPopupTest, ItsButtonsGoOffAndOnTogether) {
    XManTrainingBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One call has to switch both buttons, so that the popup cannot be closed while buying is
    // blocked by it.
    popup->SetButtonActive(false);
    EXPECT_FALSE(popup->GetBuyButton()->isEnabled());
    EXPECT_FALSE(popup->GetCloseButton()->isEnabled());
    popup->SetButtonActive(true);
    EXPECT_TRUE(popup->GetBuyButton()->isEnabled());
    EXPECT_TRUE(popup->GetCloseButton()->isEnabled());
}

// The purchase is never asked for; its reply is handled all the same.
TEST_F(XManTrainingBuyPopupTest, ThePurchaseReplyStoresTheGemsAndTheXmanAndCloses) {
    SetFusionGems(40);
    XManTrainingBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Response_BuyXManSail(nullptr, testing_support::FinishedReply(kPurchase));
    EXPECT_EQ(account().Gem, 35);
    const XmanInfo* bought = GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(kTrainedBase);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->XManLevel, 1);
    // A previous level of 0 below level 1 marks the new X-Man as not yet shown, the state in which
    // the showcase plays its unlock effect.
    EXPECT_EQ(bought->XManPrevLevel, 0);
    // The lobby's own label must follow as well, since the lobby stays on screen after the popup
    // has closed.
    EXPECT_EQ(Lobby()->m_pGemLabel->getString(), "35");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
}

class TrainingPurchaseFaultTest : public XManTrainingBuyPopupTest,
                                  public testing::WithParamInterface<ReplyFault> {};

TEST_P(TrainingPurchaseFaultTest, AFailedReplyShowsItsMessageAndChangesNothing) {
    // Taken before the reply, so the later comparison does not depend on how many gems the fixture
    // account holds.
    const int gems = account().Gem;
    XManTrainingBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Response_BuyXManSail(nullptr, FaultyReply(GetParam()));
    frames(1);
    EXPECT_NE(FaultMessage(GetParam(), popup), nullptr);
    EXPECT_EQ(account().Gem, gems);
    // The reply would have added this X-Man, so null shows that nothing of it was stored.
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(kTrainedBase), nullptr);
    EXPECT_EQ(Shown(), popup);
    // Only this fault puts its message inside the popup, where the player can answer it and carry
    // on. The other two put theirs on the lobby.
    if (GetParam() == ReplyFault::kErrorCode) {
        MessagePopup* message = FaultMessage(GetParam(), popup);
        message->ClosePopupWithYES(message);
        tap(popup->GetCloseButton());
        EXPECT_EQ(Shown(), nullptr) << "after the message the popup can be closed";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TrainingPurchaseFaultTest, testing::ValuesIn(kReplyFaults),
                         [](const testing::TestParamInfo<ReplyFault>& info) {
                             return FaultName(info.param);
                         });

} // namespace
} // namespace xman_popups
