/*
 * Drives the lobby's gift box through taps against a scripted test server and checks the popup,
 * the account and the requests that were sent. A test puts gifts and reply values into the
 * server's state, opens the box, taps, and waits for a number of requests before it looks at the
 * results. FromType decides a gift's tab, 0 for the first and 1 for the second. Reply values stay
 * in force for later replies until a test changes them. Parameterised fixtures repeat the recharge
 * timer and failed reply checks over tables of cases.
 */
#include "SocialTest.h"

#include "DataFilePatch.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/MailPopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <string>

namespace {

using social_test::SocialTest;

// Buttons are found by their place on the popup, so a layout change there has to be followed here.
// kAcceptX works the same way inside the list, where the gift's key picks the row.
const eng::Vec2 kClose(813, 536);
const eng::Vec2 kFirstTab(220, 528);
const eng::Vec2 kSecondTab(380, 528);
const eng::Vec2 kReceiveAll(731, 99);
constexpr float kAcceptX = 638;
constexpr int kList = 100;
constexpr int kConfirmReceiveAll = 33010101;

// A gift of the list: its key, sender kind, kind, index and value.
std::string Gift(int dbIdx, int fromType, int giftType, int giftIdx, int giftValue) {
    // The sender name and end date are fixed so that tests can look for them as text. The numbers
    // go in unchecked, which lets a test build a sender of 2 or -1. Join several gifts with
    // commas; openMail() adds the brackets.
    return "{\"DBIdx\":" + std::to_string(dbIdx) + ",\"FromType\":" + std::to_string(fromType) +
           ",\"GiftType\":" + std::to_string(giftType) + ",\"GiftIdx\":" + std::to_string(giftIdx) +
           ",\"GiftValue\":" + std::to_string(giftValue) +
           ",\"FromNickName\":\"Ari\",\"EndDate\":\"2023-11-20 00:00:00\",\"MsgIdx\":33010188}";
}

class MailPopupTest : public SocialTest {
protected:
    // The gifts have to be in the server's state before the lobby button is tapped, because the
    // popup asks for them on opening. An empty string gives the empty list []. The wait uses
    // EXPECT_TRUE, as Google Test's ASSERT macros do not compile in a function that returns a
    // value, so a test that depends on the popup checks the pointer itself.
    MailPopup* openMail(const std::string& gifts) {
        server.setState("GiftInfo", JsonOf("[" + gifts + "]"));
        open(lobby()->mailButton);
        EXPECT_TRUE(awaitRequests("get_giftbox.do"));
        return popup<MailPopup>();
    }
    void tapAtButton(eng::Vec2 at) { tap(buttonAt(popup<MailPopup>(), at)); }
    void accept(int dbIdx) { tap(listButton(popup<MailPopup>(), kList, dbIdx, kAcceptX)); }
    // The reply of receive_gift.do.
    void replyWith(int dbIdx, int giftType) {
        // Names the gift the reply claims to have handed over, which need not be the one asked
        // for. A single accept removes the gift with this key.
        server.setState("ReceivedDBIdx", dbIdx);
        server.setState("ReceivedGiftType", giftType);
    }
    void receiveAll() {
        tapAtButton(kReceiveAll);
        answer(message(popup<MailPopup>(), kConfirmReceiveAll));
    }
    // Frames until the receive-all loop has asked for `count` gifts and their replies are in.
    bool awaitChain(std::size_t count) {
        // The comparison is >=, so a loop that asks too often still passes here; tests compare
        // sentGifts() to pin down the exact requests. The outcome is stored before settle(), which
        // lets the last reply take effect before the caller looks.
        const bool asked = framesUntil([&] { return server.requestCount("receive_gift.do") >= count; });
        settle();
        return asked;
    }
    // The tag alone is not enough: the list must also be visible, so the result follows the open
    // tab and has to be looked up again after a tab change.
    GGScrollView* openList() const {
        return find<GGScrollView>(popup<MailPopup>(), [](GGScrollView* view) {
            return view->getTag() == kList && view->isVisibleInTree();
        });
    }
    // Reaches the menu through the first tab's button. The cast gives null if the button's parent
    // is another kind of node.
    GGMenu* tabMenu() const {
        return dynamic_cast<GGMenu*>(buttonAt(popup<MailPopup>(), kFirstTab)->getParent());
    }
    // Sets the tab menu and the list but not the scroll menu inside the list, which expectTouch()
    // checks as well.
    void switchTouch(bool on) {
        tabMenu()->setTouchEnabled(on);
        openList()->setTouchEnabled(on);
    }
    void expectTouch(bool on) {
        EXPECT_EQ(tabMenu()->isTouchEnabled(), on);
        EXPECT_EQ(openList()->isTouchEnabled(), on);
        EXPECT_EQ(openList()->getScrollMenu()->isTouchEnabled(), on);
    }
    std::vector<std::string> sentGifts() const {
        std::vector<std::string> sent;
        for (const auto& request : requestsOf("receive_gift.do")) {
            sent.push_back(request.fields.at("giftdbidx"));
        }
        return sent;
    }
};

TEST_F(MailPopupTest, ShowsEveryKindOfGiftAndLeavesOutTheSendersWithoutATab) {
    // Keys 11 to 17 have sender kind 0 and land on the first tab, seven in all. Keys 18 and 19
    // have kinds 2 and -1, which belong to no tab: each leaves a log line, and their value 999
    // must not show up as an amount. Gift 17 has value 3, which appears as three star sprites
    // instead of "x 3".
    MailPopup* mail = openMail(
        Gift(11, 0, 0, 0, 1500) + "," + Gift(12, 0, 1, 0, 5) + "," + Gift(13, 0, 2, 0, 30) + "," +
        Gift(14, 0, 3, 1, 1) + "," + Gift(15, 0, 4, 52010003, 2) + "," + Gift(16, 0, 4, 54010001, 1) + "," +
        Gift(17, 0, 5, 72000101, 3) + "," + Gift(18, 2, 0, 0, 999) + "," + Gift(19, -1, 0, 0, 999));
    ASSERT_NE(mail, nullptr);
    const auto sent = requestsOf("get_giftbox.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");

    EXPECT_EQ(mail->GetCurrentTab(), 0);
    EXPECT_EQ(mail->GetGifts(0).size(), 7u);
    EXPECT_TRUE(mail->GetGifts(1).empty());
    EXPECT_EQ(testing_support::CountLogLines("has no tab"), 2);
    for (const char* text : {"x 1,500", "x 5", "x 30", "x 2", "Ari", "2023-11-20 00:00:00 (UTC)", "Sender"}) {
        EXPECT_TRUE(showsText(mail, text)) << text;
    }
    EXPECT_FALSE(showsText(mail, "x 999"));
    EXPECT_EQ(framesShown(mail, "item_thumb_03.png"), 1);
    EXPECT_EQ(framesShown(mail, "item_drop_01.png"), 1);
    EXPECT_EQ(framesShown(mail, "xman_thumb_00_a.png"), 1);
    EXPECT_EQ(framesShown(mail, "xman_star_04.png"), 3) << "an X-Man shows its stars, not an amount";
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_TRUE(buttonAt(mail, kClose)->isEnabled());
}

TEST_F(MailPopupTest, OpensOnTheSecondTabWhenItHoldsAGift) {
    // Both tabs hold a gift, so the second one is chosen although the first is not empty. The
    // amounts 10 and 20 tell which list is on show.
    MailPopup* mail = openMail(Gift(11, 0, 0, 0, 10) + "," + Gift(21, 1, 0, 0, 20));
    EXPECT_EQ(mail->GetCurrentTab(), 1);
    EXPECT_TRUE(showsText(mail, "x 20"));
    EXPECT_FALSE(showsText(mail, "x 10"));
    tapAtButton(kFirstTab);
    EXPECT_TRUE(showsText(mail, "x 10"));
    EXPECT_FALSE(showsText(mail, "x 20"));
}

TEST_F(MailPopupTest, AnEmptyBoxClearsTheBadgeAndCloses) {
    // Starts from 1 so that the 0 below shows the empty reply cleared it.
    account().NewMailBadge = 1;
    MailPopup* mail = openMail("");
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_TRUE(buttonAt(mail, kClose)->isEnabled());
    tapAtButton(kReceiveAll);
    EXPECT_EQ(message(mail, kConfirmReceiveAll), nullptr) << "nothing to receive";
    tapAtButton(kClose);
    EXPECT_EQ(popup<MailPopup>(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

TEST_F(MailPopupTest, GiftsAreReceivedOneByOneFromTheirReplies) {
    MailPopup* mail = openMail(Gift(11, 0, 0, 0, 1500) + "," + Gift(15, 0, 4, 52010003, 2) + "," +
                               Gift(16, 0, 4, 54010001, 1) + "," + Gift(17, 0, 5, 72000101, 3));
    // The balance comes from the reply and is not added up from the gift. The account starts at
    // 1000, so adding 1500 would give 2500, while the reply's 2500 plus 100 free gold gives the
    // 2600 expected below.
    server.setState("Gold", 2500);
    server.setState("FreeGold", 100);
    replyWith(11, 0);
    accept(11);
    ASSERT_TRUE(awaitRequests("receive_gift.do"));
    const auto sent = requestsOf("receive_gift.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("giftdbidx"), "11");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(account().Gold, 2600);
    EXPECT_EQ(lobby()->m_pGoldLabel->getString(), "2,600") << "the top bar follows";
    EXPECT_FALSE(showsText(mail, "x 1,500"));

    // Battle items go to the items page of the ready scene, stage drops to the Z-Uzi page, unmarked.
    server.setState("ReceivedItemIdx", 52010003);
    server.setState("ReceivedItemNum", 2);
    replyWith(15, 4);
    accept(15);
    // The count covers the whole test, so the second gift waits for 2. The item's index and number
    // had to be set before the tap, since the reply is built from them.
    ASSERT_TRUE(awaitRequests("receive_gift.do", 2));
    ASSERT_EQ(account().ItemInfoMap.count(52010003), 1u);
    EXPECT_EQ(account().ItemInfoMap.at(52010003).ItemNum, 2);
    EXPECT_EQ(account().ItemInfoMap.at(52010003).IsNew, 1);
    EXPECT_EQ(GGGameData::sharedGameData()->m_ReadyPage, 1);

    server.setState("ReceivedItemIdx", 54010001);
    server.setState("ReceivedItemNum", 1);
    replyWith(16, 4);
    accept(16);
    ASSERT_TRUE(awaitRequests("receive_gift.do", 3));
    EXPECT_EQ(account().ItemInfoMap.at(54010001).IsNew, 0);
    EXPECT_EQ(GGGameData::sharedGameData()->m_ReadyPage, 2);

    // An X-Man is the server's to hand out: nothing changes here but the list.
    replyWith(17, 5);
    accept(17);
    ASSERT_TRUE(awaitRequests("receive_gift.do", 4));
    EXPECT_EQ(account().Gold, 2600);
    EXPECT_TRUE(mail->GetGifts(0).empty());
    EXPECT_EQ(account().NewMailBadge, 0);
}

TEST_F(MailPopupTest, AReplyNamingAnotherGiftLeavesTheAcceptedOneListed) {
    MailPopup* mail = openMail(Gift(11, 0, 0, 0, 1500));
    // Key 0 is not in the list. Removal after a single accept goes by the reply's key and not by
    // the tapped row, so gift 11 stays.
    replyWith(0, 0);
    accept(11);
    ASSERT_TRUE(awaitRequests("receive_gift.do"));
    EXPECT_EQ(mail->GetGifts(0).size(), 1u);
    EXPECT_TRUE(showsText(mail, "x 1,500"));
}

// The timers are the values before and after a reply that sets newCount. At 20 a running timer
// goes to 0, at 19 a stopped one starts at 300, and at 19 a running one stays near 120 instead of
// starting over.
struct BulraCase {
    const char* label;
    int newCount;
    float timerBefore;
    float timerAfter;
};

class MailBulraTest : public MailPopupTest, public ::testing::WithParamInterface<BulraCase> {};

TEST_P(MailBulraTest, ABulraGiftKeepsTheRechargeTimerInStep) {
    account().BulraRechargeTimer = GetParam().timerBefore;
    openMail(Gift(12, 0, 1, 0, 5));
    server.setState("Bulra", GetParam().newCount);
    // With the free share at 0 the count must come out as newCount itself.
    server.setState("FreeBulra", 0);
    replyWith(12, 1);
    accept(12);
    ASSERT_TRUE(awaitRequests("receive_gift.do"));
    EXPECT_EQ(account().Bulra, GetParam().newCount);
    // The lobby counts a running timer down with the frames the reply took.
    EXPECT_NEAR(account().BulraRechargeTimer, GetParam().timerAfter, 2.0f);
}

// The label becomes part of the test's name, so Google Test needs each one to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Counts, MailBulraTest,
                         ::testing::Values(BulraCase{"FullStops", 20, 120.0f, 0.0f},
                                           BulraCase{"StoppedRestarts", 19, 0.0f, 300.0f},
                                           BulraCase{"RunningKeepsItsTime", 19, 120.0f, 120.0f}),
                         [](const ::testing::TestParamInfo<BulraCase>& info) { return info.param.label; });

TEST_F(MailPopupTest, ReceiveAllAcceptsTheOpenTabInListOrder) {
    MailPopup* mail =
        openMail(Gift(21, 0, 0, 0, 10) + "," + Gift(22, 0, 2, 0, 20) + "," + Gift(23, 0, 0, 0, 30));
    server.setState("Gold", 5000);
    server.setState("FreeGold", 0);
    // This one setting answers all three requests, so gifts 22 and 23 also get a reply that names
    // 21. The list still empties, and gold ends at 5000 instead of growing with each reply,
    // because a reply carries the balance.
    replyWith(21, 0);
    receiveAll();
    ASSERT_TRUE(awaitChain(3));
    EXPECT_EQ(sentGifts(), (std::vector<std::string>{"21", "22", "23"}));
    EXPECT_TRUE(mail->GetGifts(0).empty());
    EXPECT_EQ(account().Gold, 5000);
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_TRUE(buttonAt(mail, kClose)->isEnabled());
}

TEST_F(MailPopupTest, ReceiveAllAsksForEachGiftOnceWhateverTheRepliesName) {
    // Replies naming no gift must not make the loop ask for the first gift again and again.
    MailPopup* mail = openMail(Gift(21, 0, 0, 0, 10) + "," + Gift(22, 0, 0, 0, 20));
    replyWith(0, 0);
    receiveAll();
    ASSERT_TRUE(awaitChain(2));
    // Leaves the loop time to send a further request, which the exact comparison below would show.
    seconds(0.5);
    settle();
    EXPECT_EQ(sentGifts(), (std::vector<std::string>{"21", "22"}));
    EXPECT_TRUE(mail->GetGifts(0).empty());
}

TEST_F(MailPopupTest, ReceiveAllStopsWhenAReplyRemovesNothing) {
    // The box opens on the second tab with gifts 31 and 32. After the tab change gift 11 is in the
    // open list, and the requests below show that the loop neither asks for it nor goes on to 32.
    MailPopup* mail =
        openMail(Gift(11, 0, 0, 0, 10) + "," + Gift(31, 1, 0, 0, 20) + "," + Gift(32, 1, 0, 0, 30));
    ASSERT_EQ(mail->GetCurrentTab(), 1);
    // Holding the reply keeps the first request under way during the tab change. The wait below is
    // for the request alone, as its answer cannot arrive yet.
    server.holdAnswers("receive_gift.do");
    receiveAll();
    ASSERT_TRUE(server.waitForRequests("receive_gift.do", 1));
    // The open tab changes while the first gift is on its way: its reply finds nothing to remove.
    tapAtButton(kFirstTab);
    server.releaseHeld();
    settle();
    seconds(0.5);
    settle();
    EXPECT_EQ(sentGifts(), (std::vector<std::string>{"31"}));
    EXPECT_EQ(testing_support::CountLogLines("receiving all stops"), 1);
    EXPECT_FALSE(mail->IsBusy());
}

TEST_F(MailPopupTest, BothAnswersOfTheConfirmationGiveTheTabsAndTheOpenListTheirTouch) {
    MailPopup* mail = openMail(Gift(21, 0, 0, 0, 10) + "," + Gift(22, 0, 0, 0, 20));
    // Touch is switched off by hand and the NO handler is called directly, without a confirmation
    // on screen, so the check that follows tests that handler by itself.
    switchTouch(false);
    mail->DelegateClosePopupWithNO(nullptr);
    expectTouch(true);
    EXPECT_EQ(server.requestCount("receive_gift.do"), 0u);
    tapAtButton(kSecondTab);
    EXPECT_EQ(mail->GetCurrentTab(), 1) << "the tabs take taps again";
    tapAtButton(kFirstTab);

    tapAtButton(kReceiveAll);
    MessagePopup* confirmation = message(mail, kConfirmReceiveAll);
    ASSERT_NE(confirmation, nullptr);
    // Off once more while the confirmation is up, so the other answer has to restore it too. The
    // reply is held so that touch is checked before a gift has been received.
    switchTouch(false);
    server.holdAnswers("receive_gift.do");
    answer(confirmation);
    expectTouch(true);
    ASSERT_TRUE(server.waitForRequests("receive_gift.do", 1));
    server.releaseHeld();
    settle();
    EXPECT_EQ(sentGifts().front(), "21");
}

TEST_F(MailPopupTest, AScrollReportHoldsTheListWithinItsRange) {
    MailPopup* mail =
        openMail(Gift(11, 0, 0, 0, 1) + "," + Gift(12, 0, 0, 0, 2) + "," + Gift(13, 0, 0, 0, 3) + "," +
                 Gift(14, 0, 0, 0, 4) + "," + Gift(15, 0, 0, 0, 5) + "," + Gift(16, 0, 0, 0, 6) + "," +
                 Gift(17, 0, 0, 0, 7));
    expectScrollReport(mail, openList(), true);
}

class MailFaultTest : public MailPopupTest, public ::testing::WithParamInterface<social_test::ReplyFault> {};

TEST_P(MailFaultTest, AFailedReplyCreditsNothingAndEndsReceiveAll) {
    MailPopup* mail = openMail(Gift(21, 0, 0, 0, 10) + "," + Gift(22, 0, 0, 0, 20));
    // Set after the list has loaded and for this request alone, so the box holds two gifts when
    // receive-all meets the failure. Half a second later the count is still 1, which shows that
    // the loop did not go on to gift 22.
    GetParam().ApplyTo(server, "receive_gift.do");
    receiveAll();
    ASSERT_TRUE(awaitRequests("receive_gift.do"));
    ASSERT_NE(faultMessage(GetParam(), mail), nullptr);
    EXPECT_EQ(account().Gold, 1000);
    EXPECT_EQ(mail->GetGifts(0).size(), 2u);
    seconds(0.5);
    EXPECT_EQ(server.requestCount("receive_gift.do"), 1u);
    tapAtButton(kClose);
    EXPECT_EQ(popup<MailPopup>(), nullptr);
}

TEST_P(MailFaultTest, AFailedListLeavesTheBadgeAndTheCloseButtonLive) {
    account().NewMailBadge = 1;
    GetParam().ApplyTo(server, "get_giftbox.do");
    open(lobby()->mailButton);
    ASSERT_TRUE(awaitRequests("get_giftbox.do"));
    MailPopup* mail = popup<MailPopup>();
    EXPECT_TRUE(buttonAt(mail, kClose)->isEnabled());
    ASSERT_NE(faultMessage(GetParam(), mail), nullptr);
    EXPECT_EQ(account().NewMailBadge, 1);
    tapAtButton(kClose);
    EXPECT_EQ(popup<MailPopup>(), nullptr);
    // Some faults put their message on the lobby, others on the box. Once the box has closed, the
    // first kind leaves 1 - 0 = 1 child and the second 1 - 1 = 0.
    EXPECT_EQ(lobby()->m_nChildPopupCount, 1 - (GetParam().onLobby ? 0 : 1))
        << "only the lobby's own message";
}

INSTANTIATE_TEST_SUITE_P(Faults, MailFaultTest, ::testing::ValuesIn(social_test::ReplyFaults(600, 40010007)),
                         social_test::FaultName);

TEST_F(MailPopupTest, TheBackKeyClosesTheBox) {
    openMail("");
    // Closing by key must do the same as the close button: the popup goes and the lobby's child
    // count returns to 0.
    backKey();
    EXPECT_EQ(popup<MailPopup>(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

} // namespace
