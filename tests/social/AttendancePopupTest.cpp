/*
 * Drives the eight-day attendance calendar from the lobby against a scripted server. The account's
 * day states decide the check marks, the marker and whether the claim button works, so tests set
 * them before opening the calendar. A claim sends one request; a valid reply stamps the day at
 * once, and a separate reveal popup follows about a second later. Currency waits in the gift box
 * and raises the mail badge, while cards join the account directly. Failed or unusable replies
 * must leave the account and the calendar as they were.
 */
#include "RewardsTest.h"

#include "app/GGMenu.h"
#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "platform/FileUtils.h"
#include "popups/social/AttendancePopup.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scenes/XManCardSelectPopup.h"

#include <array>
#include <string>

namespace {

using social_test::ReplyFault;
using social_test::RewardsTest;

// The calendar picture's size, which the popup takes.
const eng::Size kCalendar(621, 470);
// Centres of the days in the popup's own coordinates, four columns by two rows. Day 5 is column 1
// of row 1, at (228, 165).
const float kDayX[] = {82, 228, 374, 520};
const float kDayY[] = {326, 165};

class AttendancePopupTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // Starts at 0 so that a claim which puts something in the gift box can be seen to raise
        // it.
        account().NewMailBadge = 0;
        // Card counts are plain numbers, but the currency texts take %s because their amounts
        // arrive grouped, as in "50,000 Gold".
        SetText(34010141, "%d Cards");
        SetText(34010140, "%s Bulra");
        SetText(34010138, "%s Gold");
        SetText(34010139, "%s Gems");
    }
    AttendancePopup* openCalendar() {
        open(lobby()->attendanceButton);
        return calendar();
    }
    // Looked up on each call, so the result turns null once the calendar has closed.
    AttendancePopup* calendar() const { return popup<AttendancePopup>(); }
    // A day holds 0 when it is not due, 1 when it can be claimed and 2 when it has been received.
    // The calendar reads these when it opens, so set them first.
    static void SetDays(const std::array<int, 8>& days) {
        for (int day = 0; day < 8; ++day) {
            account().AttendanceDay[day] = days[static_cast<std::size_t>(day)];
        }
    }
    static eng::Vec2 DayPlace(int day) { return eng::Vec2(kDayX[day % 4], kDayY[day / 4]); }
    // The check marks the player sees, by day.
    std::array<bool, 8> checksShown() const {
        std::array<bool, 8> shown{};
        walk(calendar(), [&](eng::Node* node) {
            for (int day = 0; day < 8; ++day) {
                // A check mark lies 16 below its day's centre. Visibility is tested through the
                // whole tree, so a hidden mark does not count, and comparing spriteOfFrame() with
                // the node makes sure the node itself shows the picture, not one of its children.
                if (node->getPosition() == DayPlace(day) - eng::Vec2(0, 16) && node->isVisibleInTree() &&
                    spriteOfFrame(node, "attendance_check.png") == node) {
                    shown[static_cast<std::size_t>(day)] = true;
                }
            }
        });
        return shown;
    }
    // Needs an open calendar that has its marker. The marker exists even when no day is due, and
    // then stays at the origin.
    eng::Vec2 markerPlace() const {
        return spriteOfFrame(calendar(), "attendance_select.png")->getPosition();
    }
    int gold() const { return account().Gold; }
    void claim() {
        tap(calendar()->GetClaimButton());
        // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(awaitRequests("attendance_reward.do"));
    }
};

TEST_F(AttendancePopupTest, TheCalendarShowsEachDaysRewardTheReceivedDaysAndTheDayDue) {
    ASSERT_NE(openCalendar(), nullptr);
    EXPECT_EQ(calendar()->GetPopupSize(), kCalendar);
    EXPECT_TRUE(calendar()->GetClaimButton()->isEnabled());
    // The account starts with days 0 and 1 received and day 2 due, which the claim tests below
    // rely on.
    EXPECT_EQ(checksShown(), (std::array<bool, 8>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(markerPlace(), DayPlace(2)) << "the last day claimable or received";
    const char* const rewards[] = {"4 Cards", "30 Bulra", "50,000 Gold",  "30 Gems",
                                   "4 Cards", "50 Bulra", "100,000 Gold", "50 Gems"};
    for (int day = 0; day < 8; ++day) {
        EXPECT_TRUE(showsText(calendar(), std::to_string(day) + " Day")) << "the days read from 0";
        // The reward text is centred 60 below the day. Both positions are compared in world space,
        // so the label may hang under any parent.
        const eng::Vec2 below = calendar()->GetFrame()->convertToWorldSpace(DayPlace(day) - eng::Vec2(0, 60));
        auto* label = find<eng::LabelTTF>(calendar(), [&](eng::LabelTTF* text) {
            return text->getParent()->convertToWorldSpace(text->getPosition()) == below;
        });
        ASSERT_NE(label, nullptr) << day;
        EXPECT_EQ(label->getString(), rewards[day]) << day;
    }
    EXPECT_TRUE(showsText(calendar(), "Come back every day."));
    EXPECT_EQ(buttonAt(calendar(), eng::Vec2(kCalendar.width - 14, kCalendar.height - 13))->getTag(),
              kTagPopupCloseButton);
}

// A calendar as the account reply left it.
struct CalendarCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::array<int, 8> days;
    bool claimable;
    // A shorter list leaves the remaining days false: {1, 1, 1} expects marks on days 0 to 2, and
    // {} expects none.
    std::array<bool, 8> checks;
    int markerDay; // -1: where the marker starts
};

class AttendanceCalendarTest : public AttendancePopupTest,
                               public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(AttendanceCalendarTest, TheClaimButtonTheChecksAndTheMarkerFollowTheDays) {
    const CalendarCase& calendarCase = GetParam();
    SetDays(calendarCase.days);
    openCalendar();
    EXPECT_EQ(calendar()->GetClaimButton()->isEnabled(), calendarCase.claimable);
    EXPECT_EQ(checksShown(), calendarCase.checks);
    EXPECT_EQ(markerPlace(), calendarCase.markerDay < 0 ? eng::Vec2() : DayPlace(calendarCase.markerDay));
}

// The marker goes to the last day that is not 0: {2, 2, 2, 0, ...} puts it on day 2 and {1, 0,
// ...} on day 0. The button is enabled just in the case that contains a 1, since received days
// cannot be claimed again.
INSTANTIATE_TEST_SUITE_P(
    Days, AttendanceCalendarTest,
    ::testing::Values(
        CalendarCase{"AllReceived", {2, 2, 2, 2, 2, 2, 2, 2}, false, {1, 1, 1, 1, 1, 1, 1, 1}, 7},
        CalendarCase{"NoneDue", {0, 0, 0, 0, 0, 0, 0, 0}, false, {}, -1},
        CalendarCase{"ReceivedThenNotDue", {2, 2, 2, 0, 0, 0, 0, 0}, false, {1, 1, 1}, 2},
        CalendarCase{"FirstDue", {1, 0, 0, 0, 0, 0, 0, 0}, true, {}, 0}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return info.param.label; });

TEST_F(AttendancePopupTest, AClaimStampsTheDayAndRevealsTheRewardThatWaitsInTheGiftBox) {
    openCalendar();
    // Kept to show that the claim leaves the balance alone: the 50,000 gold goes to the gift box,
    // which the mail badge announces.
    const int goldBefore = gold();
    ASSERT_NO_FATAL_FAILURE(claim());
    const auto sent = requestsOf("attendance_reward.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");

    EXPECT_EQ(account().AttendanceDay[2], 2);
    EXPECT_EQ(account().AttendanceClaimable, 0);
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(gold(), goldBefore);
    EXPECT_FALSE(calendar()->GetClaimButton()->isEnabled());
    EXPECT_TRUE(checksShown()[2]);
    EXPECT_EQ(soundsPlayed(SoundEffPlayNames[63]), 1) << "the stamp";
    EXPECT_EQ(reveal(calendar()), nullptr) << "the stamp comes first";

    // Lets the stamp finish; the reveal opens after it.
    seconds(1);
    XManCardSelectPopup* shown = reveal(calendar());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(captions(shown), "Attendance\n50,000 Gold");
    ASSERT_NE(shown->GetRewardIcon(), nullptr);
    EXPECT_TRUE(shown->GetRewardIcon()->isFrameDisplayed(
        eng::SpriteFrameCache::instance().spriteFrameByName("newtreasure_gold_03.png")));
    // A currency reward shows an icon and no cards; the next test checks the opposite.
    EXPECT_FALSE(shown->HasCards());
    closeReveal(shown);
    EXPECT_EQ(reveal(calendar()), nullptr);
    ASSERT_NE(calendar(), nullptr) << "the calendar stays until its close button";
    tap(buttonAt(calendar(), eng::Vec2(kCalendar.width - 14, kCalendar.height - 13)));
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

TEST_F(AttendancePopupTest, CardsOfTheDayJoinTheAccountAndShowInTheReveal) {
    // A value of 0 removes the currency from the reply, so the card is the whole reward. It
    // therefore leaves the mail badge at 0 and the reveal without an icon.
    server.setState("AttendanceRewardValue", 0);
    server.setState("AttendanceRewardCards",
                    JsonOf(R"([{"DBIdx": 2001, "XManBaseIdx": 72000300, "XManLevel": 2, "XManExp": 7}])"));
    openCalendar();
    ASSERT_NO_FATAL_FAILURE(claim());
    const XmanCardInfo* card = GGGameData::sharedGameData()->GetAccountXmanCardInfo(2001);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->XManBaseIdx, 72000300);
    EXPECT_EQ(card->XManLevel, 2);
    EXPECT_EQ(card->XManExp, 7);
    // The reply does not carry this flag; it is set when the card joins the account.
    EXPECT_EQ(card->IsNew, 1);
    EXPECT_EQ(account().NewMailBadge, 0) << "nothing waits in the gift box";
    seconds(1);
    XManCardSelectPopup* shown = reveal(calendar());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCardCount(), 1);
    EXPECT_EQ(shown->GetRewardIcon(), nullptr) << "no currency";
    // The reveal cannot be closed until the card has turned, so its face and captions are checked
    // after this wait.
    ASSERT_TRUE(framesUntil([shown] { return shown->IsClosable(); })) << "the card flies in and turns";
    EXPECT_EQ(captions(shown), "Attendance");
    EXPECT_TRUE(shown->GetCardFace(0)->isVisible());
    EXPECT_TRUE(showsText(shown->GetCardFace(0), "Miko"));
    closeReveal(shown);
    EXPECT_EQ(reveal(calendar()), nullptr);
}

// The incomplete entry comes first on purpose: it must be skipped without ending the reading of
// the list, so card 2001 still arrives and the reveal counts 1.
TEST_F(AttendancePopupTest, ACardEntryWithoutItsXManIsLeftOutOfTheAccountAndTheReveal) {
    server.setState("AttendanceRewardValue", 0);
    server.setState("AttendanceRewardCards", JsonOf(R"([{"DBIdx": 2002, "XManLevel": 1},
                               {"DBIdx": 2001, "XManBaseIdx": 72000300, "XManLevel": 2, "XManExp": 7}])"));
    openCalendar();
    ASSERT_NO_FATAL_FAILURE(claim());
    EXPECT_EQ(GGGameData::sharedGameData()->GetAccountXmanCardInfo(2002), nullptr);
    EXPECT_NE(GGGameData::sharedGameData()->GetAccountXmanCardInfo(2001), nullptr);
    seconds(1);
    XManCardSelectPopup* shown = reveal(calendar());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCardCount(), 1);
}

TEST_F(AttendancePopupTest, AReplyNamingNoDayOfTheCalendarChangesNothing) {
    // Days run from 0 to 7, so 8 and -1 lie just outside. The string "2" names the day that is
    // due, but must not be converted to a number.
    for (const Json::Value& day : {Json::Value(8), Json::Value(-1), Json::Value("2")}) {
        server.setState("AttendanceRewardDay", day);
        openCalendar();
        ASSERT_NO_FATAL_FAILURE(claim());
        EXPECT_EQ(account().AttendanceDay[2], 1);
        EXPECT_EQ(account().AttendanceClaimable, 1);
        EXPECT_EQ(account().NewMailBadge, 0);
        EXPECT_TRUE(calendar()->GetClaimButton()->isEnabled());
        seconds(1);
        EXPECT_EQ(reveal(calendar()), nullptr);
        // Closes the calendar so that the next value starts with a newly opened one. Day 2 is
        // still due, because the refused reply changed nothing.
        backKey();
        ASSERT_EQ(calendar(), nullptr);
    }
}

TEST_F(AttendancePopupTest, WithoutItsPictureTheCalendarIsNotBuilt) {
    // With placeholders on, a missing picture would be replaced and the popup would still be
    // built. Turning them off and searching just the fixture data makes the loading fail, and
    // create() must then return null.
    eng::TextureCache::instance().setPlaceholderMode(false);
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    EXPECT_EQ(AttendancePopup::create(eng::Size(621, 318)), nullptr);
    // The texture cache is shared, so placeholders are turned on again for the tests that follow.
    // The check above is an EXPECT, so this line is reached even when it fails.
    eng::TextureCache::instance().setPlaceholderMode(true);
}

class AttendanceFaultTest : public AttendancePopupTest, public ::testing::WithParamInterface<ReplyFault> {};

// Each kind of failed reply must leave day 2 due, the badge and gold unchanged and no reveal
// waiting, even after the second in which one would have opened.
TEST_P(AttendanceFaultTest, AFailedClaimLeavesTheCalendarAndCanBeTriedAgain) {
    GetParam().ApplyTo(server, "attendance_reward.do");
    openCalendar();
    const int goldBefore = gold();
    ASSERT_NO_FATAL_FAILURE(claim());
    ASSERT_NE(faultMessage(GetParam(), calendar()), nullptr);
    EXPECT_EQ(account().AttendanceDay[2], 1);
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_EQ(gold(), goldBefore);
    EXPECT_FALSE(calendar()->IsBusy());
    EXPECT_FALSE(checksShown()[2]);
    seconds(1);
    EXPECT_EQ(reveal(calendar()), nullptr);
    // Where the message stays with the calendar, the menu must accept taps again. The second
    // claim, with the fault cleared, is the one that stamps day 2.
    if (!GetParam().onLobby) {
        server.clearFault("attendance_reward.do");
        ASSERT_TRUE(calendar()->GetButtonMenu()->isEnabled());
        tap(calendar()->GetClaimButton());
        EXPECT_TRUE(awaitRequests("attendance_reward.do", 2));
        EXPECT_EQ(account().AttendanceDay[2], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AttendanceFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

} // namespace
