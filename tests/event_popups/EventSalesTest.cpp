// The sale faces: the event package and the gem sale bought through the store purchase road and the
// stand-in Java side's store, and their do-not-show items.
#include "EventPopupTest.h"
#include "StandInStore.h"

#include "EventCodes.h"

#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "input/MenuItem.h"

namespace event_popups_test {
namespace {

using testing_support::StandInStore;

// This is 2 to the power 53 plus 1, which a double cannot hold: a key passed through floating
// point would come back ending in 2 instead of 3, and the comparisons of the sent billing key
// would fail.
const char kBillingKey[] = "9007199254740993";
constexpr int kThanks = 40010038;
// The do-not-show item is reached by position, measured from the lower left corner of the picture.
const eng::Vec2 kDismissArea(34, 34);

class EventSalesTest : public EventPopupTest {
protected:
    // The sale face opened and its buy button tapped: check_billingitem.do has been answered.
    NewEventPopup* Buy(int type, StandInStore::Answer answer) {
        // The store's answer is set before the tap, since the purchase may start as soon as the
        // billing reply has arrived.
        StandInStore::Play(*java, answer);
        NewEventPopup* popup = Open(type);
        if (!popup) {
            return nullptr;
        }
        tap(Button(popup, "common01_button_16_n.png"));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(awaitRequests("check_billingitem.do"));
        return popup;
    }
    // The thanks on the popup, once the grant's reply has come.
    MessagePopup* Thanks(NewEventPopup* popup) {
        // The lookup is repeated once the wait succeeds; if the message never comes, the result is
        // null and the caller's own assertion fails.
        return framesUntil([&] { return MessageOf(popup, kThanks) != nullptr; }) ? MessageOf(popup, kThanks)
                                                                                 : nullptr;
    }
};

// The store is told to wait, so the purchase call is made but has no outcome until the test raises
// one. That leaves a stretch in which each way of buying again or closing can be tried on the busy
// popup.
TEST_F(EventSalesTest, ThePackageIsBoughtThroughTheStoreWhileThePopupStaysBusyAndItsSaleEnds) {
    // The server's balance is set apart from the account's 12500. Ending at 20500 shows that the
    // balance is taken from the reply; adding the same 500 to the local figure would give 13000.
    server.setState("Gold", 20000);
    NewEventPopup* popup = Buy(1, StandInStore::Answer::Waits);
    ASSERT_NE(popup, nullptr);
    const auto billing = requestsOf("check_billingitem.do");
    EXPECT_TRUE(billing[0].enciphered);
    EXPECT_EQ(billing[0].fields.at("itemidx"), "53010001");
    EXPECT_EQ(billing[0].fields.at("devicekind"), "1");
    ASSERT_TRUE(framesUntil([&] { return JavaCalls("Purchase").size() == 1; }));

    // The store's dialogue is up: the popup neither buys again nor closes.
    EXPECT_TRUE(popup->IsBusy());
    tap(Button(popup, "common01_button_16_n.png"));
    TapClose(popup);
    backKey();
    TapOnPicture(popup, kDismissArea);
    settle();
    EXPECT_EQ(Popup(), popup);
    // Still one request after the second tap on the buy button, and the date below is still 0, so
    // the tap on the do-not-show area had no effect either.
    EXPECT_EQ(requestsOf("check_billingitem.do").size(), 1u);
    EXPECT_EQ(account().FirstBillingPopupDate, 0);

    java->raise(StandInStore::kPaid, "{}");
    ASSERT_TRUE(awaitRequests("buy_packageitem.do"));
    EXPECT_EQ(requestsOf("buy_packageitem.do")[0].fields.at("billingkey"), kBillingKey);
    MessagePopup* thanks = Thanks(popup);
    ASSERT_NE(thanks, nullptr);
    EXPECT_FALSE(popup->IsBusy());
    // The package's own event ends with the purchase, while the gem sale, a separate event, must
    // stay on.
    EXPECT_FALSE(IsOn(1));
    EXPECT_TRUE(IsOn(12));
    EXPECT_EQ(account().Gold, 20500);
    EXPECT_EQ(account().XmanCardInfoMap.at(931).XManBaseIdx, 72000300);
    // The top bar has to be refreshed from the new balance, written with a thousands separator.
    EXPECT_EQ(Scene()->m_pGoldLabel->getString(), "20,500");

    Answer(thanks);
    TapClose(popup);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

// Replacing the scene takes the popup away between payment and grant, so its pointer is checked
// once and not kept. The grant must go on without the popup, and the thanks must find a place on
// the new scene.
TEST_F(EventSalesTest, APaidPackageIsGrantedEvenWhenThePopupHasLeftMeanwhile) {
    ASSERT_NE(Buy(1, StandInStore::Answer::Waits), nullptr);
    ASSERT_TRUE(framesUntil([&] { return JavaCalls("Purchase").size() == 1; }));
    runScene(BaseScene::MakeScene<TopBarScene>());
    ASSERT_EQ(Popup(), nullptr);

    java->raise(StandInStore::kPaid, "{}");
    ASSERT_TRUE(awaitRequests("buy_packageitem.do"));
    ASSERT_TRUE(framesUntil([&] { return MessageOf(Scene(), kThanks) != nullptr; }))
        << "thanked on the scene";
    EXPECT_FALSE(IsOn(1));
}

// The gem sale starts with the same billing check under its own item number, then is granted
// through buy_gem.do instead of the package request. The server starts from 630 and the account
// ends at 650, so 20 gems are granted. Unlike the package, the event stays on.
TEST_F(EventSalesTest, TheGemSaleGrantsItsGemsAndStaysOn) {
    server.setState("Gem", 630);
    NewEventPopup* popup = Buy(12, StandInStore::Answer::Pays);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(requestsOf("check_billingitem.do")[0].fields.at("itemidx"), "53010002");
    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    EXPECT_EQ(requestsOf("buy_gem.do")[0].fields.at("billingkey"), kBillingKey);
    EXPECT_TRUE(requestsOf("buy_packageitem.do").empty());
    ASSERT_NE(Thanks(popup), nullptr);
    EXPECT_EQ(account().Gem, 650);
    EXPECT_EQ(account().ShowADUI, 1);
    EXPECT_TRUE(IsOn(12));
    EXPECT_FALSE(popup->IsBusy());
}

TEST_F(EventSalesTest, ACancelledPurchaseGrantsNothingSaysNothingAndFreesThePopup) {
    NewEventPopup* popup = Buy(1, StandInStore::Answer::Cancels);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(framesUntil([&] { return !popup->IsBusy(); }));
    // Time is given after the popup is freed so that a late request or message would still be
    // caught by the checks below.
    settle();
    EXPECT_TRUE(requestsOf("buy_packageitem.do").empty());
    EXPECT_EQ(find<MessagePopup>(popup), nullptr);
    EXPECT_TRUE(IsOn(1));
    EXPECT_EQ(account().Gold, 12500);
    TapClose(popup);
    EXPECT_EQ(Popup(), nullptr);
}

class SaleFaultTest : public EventSalesTest, public ::testing::WithParamInterface<ReplyFault> {};

// The fault is applied before Buy, because Buy itself sends the billing request. The store is set
// to pay at once, so a missing purchase call means that the failed reply stopped the sale and not
// that the store held it up.
TEST_P(SaleFaultTest, AFailedBillingReplyStartsNoPurchaseAndLeavesThePopupUsable) {
    GetParam().ApplyTo(server, "check_billingitem.do");
    NewEventPopup* popup = Buy(1, StandInStore::Answer::Pays);
    ASSERT_NE(popup, nullptr);
    settle();
    EXPECT_TRUE(JavaCalls("Purchase").empty());
    EXPECT_FALSE(popup->IsBusy());
    EXPECT_TRUE(IsOn(1));
    // A message box is expected for the error-code fault alone, and it is answered before the
    // cross is tapped. For the other faults the test checks just that the popup is free again.
    if (GetParam().kind == ReplyFault::kErrorCode) {
        Answer(MessageOf(popup, kFaultMessage));
        TapClose(popup);
        EXPECT_EQ(Popup(), nullptr);
    }
}

// The fault sits one step later here: the store pays, and the reply to the grant request fails.
// Gold stays at the fixture's 12500 and card 931, which a good purchase adds, stays absent.
TEST_P(SaleFaultTest, AFailedGrantCreditsNothingAndKeepsTheSale) {
    GetParam().ApplyTo(server, "buy_packageitem.do");
    NewEventPopup* popup = Buy(1, StandInStore::Answer::Pays);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(awaitRequests("buy_packageitem.do"));
    // The request has been seen, but its reply may still be on the way, so the state is checked
    // after the popup is freed.
    ASSERT_TRUE(framesUntil([&] { return !popup->IsBusy(); }));
    EXPECT_TRUE(IsOn(1));
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(account().XmanCardInfoMap.count(931), 0u);
    EXPECT_EQ(MessageOf(popup, kThanks), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaleFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EventSalesTest, ThePackagesDoNotShowRemembersTheDayOffersAnAdvertAndCloses) {
    account().Reserve1 = 1;
    NewEventPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    const int before = static_cast<int>(GGCommonUtil::getCurrentTime());
    TapOnPicture(popup, kDismissArea);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
    EXPECT_EQ(JavaCalls("ShowAd").size(), 1u) << "the fixture's rate for this advertisement is 100";
    const int saved = account().FirstBillingPopupDate;
    EXPECT_GE(saved, before);
    // Clearing the field first means the value compared below can come only from the configuration
    // file.
    account().FirstBillingPopupDate = 0;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().FirstBillingPopupDate, saved) << "written to the client configuration";
}

// With event 6 on, the do-not-show tap rebuilds the same popup instead of closing it. The size
// goes from the package's 700 by 420 to 720 by 440, the buy button goes and a code field appears.
// GetType still answers 1, so it cannot be used to tell which face is showing, and the scene's
// count stays at 1 because no second popup was opened.
TEST_F(EventSalesTest, WithTheTolvaneCodeOnThePackagesDoNotShowTurnsThePopupIntoItsFace) {
    TurnOn(6);
    NewEventPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    TapOnPicture(popup, kDismissArea);
    ASSERT_EQ(Popup(), popup);
    EXPECT_EQ(popup->GetType(), 1) << "the type stays";
    EXPECT_EQ(popup->GetPopupSize(), eng::Size(720, 440));
    EXPECT_EQ(Button(popup, "common01_button_16_n.png"), nullptr);
    ASSERT_NE(popup->GetEditBox(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 1);

    Type(popup, kTolvaneCode);
    tap(Button(popup, "event_button_receive_n.png"));
    ASSERT_TRUE(awaitRequests("regist_tolvanecoupon.do"));
    EXPECT_EQ(requestsOf("regist_tolvanecoupon.do")[0].fields.at("code"), kTolvaneCode);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

// Reserve1 is set as in the package's test, so the missing advert comes from the type of sale and
// not from a different account state.
TEST_F(EventSalesTest, TheGemSalesDoNotShowRemembersTheDayWithoutAnAdvert) {
    account().Reserve1 = 1;
    NewEventPopup* popup = Open(12);
    ASSERT_NE(popup, nullptr);
    TapOnPicture(popup, kDismissArea);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_GT(account().FirstBillingPopupDate, 0);
    EXPECT_TRUE(JavaCalls("ShowAd").empty());
}

} // namespace
} // namespace event_popups_test
