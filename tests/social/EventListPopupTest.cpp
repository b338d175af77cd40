/*
 * Exercises the event list opened from the lobby: which banners it shows and in what order, and
 * what a tap on each kind does. A banner opens a web page, asks the platform to share or to look
 * for an app, opens another popup or only clicks; the first three can lead to a reward request,
 * whose answer is shown in a reveal over the list. Events, texts, platform answers and server
 * replies are set before the step that uses them, since the popup builds its rows from the event
 * data and acts on the platform's answer. A rewarded or refused event leaves the event data and
 * the list, and gems go to the gift box, not to the account.
 */
#include "RewardsTest.h"

#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ResourceTables.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "net/HttpClient.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/EventListPopup.h"
#include "popups/social/NewEventPopup.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/XManCardSelectPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using social_test::ReplyFault;
using social_test::RewardsTest;

const char kPlatform[] = "com/Platform/PlatformManager";
constexpr int kList = 100;
constexpr float kBannerX = 198;
constexpr float kRowPitch = 93;
const eng::Vec2 kClose(431, 415);
// The events the platform raises in answer to ShareFb and CheckOtherApp; the tests script them
// with raiseOnCall before the tap.
const int kShareDone = 0x10000001;
const int kShareFailed = 0x10000002;
const int kAppInstalled = 0x12000001;
const int kAppMissing = 0x12000002;

class EventListPopupTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        account().NewMailBadge = 0;
        // The amount goes in as text, already grouped: 1200 becomes "1,200 Gems".
        SetText(34010139, "%s Gems");
    }
    EventListPopup* openList() {
        open(lobby()->eventsButton);
        return list();
    }
    EventListPopup* list() const { return popup<EventListPopup>(); }
    GGScrollView* view() const { return find<GGScrollView>(list()); }
    // A banner carries its event type as its tag, so a type finds its row wherever it stands in
    // the list. Null once the event has left the list.
    eng::MenuItem* banner(int type) const { return listButton(list(), kList, type, kBannerX); }
    // The banner types from the top of the list.
    std::vector<int> bannerTypes() const {
        std::vector<int> types;
        // Collects the tags in the order the walk meets the items, which the tests read as top to
        // bottom; nodes that are no menu items are skipped.
        walk(view()->getContainer(), [&](eng::Node* node) {
            if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
                types.push_back(item->getTag());
            }
        });
        return types;
    }
    // Only this event runs, so its banner is the list's first.
    static void OnlyEvent(int type, const std::string& data = "") {
        // Has to run before openList(), so that the list is built from this one event.
        GGGameData::sharedGameData()->m_mapEventData.clear();
        AddEvent(type, data);
    }
    std::vector<eng::JavaCall> platformCalls(const std::string& method) const {
        return java->callsOf(kPlatform, method);
    }
    int gems() const { return account().Gem; }
};

TEST_F(EventListPopupTest, BannersFollowTheEventTypesAndTheHiddenOnesLeaveEmptyBandsAtTheEnd) {
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(list()->getTag(), kTagEventListPopup);
    EXPECT_TRUE(showsText(list(), "Event"));
    // The account reply took the rewarded share (13) away; 16, 17 and 18 have no banner.
    EXPECT_EQ(bannerTypes(), (std::vector<int>{0, 1, 2, 4, 12, 14}));
    const eng::Size content = view()->getContainer()->getContentSize();
    // Six banners and the three events without one make nine bands, 9 * 93 = 837 high.
    EXPECT_FLOAT_EQ(content.height, 9 * kRowPitch) << "every event takes its band";
    for (int row = 0; row < 6; ++row) {
        const int type = bannerTypes()[static_cast<std::size_t>(row)];
        // Centres are counted down from the top of the content: the first banner stands at 837 -
        // 46 = 791, the second at 698, and the sixth at 326, leaving the three empty bands below.
        EXPECT_FLOAT_EQ(banner(type)->getPositionY(),
                        9 * kRowPitch - 46 - kRowPitch * static_cast<float>(row))
            << type;
    }
    // The offset's minimum is the list's top, as the content is taller than the view.
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, view()->minContainerOffset().y) << "at its top";
    EXPECT_FALSE(view()->getScrollMenu()->IsCancelTapWhileTouchOff());
    expectScrollReport(list(), view(), true);
    backKey();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

// Level 2 hides the web visit (4) and AttendanceOn 0 hides the attendance banner (2). Their bands
// remain, so the content keeps its height of nine rows.
TEST_F(EventListPopupTest, WebVisitsWaitForLevelThreeAndAttendanceForARunningCalendar) {
    account().Level = 2;
    account().AttendanceOn = 0;
    openList();
    EXPECT_EQ(bannerTypes(), (std::vector<int>{0, 1, 12, 14}));
    EXPECT_FLOAT_EQ(view()->getContainer()->getContentSize().height, 9 * kRowPitch);
}

TEST_F(EventListPopupTest, BannersInTheAccountsLanguageFallBackToEnglish) {
    account().SetLanguage("KR");
    openList();
    const auto shows = [this](int type, const char* frame) {
        auto* sprite = find<eng::Sprite>(banner(type));
        // Compares the frame the banner displays with the one cached under that name. Type 4 has a
        // Korean picture, while type 1 falls back to the English one.
        return sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(frame));
    };
    EXPECT_TRUE(shows(4, "KR_banner_04_n.png"));
    EXPECT_TRUE(shows(1, "EN_banner_01_n.png"));
}

// Follows a web visit all the way: the tap opens the page and asks for the reward, the reply
// removes the event and lights the mail badge, and the reveal holds the list's touch until it
// closes.
TEST_F(EventListPopupTest, AWebVisitOpensItsPageAndItsGemsWaitInTheGiftBox) {
    openList();
    const int gemsBefore = gems();
    tap(banner(4));
    ASSERT_TRUE(awaitRequests("event_reward.do"));
    const auto links = platformCalls("OpenLink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].args.at(0).text(), "https://example.com/home");
    const auto sent = requestsOf("event_reward.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("eventtype"), "4");
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");

    EXPECT_EQ(banner(4), nullptr) << "the rewarded event leaves the list";
    EXPECT_FALSE(GGGameData::sharedGameData()->IsEventTypeOn(4));
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(gems(), gemsBefore) << "the gems are in the gift box";
    XManCardSelectPopup* shown = reveal(list());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(captions(shown), "Shared!\n10 Gems");
    EXPECT_EQ(soundsPlayed(SoundEffUiNames[11]), 1);
    EXPECT_FALSE(view()->isTouchEnabled()) << "the list waits under the reveal";

    closeReveal(shown);
    EXPECT_EQ(reveal(list()), nullptr);
    EXPECT_TRUE(view()->isTouchEnabled());
    tap(buttonAt(list(), kClose));
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

// What the reveal says of a web-visit reward, by the type the server rewarded; null: no currency at all.
struct VisitCase {
    const char* label;
    int tapped;
    int rewarded;
    int gems;
    const char* shown;
};

class EventListVisitTest : public EventListPopupTest, public ::testing::WithParamInterface<VisitCase> {};

// The request names the tapped type, but the caption follows the type in the reply: tapping 4 and
// being rewarded for 9 leaves the first line empty. With no gems there is no icon either.
TEST_P(EventListVisitTest, TheRevealNamesTheRewardedVisit) {
    const VisitCase& visit = GetParam();
    OnlyEvent(visit.tapped, "https://example.com/visit");
    server.setState("EventRewardType", visit.rewarded);
    server.setState("EventRewardValue", visit.gems);
    openList();
    tap(banner(visit.tapped));
    ASSERT_TRUE(awaitRequests("event_reward.do"));
    EXPECT_EQ(requestsOf("event_reward.do")[0].fields.at("eventtype"), std::to_string(visit.tapped));
    XManCardSelectPopup* shown = reveal(list());
    ASSERT_NE(shown, nullptr);
    if (visit.shown) {
        EXPECT_EQ(captions(shown), visit.shown);
        EXPECT_NE(shown->GetRewardIcon(), nullptr);
    } else {
        EXPECT_EQ(shown->GetRewardIcon(), nullptr);
    }
    EXPECT_EQ(account().NewMailBadge, 1);
    closeReveal(shown);
    EXPECT_EQ(reveal(list()), nullptr) << "closable without a Display step too";
    EXPECT_EQ(list()->GetChildPopupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Visits, EventListVisitTest,
                         ::testing::Values(VisitCase{"FirstPage", 4, 4, 10, "Shared!\n10 Gems"},
                                           VisitCase{"SecondPage", 5, 5, 1200, "Achievement\n1,200 Gems"},
                                           VisitCase{"OtherType", 4, 9, 10, "\n10 Gems"},
                                           VisitCase{"NoGems", 4, 4, 0, nullptr}),
                         [](const ::testing::TestParamInfo<VisitCase>& info) { return info.param.label; });

TEST_F(EventListPopupTest, BannersWaitWhileARewardIsAskedFor) {
    OnlyEvent(4, "https://example.com/home");
    AddEvent(5, "https://example.com/other");
    AddEvent(1);
    // Holding the reply keeps the list busy, so that the taps on the other two banners fall within
    // the wait.
    server.holdAnswers("event_reward.do");
    openList();
    tap(banner(4));
    ASSERT_TRUE(server.waitForRequests("event_reward.do", 1));
    ASSERT_TRUE(list()->IsBusy());
    tap(banner(5));
    tap(banner(1));
    EXPECT_EQ(platformCalls("OpenLink").size(), 1u) << "the second visit opens no page";
    EXPECT_EQ(popup<NewEventPopup>(), nullptr);
    // The ignored taps must not change the selection, because the failure below removes the event
    // that was asked for.
    EXPECT_EQ(list()->GetSelectedEventType(), 4);

    // Answers the waiting request with an error. The count of one below shows that no second
    // request was needed.
    server.answerErrorCode("event_reward.do", 100);
    ASSERT_TRUE(awaitRequests("event_reward.do"));
    EXPECT_EQ(server.requestCount("event_reward.do"), 1u);
    MessagePopup* refused = message(list(), 40010001);
    ASSERT_NE(refused, nullptr);
    answer(refused);
    // The refusal takes the event that was asked for, and only that one.
    EXPECT_EQ(bannerTypes(), (std::vector<int>{1, 5}));
}

// The page's address comes with the event data. One that is not a web address never reaches
// OpenLink, yet the reward request still goes out.
TEST_F(EventListPopupTest, AVisitOpensOnlyAWebPage) {
    OnlyEvent(4, "javascript:alert(1)");
    openList();
    tap(banner(4));
    ASSERT_TRUE(awaitRequests("event_reward.do")) << "the reward is asked for as always";
    EXPECT_TRUE(platformCalls("OpenLink").empty());
}

TEST_F(EventListPopupTest, AFacebookShareIsRewardedWithoutTheSpinner) {
    OnlyEvent(13);
    // The platform's answer is scripted first, because the reward is asked for only once the share
    // is reported as done.
    java->raiseOnCall(kPlatform, "ShareFb", kShareDone, "", 1);
    openList();
    tap(banner(13));
    ASSERT_TRUE(awaitRequests("event_fbsharereward.do"));
    EXPECT_EQ(platformCalls("ShareFb").size(), 1u);
    EXPECT_TRUE(platformCalls("Progress").empty());
    EXPECT_TRUE(requestsOf("event_fbsharereward.do")[0].enciphered);
    ASSERT_NE(reveal(list()), nullptr);
    EXPECT_EQ(captions(reveal(list())), "Shared!\n10 Gems");
    EXPECT_FALSE(GGGameData::sharedGameData()->IsEventTypeOn(13));
}

TEST_F(EventListPopupTest, AFailedShareAsksForNothing) {
    OnlyEvent(13);
    openList();
    java->raiseOnCall(kPlatform, "ShareFb", kShareFailed, "", 1);
    tap(banner(13));
    // Lets the failure event arrive before checking that it led to no request. The banner stays,
    // so the player can share again.
    frames(3);
    settle();
    EXPECT_EQ(server.requestCount("event_fbsharereward.do"), 0u);
    EXPECT_NE(banner(13), nullptr);
    EXPECT_FALSE(list()->IsBusy());
}

TEST_F(EventListPopupTest, AnInstalledAppIsRewardedAndTheListShowsItsTopAgain) {
    java->raiseOnCall(kPlatform, "CheckOtherApp", kAppInstalled, "", 1);
    openList();
    // The app's banner is the sixth: the player scrolls down to it.
    drag(eng::Vec2(480, 150), eng::Vec2(480, 450), 8);
    seconds(1);
    // Makes sure the list really left its top; otherwise the last check would hold even if the
    // rebuilt list did not return there.
    ASSERT_GT(view()->getContentOffset().y, view()->minContainerOffset().y);
    tap(banner(14));
    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    const auto checks = platformCalls("CheckOtherApp");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].args.at(0).text(), "com.example.othergame");
    ASSERT_NE(reveal(list()), nullptr);
    EXPECT_EQ(captions(reveal(list())), "You received a reward.\n30 Gems");
    EXPECT_EQ(banner(14), nullptr);
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, view()->minContainerOffset().y);
}

TEST_F(EventListPopupTest, AMissingAppOpensItsStorePageOnlyForAPlainPackageName) {
    // The second name contains '/' and '?', which would change the store address it is put into,
    // so nothing may open for it.
    for (const char* package : {"com.example.othergame", "com.example/../x?id=1"}) {
        // Forgets the first pass's calls, so that OpenLink is counted for this package alone.
        java->clearCalls();
        OnlyEvent(14, package);
        openList();
        java->raiseOnCall(kPlatform, "CheckOtherApp", kAppMissing, "", 1);
        tap(banner(14));
        frames(3);
        const auto links = platformCalls("OpenLink");
        if (std::string(package) == "com.example.othergame") {
            ASSERT_EQ(links.size(), 1u);
            EXPECT_EQ(links[0].args.at(0).text(), "market://details?id=com.example.othergame");
        } else {
            EXPECT_TRUE(links.empty()) << "only a package name of letters, digits, '.' and '_' opens";
        }
        EXPECT_EQ(server.requestCount("event_installappreward.do"), 0u);
        EXPECT_NE(banner(14), nullptr) << "the list stays";
        tap(buttonAt(list(), kClose));
    }
}

TEST_F(EventListPopupTest, ABannerOfAPopupOpensItOnTheLobbyAndTheListCloses) {
    for (const int type : {2, 1, 12}) {
        openList();
        tap(banner(type));
        EXPECT_EQ(list(), nullptr) << type;
        // The list closes as the new popup opens, so the lobby's count stays at one.
        EXPECT_EQ(lobby()->m_nChildPopupCount, 1) << type;
        // The two popup types need a common base here, since both branches of the conditional must
        // have the same type.
        BasePopup* opened = type == 2 ? static_cast<BasePopup*>(popup<AttendancePopup>())
                                      : static_cast<BasePopup*>(popup<NewEventPopup>());
        ASSERT_NE(opened, nullptr) << type;
        EXPECT_EQ(opened->getParent(), lobby());
        if (auto* face = dynamic_cast<NewEventPopup*>(opened)) {
            EXPECT_EQ(face->GetType(), type);
        }
        backKey();
        EXPECT_EQ(lobby()->m_nChildPopupCount, 0) << type;
    }
    // The event button opens one list again.
    openList();
    EXPECT_EQ(lobby()->m_nChildPopupCount, 1);
    int lists = 0;
    walk(lobby(), [&lists](eng::Node* node) { lists += dynamic_cast<EventListPopup*>(node) ? 1 : 0; });
    EXPECT_EQ(lists, 1);
}

TEST_F(EventListPopupTest, BannersWithoutAnActionOnlyClick) {
    AddEvent(10);
    openList();
    for (const int type : {0, 10}) {
        // The sound count runs on through the test, so the tap is measured against the count just
        // before it.
        const int clicks = soundsPlayed(SoundEffUiNames[0]);
        tap(banner(type));
        EXPECT_EQ(soundsPlayed(SoundEffUiNames[0]), clicks + 1) << type;
        EXPECT_EQ(list()->GetSelectedEventType(), type);
        EXPECT_EQ(lobby()->m_nChildPopupCount, 1) << type;
    }
    settle();
    EXPECT_EQ(server.requestCount("event_reward.do"), 0u);
    EXPECT_TRUE(platformCalls("OpenLink").empty());
}

TEST_F(EventListPopupTest, ABannerWhoseEventEndedMeanwhileDoesNothing) {
    AddEvent(13);
    openList();
    for (const int type : {4, 13, 14}) {
        // Takes the event out of the data without rebuilding the list, so its banner is still
        // there to tap. The tap has to look at the data again and not trust the row.
        GGGameData::sharedGameData()->EraseEventType(type);
        tap(banner(type));
    }
    settle();
    EXPECT_TRUE(platformCalls("OpenLink").empty());
    EXPECT_TRUE(platformCalls("ShareFb").empty());
    EXPECT_TRUE(platformCalls("CheckOtherApp").empty());
    EXPECT_EQ(server.requestCount("event_reward.do"), 0u);
}

// The three reward requests, each from its banner.
struct RewardRoad {
    const char* label;
    int type;
    const char* operation;
    const char* platformMethod;
    int platformAnswer;
};

const RewardRoad kRoads[] = {
    {"WebVisit", 4, "event_reward.do", "", 0},
    {"Share", 13, "event_fbsharereward.do", "ShareFb", kShareDone},
    {"Install", 14, "event_installappreward.do", "CheckOtherApp", kAppInstalled},
};

// Runs each of the three roads with each reply fault.
class EventListFaultTest : public EventListPopupTest,
                           public ::testing::WithParamInterface<std::tuple<RewardRoad, ReplyFault>> {};

TEST_P(EventListFaultTest, AFailedRewardGivesNothingAndTheListStaysUsable) {
    const RewardRoad& road = std::get<0>(GetParam());
    const ReplyFault& fault = std::get<1>(GetParam());
    OnlyEvent(road.type, road.type == 4 ? "https://example.com/home" : "com.example.othergame");
    // An event that nobody asks about, to show that only the refused one leaves the list.
    AddEvent(1);
    // Looks at the first character, so an empty method name skips the scripting.
    if (*road.platformMethod) {
        java->raiseOnCall(kPlatform, road.platformMethod, road.platformAnswer, "", 1);
    }
    fault.ApplyTo(server, road.operation);
    const int gemsBefore = gems();
    openList();
    tap(banner(road.type));
    ASSERT_TRUE(awaitRequests(road.operation));
    ASSERT_NE(faultMessage(fault, list()), nullptr);
    EXPECT_FALSE(list()->IsBusy());
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_EQ(reveal(list()), nullptr);
    // Kept as the server has always seen it: the refused event leaves the list all the same.
    EXPECT_FALSE(GGGameData::sharedGameData()->IsEventTypeOn(road.type));
    EXPECT_EQ(banner(road.type), nullptr);
    EXPECT_NE(banner(1), nullptr);
    tap(buttonAt(list(), kClose));
    EXPECT_EQ(list(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, EventListFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kRoads),
                                            ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001))),
                         [](const ::testing::TestParamInfo<std::tuple<RewardRoad, ReplyFault>>& info) {
                             // Road and fault labels are joined because gtest needs a distinct
                             // name for each combination.
                             return std::string(std::get<0>(info.param).label) +
                                    std::get<1>(info.param).label;
                         });

// The player meets the refusal's message before answering it: the list under it takes no tap, also once it
// has been rebuilt without the refused event.
TEST_F(EventListPopupTest, ARebuiltListTakesNoTapUnderTheRefusalsMessage) {
    OnlyEvent(4, "https://example.com/home");
    AddEvent(1);
    server.answerErrorCode("event_reward.do", 100);
    openList();
    tap(banner(4));
    ASSERT_TRUE(awaitRequests("event_reward.do"));
    MessagePopup* refused = message(list(), 40010001);
    ASSERT_NE(refused, nullptr);
    // The list has already been rebuilt without event 4, so this banner belongs to the new rows,
    // which must be blocked just as the old ones were.
    ASSERT_NE(banner(1), nullptr);
    tap(banner(1));
    EXPECT_EQ(popup<NewEventPopup>(), nullptr);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(message(list(), 40010001), refused) << "the message still waits for its answer";

    answer(refused);
    tap(banner(1));
    EXPECT_NE(popup<NewEventPopup>(), nullptr) << "the list takes taps again";
    EXPECT_EQ(list(), nullptr);
}

} // namespace
