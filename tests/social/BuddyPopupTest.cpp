/*
 * Drives the friends popup from the lobby against a test server and checks, step by step, the
 * requests sent, the lists kept in GGGameData and BuddyLists, and the texts and buttons shown. The
 * fixture opens the popup, finds row buttons by list tag, user index and x, and answers
 * confirmations; the parameterized classes run one scenario over a table of searches, reply
 * faults, actions or logins. Server state or a fault has to be set before the tap whose reply
 * should use it, and that reply has to be awaited before the lists are read. Friends, incoming
 * requests and recommendations live outside the popup, so they outlast its closing and decide what
 * the next opening asks for.
 */
#include "SocialTest.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ScrollMenu.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "input/MenuItem.h"
#include "popups/social/BuddyLists.h"
#include "popups/social/BuddyPopup.h"
#include "resources/NineSliceSprite.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

using social_test::SocialTest;

// Where the popup's buttons stand: the close and the two tabs on the frame, the search on the second page,
// and the row buttons at their x in the lists.
const eng::Vec2 kClose(813, 536);
const eng::Vec2 kFriendsTab(220, 528);
const eng::Vec2 kRequestsTab(380, 528);
const eng::Vec2 kSearch(450, 476);
constexpr float kDeleteX = 589;
constexpr float kSendX = 641;
// The agree and request buttons are only 5 apart (290 and 295) but stand in different lists, so a
// row button is looked up by list tag and user index as well as by x.
constexpr float kAgreeX = 290;
constexpr float kDenyX = 238;
constexpr float kRequestX = 295;
// This tag is used on both pages: for the friends on the first, and for the recommended or found
// players on the second. That is why the request button is looked up in kFriendsList.
constexpr int kFriendsList = 100;
constexpr int kRequestsList = 101;

// Common steps for the friends popup. The helpers look the popup up afresh at each use, so they
// hold no pointer to one that has closed.
class BuddyPopupTest : public SocialTest {
protected:
    // The lobby's friends button, and the first list arrived.
    BuddyPopup* openFriends() {
        // Fits only an opening that asks for get_friend.do. Where the lists are already filled
        // nothing is sent, and such tests call open() themselves.
        open(lobby()->friendsButton);
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and do
        // not compile in a function that returns one.
        EXPECT_TRUE(awaitRequests("get_friend.do"));
        return popup<BuddyPopup>();
    }
    void tapAtButton(eng::Vec2 at) { tap(buttonAt(popup<BuddyPopup>(), at)); }
    // A row button's tap, its confirmation answered.
    void confirmRow(int list, int userIndex, float x) {
        tap(listButton(popup<BuddyPopup>(), list, userIndex, x));
        MessagePopup* confirmation = message(popup<BuddyPopup>(), MessagePopup::kRawText);
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // check.
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(popup<BuddyPopup>()->getTag(), kTagBuddyPopup) << "the lobby must still find the popup";
        answer(confirmation);
    }
    void search(const std::string& text) {
        auto* box = find<eng::EditBox>(popup<BuddyPopup>());
        ASSERT_NE(box, nullptr);
        box->setText("");
        box->typeText(text);
        tapAtButton(kSearch);
    }
    // The open page's list of that tag.
    GGScrollView* list(int tag) const {
        // The tag alone could match the list on the hidden page, since both pages have a
        // kFriendsList, so the view must also be visible in the tree. Callers check the result for
        // null.
        return find<GGScrollView>(popup<BuddyPopup>(), [tag](GGScrollView* view) {
            return view->getTag() == tag && view->isVisibleInTree();
        });
    }
    // Whether the tab menu and the open page's lists (their menus with them) take touches.
    void expectTouch(bool on, const std::vector<int>& lists) {
        // The tab menu is reached as the parent of one of its buttons; the cast gives null if that
        // parent is some other node.
        auto* tabs = dynamic_cast<GGMenu*>(buttonAt(popup<BuddyPopup>(), kRequestsTab)->getParent());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->isTouchEnabled(), on);
        for (const int tag : lists) {
            GGScrollView* view = list(tag);
            ASSERT_NE(view, nullptr) << tag;
            EXPECT_EQ(view->isTouchEnabled(), on) << tag;
            // The view and its menu have separate touch switches: one left on would still let the
            // list scroll or its rows be tapped under a message.
            EXPECT_EQ(view->getScrollMenu()->isTouchEnabled(), on) << tag;
        }
    }
    static const BuddyInfo* friendEntry(int userIndex) {
        // Looks up with find, because operator[] would insert an empty entry and change the counts
        // the tests compare. The map entry owns the BuddyInfo, so the pointer is good only until
        // that entry is erased; look it up again after a reply.
        const auto& friends = GGGameData::sharedGameData()->m_mapBuddyInfo;
        const auto found = friends.find(userIndex);
        return found == friends.end() ? nullptr : found->second.get();
    }
};

// Opens the popup three times in one run. The first opening fills the lists, the second finds an
// incoming request and asks nothing, and the third, with the requests cleared, asks for those
// alone.
TEST_F(BuddyPopupTest, OpensOnTheServersFriendsAndKeepsThemForTheNextOpening) {
    BuddyPopup* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    const auto sent = requestsOf("get_friend.do");
    // Fatal, because sent[0] below must not be read from an empty vector.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    // The enciphered list request goes without the loginkey, which the plain find_friend.do and
    // recommend_friend.do do carry.
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u);

    // Cy has not accepted yet but takes a place all the same: three entries read as "3 / 50".
    for (const char* text : {"Ari", "Bo", "Cy", "2023-11-13 09:00:00 (UTC)", "3 / 50"}) {
        EXPECT_TRUE(showsText(friends, text)) << text;
    }
    // By the server's clock: Ari's wait is over, Bo's ends in a second, Cy has not accepted yet.
    EXPECT_TRUE(showsText(friends, "00:00:00"));
    EXPECT_TRUE(showsText(friends, "00:01"));
    EXPECT_TRUE(showsText(friends, "Waiting"));
    // The send button follows the wait: on for 501, whose time is up, off for 502 with a second
    // left, and off for 503, who is no friend yet.
    EXPECT_TRUE(listButton(friends, kFriendsList, 501, kSendX)->isEnabled());
    EXPECT_FALSE(listButton(friends, kFriendsList, 502, kSendX)->isEnabled());
    EXPECT_FALSE(listButton(friends, kFriendsList, 503, kSendX)->isEnabled());
    EXPECT_EQ(GGGameData::sharedGameData()->m_mapBuddyInfo.at(501)->MaxExtreamWave, 42);
    EXPECT_EQ(BuddyLists::Shared().myRecommendedCount, 2);

    tapAtButton(kClose);
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);

    // Kept for the run: with an incoming request held nothing is asked again.
    open(lobby()->friendsButton);
    // A request that must not go out has no reply to await, so the popup is left to settle before
    // the counts are read.
    settle();
    EXPECT_EQ(server.requestCount("get_friend.do"), 1u);
    EXPECT_EQ(server.requestCount("get_requestwaitingfriend.do"), 0u);
    EXPECT_TRUE(showsText(popup<BuddyPopup>(), "Ari"));
    tapAtButton(kClose);

    // Without one, only the incoming requests are asked for.
    BuddyLists::Shared().requests.clear();
    open(lobby()->friendsButton);
    ASSERT_TRUE(awaitRequests("get_requestwaitingfriend.do"));
    EXPECT_EQ(server.requestCount("get_friend.do"), 1u);
    EXPECT_EQ(BuddyLists::Shared().requests.count(601), 1u);
    tapAtButton(kClose);
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
}

// Di is the incoming request, Ed and Flo are the recommended players. The friend count stands on
// this page too, while the friends' names must not.
TEST_F(BuddyPopupTest, RequestsTabShowsTheIncomingRequestsBesideTheRecommendedPlayers) {
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    EXPECT_EQ(friends->GetCurrentTab(), 1);
    for (const char* text : {"Di", "Ed", "Flo", "3 / 50"}) {
        EXPECT_TRUE(showsText(friends, text)) << text;
    }
    EXPECT_FALSE(showsText(friends, "Ari"));
    tapAtButton(kFriendsTab);
    EXPECT_TRUE(showsText(friends, "Ari"));
    EXPECT_FALSE(showsText(friends, "Ed"));
}

// Follows a found player from the search to the pending entry: the search result replaces the
// recommendations, and once the player has been asked the recommendations return.
TEST_F(BuddyPopupTest, HangulSearchGoesPlainAndPercentEncodedAndItsPlayerCanBeAsked) {
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    search("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4");
    ASSERT_TRUE(awaitRequests("find_friend.do"));
    const auto found = requestsOf("find_friend.do");
    EXPECT_FALSE(found[0].enciphered);
    // Each UTF-8 byte becomes a percent sign and two lower-case hex digits, so the first
    // syllable's bytes EA B0 80 go out as %ea%b0%80. Upper-case digits would fail this comparison.
    EXPECT_EQ(found[0].fields.at("friendnickname"), "%ea%b0%80%eb%82%98%eb%8b%a4");
    EXPECT_EQ(found[0].fields.at("loginkey"), "7731");
    EXPECT_TRUE(showsText(friends, "Hana"));
    EXPECT_FALSE(showsText(friends, "Ed")) << "a search result shows alone";

    // Set before the row is confirmed, because the confirmation sends the request and its reply
    // has to name the player who was asked.
    server.setState("RequestedUIDX", 801);
    server.setState("RequestedNickName", "Hana");
    confirmRow(kFriendsList, 801, kRequestX);
    ASSERT_TRUE(awaitRequests("request_friend.do"));
    const auto asked = requestsOf("request_friend.do");
    EXPECT_TRUE(asked[0].enciphered);
    EXPECT_EQ(asked[0].fields.at("frienduidx"), "801");
    EXPECT_EQ(asked[0].fields.at("kavidx"), "7000000000123");
    ASSERT_NE(friendEntry(801), nullptr);
    // An asked player enters the friend map at once, as a pending entry with IsFriend 0. It counts
    // toward the limit, which turns "3 / 50" into "4 / 50" below.
    EXPECT_EQ(friendEntry(801)->IsFriend, 0);
    EXPECT_EQ(friendEntry(801)->RemainText, "Waiting");
    EXPECT_EQ(BuddyLists::Shared().recommended.count(801), 0u);
    EXPECT_TRUE(showsText(friends, "Ed")) << "the recommendations are back";
    EXPECT_TRUE(showsText(friends, "4 / 50"));
    EXPECT_EQ(friends->getTag(), kTagBuddyPopup);
}

// One search text and the id of the message that must refuse it.
struct SearchCase {
    const char* label;
    const char* text;
    int message;
};

class BuddySearchTest : public BuddyPopupTest, public ::testing::WithParamInterface<SearchCase> {};

// The refusal comes from the popup itself: no find_friend.do reaches the server, and answering the
// message removes it.
TEST_P(BuddySearchTest, TextsOutsideTheRulesAreRefusedWithTheirMessage) {
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    search(GetParam().text);
    settle();
    MessagePopup* refusal = message(friends, GetParam().message);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(server.requestCount("find_friend.do"), 0u);
    answer(refusal);
    EXPECT_EQ(message(friends, GetParam().message), nullptr);
}

// There are three refusals: 34010111 for too short a text, 34010112 for too long a one, and
// 34010110 for characters or words that are not allowed. Length goes by syllables and not by a
// small byte limit: seven syllables (21 bytes of UTF-8) are refused, while SixSyllablesAreSearched
// sends six (18 bytes). A lone consonant takes three bytes just as a syllable does, so a byte
// count could not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Texts, BuddySearchTest,
    ::testing::Values(
        SearchCase{"OneLetter", "a", 34010111},
        SearchCase{"SevenSyllables",
                   "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94\xEC\x82\xAC",
                   34010112},
        SearchCase{"Space", "ab cd", 34010110}, SearchCase{"Symbol", "ab!", 34010110},
        SearchCase{"LoneConsonants", "\xE3\x84\xB1\xE3\x84\xB4", 34010110},
        SearchCase{"InsideAFilterWord", "dmi", 34010110}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.label; });

// The accepted side of the length limit: the SevenSyllables text without its last syllable.
TEST_F(BuddyPopupTest, SixSyllablesAreSearched) {
    openFriends();
    tapAtButton(kRequestsTab);
    search("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94");
    EXPECT_TRUE(awaitRequests("find_friend.do"));
}

TEST_F(BuddyPopupTest, IncomingRequestsAreAcceptedAndDenied) {
    // Two incoming requests, one to accept and one to deny. They are set before the popup opens
    // because its first reply brings them.
    server.setState("RequestFriend",
                    JsonOf(R"([{"FriendUIDX":601,"FriendNickName":"Di","Date":"2023-11-14 08:00:00"},
                                             {"FriendUIDX":602,"FriendNickName":"Jo","Date":"2023-11-14 08:30:00"}])"));
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);

    // The confirmation's X sends nothing.
    tap(listButton(friends, kRequestsList, 601, kAgreeX));
    MessagePopup* confirmation = message(friends, MessagePopup::kRawText);
    ASSERT_NE(confirmation, nullptr);
    seconds(0.25);
    tap(findTagged(confirmation->GetFrame(), kTagPopupCloseButton));
    settle();
    EXPECT_EQ(server.requestCount("accept_friend.do"), 0u);
    EXPECT_EQ(friends->getTag(), kTagBuddyPopup);

    confirmRow(kRequestsList, 601, kAgreeX);
    ASSERT_TRUE(awaitRequests("accept_friend.do"));
    const auto accepted = requestsOf("accept_friend.do");
    EXPECT_EQ(accepted[0].fields.at("frienduidx"), "601");
    EXPECT_EQ(accepted[0].fields.at("kavidx"), "7000000000123");
    // Accepting moves the player from the requests to the friend map, here as a full friend with
    // IsFriend 1, unlike the pending entry left by asking someone.
    ASSERT_NE(friendEntry(601), nullptr);
    EXPECT_EQ(friendEntry(601)->IsFriend, 1);
    EXPECT_EQ(BuddyLists::Shared().requests.count(601), 0u);
    EXPECT_TRUE(showsText(friends, "4 / 50"));

    server.setState("DeniedUIDX", 602);
    confirmRow(kRequestsList, 602, kDenyX);
    ASSERT_TRUE(awaitRequests("deny_friend.do"));
    EXPECT_EQ(requestsOf("deny_friend.do")[0].fields.at("frienduidx"), "602");
    // Both are gone now, 601 by being accepted and 602 by being denied. The denied player must not
    // turn up in the friend map either.
    EXPECT_TRUE(BuddyLists::Shared().requests.empty());
    EXPECT_FALSE(showsText(friends, "Jo"));
    EXPECT_EQ(friendEntry(602), nullptr);
}

TEST_F(BuddyPopupTest, FriendsAreSentBulraAndDeleted) {
    BuddyPopup* friends = openFriends();
    // Sending asks for no confirmation, unlike the other row buttons, so the button is tapped
    // directly and not through confirmRow.
    eng::MenuItem* send = listButton(friends, kFriendsList, 501, kSendX);
    // Held before the tap, so that the popup can be looked at while the request is out. With an
    // immediate reply the busy state could be over before the checks ran.
    server.holdAnswers("send_bulratofriend.do");
    tap(send);
    // Waits for the request alone, since its reply is being held.
    ASSERT_TRUE(server.waitForRequests("send_bulratofriend.do", 1));
    EXPECT_FALSE(send->isEnabled()) << "the button goes off with the tap";
    EXPECT_TRUE(friends->IsBusy());
    tapAtButton(kClose);
    EXPECT_NE(popup<BuddyPopup>(), nullptr) << "no close while a request is out";
    server.releaseHeld();
    settle();
    EXPECT_EQ(requestsOf("send_bulratofriend.do")[0].fields.at("frienduidx"), "501");
    EXPECT_EQ(friendEntry(501)->CanSendBulra, 0);
    // The reply starts a new wait of one hour.
    EXPECT_EQ(friendEntry(501)->RemainText, "01:00:00");
    // Leaving the tab and coming back must not bring the old time or an enabled state's text back.
    tapAtButton(kRequestsTab);
    tapAtButton(kFriendsTab);
    EXPECT_TRUE(showsText(friends, "01:00:00"));

    server.setState("DeletedUIDX", 502);
    confirmRow(kFriendsList, 502, kDeleteX);
    ASSERT_TRUE(awaitRequests("delete_friend.do"));
    EXPECT_EQ(requestsOf("delete_friend.do")[0].fields.at("frienduidx"), "502");
    EXPECT_EQ(friendEntry(502), nullptr);
    EXPECT_FALSE(showsText(friends, "Bo"));
    EXPECT_TRUE(showsText(friends, "2 / 50"));
}

TEST_F(BuddyPopupTest, RequestsBeyondTheRulesAreRefusedWithoutAsking) {
    // The own account, anyone once 50 are listed (pending requests count), a friend found by name.
    server.setState("RecommendFriend", JsonOf(R"([{"UIDX":40213,"NickName":"Tester","LoginDate":"2023-11-14"},
                                               {"UIDX":701,"NickName":"Ed","LoginDate":"2023-11-14"}])"));
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    // The popup checks its rules after the confirmation: the player agrees first and then meets
    // the refusal. User 40213 is the player's own account.
    confirmRow(kFriendsList, 40213, kRequestX);
    answer(message(friends, 40010029));

    auto& kept = GGGameData::sharedGameData()->m_mapBuddyInfo;
    // The map already holds 501 to 503, so the loop adds 47 blank entries, 1000 to 1046, and stops
    // at exactly 50.
    for (int userIndex = 1000; kept.size() < 50; ++userIndex) {
        kept[userIndex] = std::make_unique<BuddyInfo>();
    }
    confirmRow(kFriendsList, 701, kRequestX);
    answer(message(friends, 40010021));

    server.setState("FoundUIDX", 501);
    server.setState("FoundNickName", "Ari");
    search("Ari");
    ASSERT_TRUE(awaitRequests("find_friend.do"));
    confirmRow(kFriendsList, 501, kRequestX);
    // The list still holds 50 here, so 40010019 in place of 40010021 shows that the check for
    // someone already listed comes before the one for a full list.
    EXPECT_NE(message(friends, 40010019), nullptr);
    settle();
    EXPECT_EQ(server.requestCount("request_friend.do"), 0u);
}

TEST_F(BuddyPopupTest, AskingTheLastRecommendedPlayerFetchesANewBatch) {
    // A single recommended player, so that asking Ed empties the list. The popup then sends
    // get_randomfriend.do on its own, and Gus (711) comes with that reply.
    server.setState("RecommendFriend", JsonOf(R"([{"UIDX":701,"NickName":"Ed","LoginDate":"2023-11-14"}])"));
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    confirmRow(kFriendsList, 701, kRequestX);
    ASSERT_TRUE(awaitRequests("request_friend.do"));
    ASSERT_TRUE(awaitRequests("get_randomfriend.do"));
    EXPECT_TRUE(showsText(friends, "Gus"));
    EXPECT_EQ(BuddyLists::Shared().recommended.count(711), 1u);
}

class BuddyFaultTest : public BuddyPopupTest,
                       public ::testing::WithParamInterface<social_test::ReplyFault> {};

TEST_P(BuddyFaultTest, AFailedFirstListLeavesTheListsEmptyAndTheCloseButtonLive) {
    // The fault must be in place before the popup opens, because the opening itself sends
    // get_friend.do.
    GetParam().ApplyTo(server, "get_friend.do");
    open(lobby()->friendsButton);
    ASSERT_TRUE(awaitRequests("get_friend.do"));
    BuddyPopup* friends = popup<BuddyPopup>();
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(buttonAt(friends, kClose)->isEnabled());
    ASSERT_NE(faultMessage(GetParam(), friends), nullptr);
    EXPECT_TRUE(GGGameData::sharedGameData()->m_mapBuddyInfo.empty());
    EXPECT_TRUE(BuddyLists::Shared().recommended.empty());
    tapAtButton(kClose);
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
}

// The error-code fault answers with code 100, for which the popup shows message 40010001.
INSTANTIATE_TEST_SUITE_P(Faults, BuddyFaultTest, ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

// One player action whose reply will be malformed. A search text takes precedence; without one,
// confirmed decides whether the row's tap is followed by a confirmation. A search uses no row, so
// its list, userIndex and x are zero.
struct ActionCase {
    const char* label;
    const char* operation;
    bool onRequestsTab;
    // What the player does: a search for the text, or a row's button, confirmed or not.
    const char* searched;
    bool confirmed;
    int list;
    int userIndex;
    float x;
};

class BuddyActionFaultTest : public BuddyPopupTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BuddyActionFaultTest, AMalformedReplyChangesNoListAndLeavesThePopupUsable) {
    const ActionCase& c = GetParam();
    BuddyPopup* friends = openFriends();
    if (c.onRequestsTab) {
        tapAtButton(kRequestsTab);
    }
    // Counted after the opening, when the lists are filled, and before the fault is set, so that a
    // lost or added entry shows in the comparison afterwards.
    const std::size_t friendCount = GGGameData::sharedGameData()->m_mapBuddyInfo.size();
    const std::size_t requestCount = BuddyLists::Shared().requests.size();
    const std::size_t recommendedCount = BuddyLists::Shared().recommended.size();
    server.answerMalformed(c.operation);
    if (c.searched) {
        search(c.searched);
    } else if (c.confirmed) {
        confirmRow(c.list, c.userIndex, c.x);
    } else {
        tap(listButton(friends, c.list, c.userIndex, c.x));
    }
    ASSERT_TRUE(awaitRequests(c.operation));
    // A malformed reply is reported through the lobby, whereas an error code gets its message on
    // the popup, as in AFailedDeleteKeepsTheFriend.
    EXPECT_NE(message(lobby(), MessagePopup::kRawText), nullptr) << "the communicator's message";
    EXPECT_EQ(GGGameData::sharedGameData()->m_mapBuddyInfo.size(), friendCount);
    EXPECT_EQ(BuddyLists::Shared().requests.size(), requestCount);
    EXPECT_EQ(BuddyLists::Shared().recommended.size(), recommendedCount);
    // A popup left busy would ignore its close button, so this and the close below check the same
    // recovery from two sides.
    EXPECT_FALSE(friends->IsBusy());
    tapAtButton(kClose);
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
}

// The rows come from the server's usual lists: 501 is a friend, 601 an incoming request and 701 a
// recommended player.
INSTANTIATE_TEST_SUITE_P(
    Operations, BuddyActionFaultTest,
    ::testing::Values(
        ActionCase{"SendBulra", "send_bulratofriend.do", false, nullptr, false, kFriendsList, 501, kSendX},
        ActionCase{"Delete", "delete_friend.do", false, nullptr, true, kFriendsList, 501, kDeleteX},
        ActionCase{"Accept", "accept_friend.do", true, nullptr, true, kRequestsList, 601, kAgreeX},
        ActionCase{"Deny", "deny_friend.do", true, nullptr, true, kRequestsList, 601, kDenyX},
        ActionCase{"Request", "request_friend.do", true, nullptr, true, kFriendsList, 701, kRequestX},
        ActionCase{"Find", "find_friend.do", true, "Ari", false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.label; });

TEST_F(BuddyPopupTest, AFailedDeleteKeepsTheFriend) {
    BuddyPopup* friends = openFriends();
    // Code 1003 leads to message 40010021, the same one the popup shows by itself when the list is
    // full. The friend is removed only on success, so Ari stays in the map and on the page.
    server.answerErrorCode("delete_friend.do", 1003);
    confirmRow(kFriendsList, 501, kDeleteX);
    ASSERT_TRUE(awaitRequests("delete_friend.do"));
    answer(message(friends, 40010021));
    EXPECT_NE(friendEntry(501), nullptr);
    EXPECT_TRUE(showsText(friends, "Ari"));
    EXPECT_FALSE(friends->IsBusy());
}

// Uses the requests tab because two lists are visible there, and both have to go off with the
// confirmation and come back when its X closes it.
TEST_F(BuddyPopupTest, AConfirmationTakesTheTouchOfTheTabsAndTheOpenListsUntilItCloses) {
    BuddyPopup* friends = openFriends();
    tapAtButton(kRequestsTab);
    tap(listButton(friends, kRequestsList, 601, kDenyX));
    MessagePopup* confirmation = message(friends, MessagePopup::kRawText);
    ASSERT_NE(confirmation, nullptr);
    expectTouch(false, {kFriendsList, kRequestsList});
    seconds(0.25);
    tap(findTagged(confirmation->GetFrame(), kTagPopupCloseButton));
    expectTouch(true, {kFriendsList, kRequestsList});
    // The flags alone do not prove that a tap arrives, so the same row is tapped once more.
    tap(listButton(friends, kRequestsList, 601, kDenyX));
    EXPECT_NE(message(friends, MessagePopup::kRawText), nullptr) << "the list takes taps again";
}

TEST_F(BuddyPopupTest, ANoAnswerGivesTheMenusBack) {
    BuddyPopup* friends = openFriends();
    tap(listButton(friends, kFriendsList, 501, kDeleteX));
    MessagePopup* confirmation = message(friends, MessagePopup::kRawText);
    ASSERT_NE(confirmation, nullptr);
    expectTouch(false, {kFriendsList});
    // Calls the NO handler directly with the open confirmation. Like the X, it must give touch
    // back to the tabs and lists and send nothing.
    friends->DelegateClosePopupWithNO(confirmation);
    expectTouch(true, {kFriendsList});
    EXPECT_TRUE(friends->GetButtonMenu()->isEnabled());
    EXPECT_EQ(server.requestCount("delete_friend.do"), 0u);
}

TEST_F(BuddyPopupTest, AScrollReportHoldsTheListWithinItsRange) {
    // Filled by hand before the opening: ten friends give the list its rows, and the incoming
    // request 601 keeps the popup from asking the server, as the first test shows. So open() is
    // used here, because openFriends() would wait for a request that never goes out.
    for (int userIndex = 900; userIndex < 910; ++userIndex) {
        GGGameData::sharedGameData()->m_mapBuddyInfo[userIndex] = std::make_unique<BuddyInfo>();
    }
    BuddyLists::Shared().requests[601] = std::make_unique<BuddyInfo>();
    open(lobby()->friendsButton);
    BuddyPopup* friends = popup<BuddyPopup>();
    ASSERT_NE(friends, nullptr);
    expectScrollReport(friends, list(kFriendsList), true);
}

TEST_F(BuddyPopupTest, ANicknameIsRecommendedPlainAndPercentEncoded) {
    BuddyPopup* friends = openFriends();
    friends->Request_NicknameRecommend("\xEA\xB0\x80\xEB\x82\x98");
    ASSERT_TRUE(awaitRequests("recommend_friend.do"));
    const auto sent = requestsOf("recommend_friend.do");
    EXPECT_FALSE(sent[0].enciphered);
    // The whole map is compared, so a field too many fails just as a missing or wrong one does.
    const std::map<std::string, std::string> fields = {{"uidx", "40213"},
                                                       {"loginkey", "7731"},
                                                       {"dbnumber", "3"},
                                                       {"kavidx", "7000000000123"},
                                                       {"friendnickname", "%ea%b0%80%eb%82%98"}};
    EXPECT_EQ(sent[0].fields, fields);
    EXPECT_FALSE(friends->IsBusy());
    EXPECT_EQ(message(lobby(), MessagePopup::kRawText), nullptr);

    // The player's own nickname is refused before anything is sent.
    friends->Request_NicknameRecommend("Tester");
    settle();
    EXPECT_NE(message(friends, 40010030), nullptr);
    // Still 1, from the first nickname: the refused one added no request.
    EXPECT_EQ(server.requestCount("recommend_friend.do"), 1u);
}

class BuddyRecommendFaultTest : public BuddyPopupTest,
                                public ::testing::WithParamInterface<social_test::ReplyFault> {};

TEST_P(BuddyRecommendFaultTest, AFailedRecommendationShowsItsMessageAndLeavesThePopupUsable) {
    BuddyPopup* friends = openFriends();
    GetParam().ApplyTo(server, "recommend_friend.do");
    // Not the player's own nickname, which the popup would refuse before sending with the same
    // message 40010030. Here the failure has to come from the reply.
    friends->Request_NicknameRecommend("Ari");
    ASSERT_TRUE(awaitRequests("recommend_friend.do"));
    ASSERT_NE(faultMessage(GetParam(), friends), nullptr);
    EXPECT_FALSE(friends->IsBusy());
    EXPECT_EQ(GGGameData::sharedGameData()->m_mapBuddyInfo.size(), 3u);
    tapAtButton(kClose);
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
}

// 1008: the server's refusal of the player's own nickname.
INSTANTIATE_TEST_SUITE_P(Faults, BuddyRecommendFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(1008, 40010030)),
                         social_test::FaultName);

// Both functions are static and fill the number into the table's text. The popup is opened only
// because the count of 2 arrives with the get_friend.do reply.
TEST_F(BuddyPopupTest, TheRecommendationCountsReadAsTheirTableTexts) {
    SetText(33010084, "Recommended by %d players");
    SetText(33010085, "Recommend %d friends");
    openFriends();
    EXPECT_EQ(BuddyPopup::RecommendCountText(), "Recommended by 2 players");
    const std::vector<std::string> goals = BuddyPopup::RecommendGoalTexts();
    EXPECT_EQ(goals,
              (std::vector<std::string>{"Recommend 1 friends", "Recommend 3 friends", "Recommend 10 friends",
                                        "Recommend 20 friends", "Recommend 50 friends"}));
}

struct LinkCase {
    const char* label;
    int loginType;
    bool refused;
};

class BuddyLinkTest : public BuddyPopupTest, public ::testing::WithParamInterface<LinkCase> {};

// Calls the button's handler directly with no sender. Comparing the message's presence with the
// expected value catches a missing refusal as well as one shown to a Facebook login.
TEST_P(BuddyLinkTest, TheLinkButtonRefusesEveryLoginButFacebook) {
    account().LoginType = GetParam().loginType;
    BuddyPopup* friends = openFriends();
    friends->LinkButtonCallback(nullptr);
    settle();
    EXPECT_EQ(message(friends, 34010109) != nullptr, GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(Logins, BuddyLinkTest,
                         ::testing::Values(LinkCase{"Facebook", 1, false}, LinkCase{"Guest", 0, true},
                                           LinkCase{"GooglePlay", 2, true}, LinkCase{"NotChosen", -1, true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.label; });

TEST_F(BuddyPopupTest, TheRecommendAndGoogleButtonsAndTheRecommendationsRefreshDoNoMore) {
    BuddyPopup* friends = openFriends();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    tapAtButton(kFriendsTab);
    ASSERT_FALSE(audio.calls().empty());
    // The tab's tap leaves the click as the last sound. Its path is kept for the comparison below,
    // so the test names no sound file.
    const std::string click = audio.calls().back().path;

    // Cleared so that the empty check and the count of one cover only the handlers called after
    // this.
    audio.clearCalls();
    friends->RecommendButtonCallback(nullptr);
    friends->RefreshRecommendFriend();
    EXPECT_TRUE(audio.calls().empty());
    friends->GoogleButtonCallback(nullptr);
    ASSERT_EQ(audio.calls().size(), 1u) << "the click alone";
    EXPECT_EQ(audio.calls()[0].path, click);
    settle();
    EXPECT_EQ(message(lobby(), MessagePopup::kRawText), nullptr);
    EXPECT_EQ(server.requestCount("get_randomfriend.do"), 0u);
    EXPECT_EQ(BuddyLists::Shared().recommended.size(), 2u);
}

TEST_F(BuddyPopupTest, TheTimeTextIsTheLocalDateAndTimeNow) {
    for (int day = 0; day < 2; ++day) {
        const std::time_t now = GGCommonUtil::getCurrentTime();
        std::tm local{};
        localtime_r(&now, &local);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &local);
        EXPECT_EQ(BuddyPopup::GetTimeToString(), expected);
        // Moves on by a day, an hour, a minute and a second (90061 seconds), so the second pass
        // compares a text in which the date and each part of the time have changed.
        clock->advance(86400 + 3661);
    }
}

// The back key closes the popup with a YES answer, which the lobby must receive exactly once, and
// the lobby's popup count returns to 0.
TEST_F(BuddyPopupTest, BackKeyAnswersYesAndCloses) {
    openFriends();
    backKey();
    EXPECT_EQ(popup<BuddyPopup>(), nullptr);
    ASSERT_EQ(lobby()->answers.size(), 1u);
    EXPECT_EQ(lobby()->answers[0], "YES");
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

} // namespace
