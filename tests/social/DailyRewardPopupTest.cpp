/*
 * Plays through the daily reward: a tap on the clown sends select_dailyreward.do, the clown's
 * appearance runs for about two seconds, and only then do the icon and amount show and a tap
 * elsewhere close the popup. The reward goes to the gift box, so the tests expect the mail badge
 * to change and the currencies to stay as they were. The fixture marks the pick as due before the
 * popup opens, and the derived classes repeat the pick over reward types and reply faults.
 */
#include "RewardsTest.h"

#include "app/MessagePopup.h"
#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/DailyRewardPopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>

namespace {

using social_test::ReplyFault;
using social_test::RewardsTest;

const eng::Vec2 kClown(480, 229);
const eng::Vec2 kAwayFromTheClown(120, 560);
// The amount label is recognised by this exact position, so moving it in the popup means changing
// it here too.
const eng::Vec2 kAmountPlace(571, 320);

class DailyRewardPopupTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // Starts from 0, so that a badge of 1 later can only come from the pick.
        account().NewMailBadge = 0;
        // As the login reply leaves it when the day's pick is due.
        account().ShowSelectReward = 1;
    }
    DailyRewardPopup* openPick() {
        open(lobby()->dailyRewardButton);
        return pick();
    }
    DailyRewardPopup* pick() const { return popup<DailyRewardPopup>(); }
    // The amount label, once the reward is shown.
    eng::LabelTTF* amount() const {
        // Null until the reward is shown, which the tests use to tell the appearance from the
        // finished reward.
        return find<eng::LabelTTF>(pick(),
                                   [](eng::LabelTTF* label) { return label->getPosition() == kAmountPlace; });
    }
    void pickReward() {
        tapAt(kClown);
        // A failure here returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop before they read the request.
        ASSERT_TRUE(awaitRequests("select_dailyreward.do"));
    }
    int money() const { return account().Gold + account().Gem + account().Bulra; }
    // Whether the clown shows a frame of that animation ("<name>_01.png" to "<name>_<last>.png").
    bool playing(const std::string& name, int last) const {
        // Accepts whichever frame is up, so the check does not depend on timing: "pierrot_idle"
        // with 6 looks for pierrot_idle_01.png to pierrot_idle_06.png.
        for (int frame = 1; frame <= last; ++frame) {
            char number[16];
            std::snprintf(number, sizeof number, "_%02d.png", frame);
            if (spriteOfFrame(pick(), name + number)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(DailyRewardPopupTest, TheClownPicksTheDaysRewardWhichWaitsInTheGiftBox) {
    ASSERT_NE(openPick(), nullptr);
    EXPECT_EQ(pick()->getTag(), kTagPopup);
    EXPECT_TRUE(playing("pierrot_idle", 6)) << "the clown idles";
    EXPECT_TRUE(showsText(pick(), "Thank you for playing."));
    EXPECT_FALSE(showsText(pick(), "New X-Man!")) << "the caption waits for the reward";
    // Nothing but the clown is live: the back key and a tap elsewhere leave the pick open.
    backKey();
    tapAt(kAwayFromTheClown);
    ASSERT_NE(pick(), nullptr);
    EXPECT_TRUE(requestsOf("select_dailyreward.do").empty());

    const int moneyBefore = money();
    ASSERT_NO_FATAL_FAILURE(pickReward());
    const auto sent = requestsOf("select_dailyreward.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(soundsPlayed(SoundEffPlayNames[60]), 1);
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(account().ShowSelectReward, 0);
    EXPECT_EQ(money(), moneyBefore);
    EXPECT_FALSE(showsText(pick(), "Thank you for playing.")) << "the clown appears alone";
    // One frame has to pass before the new animation's first picture is on the clown.
    frames(1);
    EXPECT_TRUE(playing("pierrot_appear", 8));
    EXPECT_FALSE(playing("pierrot_idle", 6));

    // Taps during the appearance do nothing.
    seconds(1);
    tapAt(kAwayFromTheClown);
    ASSERT_NE(pick(), nullptr);
    EXPECT_EQ(amount(), nullptr);
    // With the second above this makes 2.2 seconds, the time the other tests also allow for the
    // appearance.
    seconds(1.2f);
    ASSERT_NE(amount(), nullptr);
    EXPECT_EQ(amount()->getString(), "x 15");
    EXPECT_EQ(amount()->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_NE(spriteOfFrame(pick(), "common_icon_gem.png"), nullptr);
    EXPECT_TRUE(showsText(pick(), "New X-Man!"));

    tapAt(kAwayFromTheClown);
    EXPECT_EQ(pick(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

// What the reward shows, by its type.
struct RewardCase {
    const char* label;
    int type;
    int value;
    const char* icon;
    eng::Vec2 iconPlace;
    const char* amount;
};

class DailyRewardShownTest : public DailyRewardPopupTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(DailyRewardShownTest, TheRewardShowsItsIconAndAmount) {
    const RewardCase& reward = GetParam();
    server.setState("DailyRewardType", reward.type);
    server.setState("DailyRewardValue", reward.value);
    openPick();
    ASSERT_NO_FATAL_FAILURE(pickReward());
    seconds(2.2f);
    ASSERT_NE(amount(), nullptr);
    EXPECT_EQ(amount()->getString(), reward.amount);
    // Looks for all three icons, so a wrong extra one fails too. For the unknown type none may
    // show.
    for (const char* icon : {"common_icon_gold.png", "common_icon_bulra.png", "common_icon_gem.png"}) {
        eng::Node* shown = spriteOfFrame(pick(), icon);
        // The null test must come first, because a std::string cannot be compared with a null
        // pointer.
        if (reward.icon && std::string(icon) == reward.icon) {
            ASSERT_NE(shown, nullptr) << icon;
            EXPECT_EQ(shown->getPosition(), reward.iconPlace);
        } else {
            EXPECT_EQ(shown, nullptr) << icon;
        }
    }
}

// Thousands are grouped, so 50000 reads "x 50,000", and the gold icon stands further left (380
// against 416). An unknown type still gets its amount label, but with no text.
INSTANTIATE_TEST_SUITE_P(
    Types, DailyRewardShownTest,
    ::testing::Values(RewardCase{"Gold", 0, 50000, "common_icon_gold.png", {380, 312}, "x 50,000"},
                      RewardCase{"Bulra", 1, 5, "common_icon_bulra.png", {416, 312}, "x 5"},
                      RewardCase{"Gems", 2, 1500, "common_icon_gem.png", {416, 312}, "x 1,500"},
                      RewardCase{"Unknown", 7, 30, nullptr, {}, ""}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.label; });

class DailyRewardFaultTest : public DailyRewardPopupTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(DailyRewardFaultTest, AfterAFailedPickThePlayerMayPickAgainOrLeave) {
    GetParam().ApplyTo(server, "select_dailyreward.do");
    openPick();
    const int moneyBefore = money();
    ASSERT_NO_FATAL_FAILURE(pickReward());
    ASSERT_NE(faultMessage(GetParam(), pick()), nullptr);
    // A failed pick leaves the day's reward due and both areas live, so the player can try again
    // or leave.
    EXPECT_EQ(account().ShowSelectReward, 1);
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_EQ(money(), moneyBefore);
    EXPECT_FALSE(pick()->IsBusy());
    EXPECT_TRUE(pick()->GetPickArea()->isEnabled());
    EXPECT_TRUE(pick()->GetCloseArea()->isEnabled());
    if (!GetParam().onLobby) {
        // The fault would meet the second pick as well, so it is cleared first; both picks
        // together make two requests.
        server.clearFault("select_dailyreward.do");
        ASSERT_NO_FATAL_FAILURE(pickReward());
        EXPECT_EQ(requestsOf("select_dailyreward.do").size(), 2u);
        EXPECT_FALSE(pick()->GetCloseArea()->isEnabled()) << "until the clown has appeared";
        seconds(2.2f);
    }
    tapAt(kAwayFromTheClown);
    EXPECT_EQ(pick(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, DailyRewardFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

} // namespace
