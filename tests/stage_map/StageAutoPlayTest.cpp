/*
 * Plays the stage map's auto play through its buttons: the instant clear of a castle, the limits
 * that offer a reset instead, and the resets paid with gems or a video. A test sets the account,
 * presses a button, lets the scripted server or platform answer, and then checks the requests
 * sent, the account and the popups left open. Faults, held answers and platform replies must be
 * scripted before the press that sets them off. The parameterized suites repeat the same steps
 * over limits, gem counts and kinds of failure.
 */
#include "StageMapScreenTest.h"

#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "platform/PlatformCode.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

#include <ostream>

namespace stage_map_test {
namespace {

constexpr char kPlatformClass[] = "com/Platform/PlatformManager";
// Long enough for the popups to pop in.
constexpr double kPopInSeconds = 0.3;

GGGameData& Data() {
    return *GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data().m_AccountInfo;
}

// Leaves castle 3 with one of its three auto plays used and adds the steps the tests share. The
// day's limit is ten, of which the account has used four.
class StageAutoPlayTest : public StageMapScreenTest {
protected:
    void SetUp() override {
        StageMapScreenTest::SetUp();
        // Castle 3 has three stars and one auto play used today.
        Data().GetStageInfoWithCastleNum(3)->AutoPlayCount = 1;
        Data().GetStageInfoWithCastleNum(3)->HighScore = 5000;
    }
    int castleAutoPlays(int castle = 3) const {
        return Data().GetStageInfoWithCastleNum(castle)->AutoPlayCount;
    }
    // The page of castle 3, then its Auto button.
    void pressAuto() {
        ASSERT_NE(openPage(3), nullptr);
        tap(page()->GetAutoButton());
    }
    // The auto-play popup the Auto button opens on castle 3 when a limit is reached.
    AutoPlayPopup* openAutoPlay(int mode) {
        // Brings just one count to its limit. For the day's reset that is 10 plays today, with
        // castle 3 still at 1; for the castle's reset it is 3 on the castle, with the day still at
        // 4.
        if (mode == AutoPlayPopup::kDailyReset) {
            Account().TotalAutoPlayCount = 10;
        } else {
            Data().GetStageInfoWithCastleNum(3)->AutoPlayCount = 3;
        }
        pressAuto();
        seconds(kPopInSeconds);
        return autoPlayPopup();
    }
    bool pageMenuOn() const {
        // The page's menu is reached as the parent of its Ready button; a parent of another type
        // counts as a menu that is off.
        auto* menu = dynamic_cast<GGMenu*>(page()->GetReadyButton()->getParent());
        return menu && menu->isTouchEnabled();
    }
    // The play values the battle left, set to something the auto play must clear.
    static void leftoverPlayValues() {
        Data().SetScore(700);
        Data().SetComboScore(80);
        Data().SetGold(90);
        Data().m_BattleSuccess = 0;
    }
    void platformAnswers(int code, const char* data) {
        // Scripts the reply to a later ShowTapjoy call, so it has to run before the tap that makes
        // the call.
        java->raiseOnCall(kPlatformClass, "ShowTapjoy", code, data, 2);
    }
    static bool musicPaused() {
        // Reads the log of audio calls from the newest back. The first pause or resume met
        // decides, other calls are passed over, and a log with neither means the music is not
        // paused.
        const auto& calls = eng::AudioEngine::getInstance().calls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->op == eng::AudioEngine::Op::PauseMusic) {
                return true;
            }
            if (call->op == eng::AudioEngine::Op::ResumeMusic) {
                return false;
            }
        }
        return false;
    }
};

TEST_F(StageAutoPlayTest, AutoClearsAThreeStarCastleAtOnceAndLeadsToTheResult) {
    leftoverPlayValues();
    // One more than the 4 plays the account starts with, which is the day's count expected after
    // the answer.
    server.setState("AutoPlayTotal", 5);
    pressAuto();
    ASSERT_TRUE(awaitRequests("autostart_play.do"));
    const auto sent = requestsOf("autostart_play.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(sent[0].fields.at("stagekey"), "3");
    // The change to the result scene needs some frames after the answer has come.
    frames(3);
    ASSERT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back(), "ResultScene");
    EXPECT_EQ(Account().TotalAutoPlayCount, 5);
    EXPECT_EQ(castleAutoPlays(), 2);
    // Still the 15 of the start: the instant clear takes no Bulra.
    EXPECT_EQ(Account().Bulra, 15);
    EXPECT_EQ(Account().AutoPlayResult, 1);
    // The leftovers were a lost battle and the values 700, 80 and 90; the result scene must find a
    // win and three zeros instead.
    EXPECT_EQ(Data().m_BattleSuccess, 1);
    EXPECT_EQ(Data().m_PlayInfo.Score, 0);
    EXPECT_EQ(Data().m_PlayInfo.ComboScore, 0);
    EXPECT_EQ(Data().m_PlayInfo.Gold, 0);
    EXPECT_EQ(Data().StageKey, 3);
    EXPECT_EQ(savedConfig().get("LastNormalCastle", 0).asInt(), 3);
}

TEST_F(StageAutoPlayTest, ACastleWithoutThreeStarsAnswersWithAMessage) {
    // One star short of the three that auto play asks for.
    Data().GetStageInfoWithCastleNum(2)->Star = 2;
    ASSERT_NE(openPage(2), nullptr);
    tap(page()->GetAutoButton());
    MessagePopup* message = messageOn(page(), 33010230);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(pageMenuOn());
    seconds(kPopInSeconds);
    tap(message->GetButtonMenu()->getChildByTag(kTagPopupStandardButton));
    EXPECT_EQ(messageOn(page(), 33010230), nullptr);
    EXPECT_TRUE(pageMenuOn());
    // The refusal is decided on the device: the server is not asked at all.
    EXPECT_EQ(server.requestCount("autostart_play.do"), 0u);
    EXPECT_TRUE(page()->IsShown());
}

// Both counts are plays already used, not plays left; mode is the one the popup must open in.
struct LimitCase {
    const char* name;
    int dayPlays;
    int castlePlays;
    int mode;
};

// GoogleTest finds this overload by its name and prints the case's name in messages; without it,
// it would dump the bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class StageAutoPlayLimitTest : public StageAutoPlayTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StageAutoPlayLimitTest, WithNoAutoPlayLeftAutoOffersTheReset) {
    Account().TotalAutoPlayCount = GetParam().dayPlays;
    Data().GetStageInfoWithCastleNum(3)->AutoPlayCount = GetParam().castlePlays;
    pressAuto();
    AutoPlayPopup* popup = autoPlayPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMode(), GetParam().mode);
    EXPECT_FALSE(pageMenuOn());
    // Some frames are run first, so that a request set off by the press would have had time to
    // show in the count.
    frames(3);
    EXPECT_EQ(server.requestCount("autostart_play.do"), 0u);
}

// At 9 plays the day has one left, so the castle's 3 decide and mode 1, the castle's reset, opens.
// At 10 the day's reset, mode 2, opens whether or not the castle has plays left. The names become
// parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Limits, StageAutoPlayLimitTest,
                         ::testing::Values(LimitCase{"DayUsedUp", 10, 1, 2},
                                           LimitCase{"CastleUsedUp", 9, 3, 1},
                                           LimitCase{"BothUsedUp", 10, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageAutoPlayTest, ThePlusButtonOffersTheCastlesReset) {
    // The day's count stays at 4, so the castle's own limit is the one reached here.
    Data().GetStageInfoWithCastleNum(3)->AutoPlayCount = 3;
    ASSERT_NE(openPage(3), nullptr);
    tap(page()->GetPlusButton());
    ASSERT_NE(autoPlayPopup(), nullptr);
    EXPECT_EQ(autoPlayPopup()->GetMode(), AutoPlayPopup::kCastleReset);
    seconds(kPopInSeconds);
    tap(autoPlayPopup()->GetButtonMenu()->getChildByTag(kTagPopupCloseButton));
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
}

// Three ways for a request to fail: an answer that carries an error code, an answer that cannot be
// read, and a transfer that ends in an error status. Each leads to a different popup, which
// PopupOf names.
enum class Fault { ErrorCode, Malformed, FailedTransfer };

struct FaultCase {
    const char* name;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Scripts the failure for one operation, named as in the request, and so has to run before that
// request is sent.
void Inject(testing_support::GameServer& server, const std::string& operation, Fault fault) {
    switch (fault) {
    case Fault::ErrorCode:
        server.answerErrorCode(operation, 100);
        break;
    case Fault::Malformed:
        server.answerMalformed(operation);
        break;
    case Fault::FailedTransfer:
        server.failWithStatus(operation, 500);
        break;
    }
}

// The popup a fault opens: the error table's message, the exit message or the restart message.
int PopupOf(Fault fault) {
    switch (fault) {
    case Fault::ErrorCode:
        return kTagMessagePopup;
    case Fault::Malformed:
        return kTagExitMessage;
    // Covers FailedTransfer, and as the default it also gives each path through the function a
    // return value.
    default:
        return kTagRestartMessage;
    }
}

const FaultCase kFaults[] = {{"ErrorCode", Fault::ErrorCode},
                             {"Malformed", Fault::Malformed},
                             {"FailedTransfer", Fault::FailedTransfer}};

class StageAutoPlayFaultTest : public StageAutoPlayTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StageAutoPlayFaultTest, AFailedAutoPlayChangesNothingAndThePageCanBeClosed) {
    Inject(server, "autostart_play.do", GetParam().fault);
    pressAuto();
    // Taken after the press but before the wait for the answer, so that anything the press itself
    // saves is not mistaken for a change made by the failed answer.
    const Json::Value savedBefore = savedConfig();
    ASSERT_TRUE(awaitRequests("autostart_play.do"));
    frames(3);
    // An empty list and a list ending in the stage select scene both mean that the map was not
    // left for the result.
    EXPECT_TRUE(sceneChanges().empty() || sceneChanges().back() == "NewStageSelectScene");
    EXPECT_EQ(Account().Bulra, 15);
    EXPECT_EQ(Account().TotalAutoPlayCount, 4);
    EXPECT_EQ(castleAutoPlays(), 1);
    EXPECT_EQ(Account().AutoPlayResult, 0);
    EXPECT_EQ(savedConfig(), savedBefore);
    auto* popup = dynamic_cast<BasePopup*>(map->getChildByTag(PopupOf(GetParam().fault)));
    ASSERT_NE(popup, nullptr) << "the communicator's popup stands over the map";
    // These two are switched off as single buttons, apart from the state of their menu. Closing
    // the message turns the menu on again, and opening the castle anew at the end brings the
    // buttons back.
    EXPECT_FALSE(page()->GetReadyButton()->isEnabled());
    EXPECT_FALSE(page()->GetAutoButton()->isEnabled());
    // What follows taps the error code's message away, so the exit and restart messages are done
    // here.
    if (GetParam().fault != Fault::ErrorCode) {
        return;
    }
    EXPECT_FALSE(pageMenuOn()) << "the message is modal";
    seconds(kPopInSeconds);
    tap(popup->GetButtonMenu()->getChildByTag(kTagPopupStandardButton));
    // The menus come back one layer at a time: the end of the message gives the page its menu, and
    // the end of the page gives the map its own.
    EXPECT_EQ(map->getChildByTag(kTagMessagePopup), nullptr);
    EXPECT_TRUE(pageMenuOn());
    EXPECT_FALSE(map->m_pMainMenu->isTouchEnabled()) << "the map stays under its page";
    tap(page()->GetCloseButton());
    EXPECT_FALSE(page()->IsShown());
    EXPECT_TRUE(map->m_pMainMenu->isTouchEnabled());
    tapCastle(3);
    EXPECT_TRUE(page()->GetReadyButton()->isEnabled()) << "a page filled again is whole again";
    EXPECT_TRUE(page()->GetAutoButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Faults, StageAutoPlayFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageAutoPlayTest, WhileTheAutoPlayIsOutThePageStaysOpen) {
    // Holding the answer keeps the page in its busy state for as long as the checks need it.
    server.holdAnswers("autostart_play.do");
    pressAuto();
    // Waits for the request to reach the server and not for its answer, which stays held until
    // releaseHeld.
    ASSERT_TRUE(server.waitForRequests("autostart_play.do", 1));
    EXPECT_TRUE(page()->IsBusy());
    backKey();
    tap(page()->GetCloseButton());
    EXPECT_TRUE(page()->IsShown());
    // The page still counts as the map's one open popup, so neither the back key nor the close
    // button took it away.
    EXPECT_EQ(map->m_nChildPopupCount, 1);
    server.releaseHeld();
    settle();
    frames(3);
    ASSERT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back(), "ResultScene");
}

// The parameter is the number of gems the account holds when the popup opens.
class StageAutoPlayCastleResetTest : public StageAutoPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageAutoPlayCastleResetTest, TheCastlesResetCostsFiveGems) {
    const int gems = GetParam();
    Account().Gem = gems;
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kCastleReset);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetStageResetButton()->isEnabled(), gems >= 5);
    tap(popup->GetStageResetButton());
    // With too few gems the button is off, so the tap must send nothing and leave the same popup
    // open.
    if (gems < 5) {
        frames(3);
        EXPECT_EQ(server.requestCount("reset_stageautoplaycount.do"), 0u);
        EXPECT_EQ(autoPlayPopup(), popup);
        return;
    }
    ASSERT_TRUE(awaitRequests("reset_stageautoplaycount.do"));
    const auto sent = requestsOf("reset_stageautoplaycount.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("castlenum"), "3");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    // The balance comes from the server's answer and is not worked out on the device, where 5 - 5
    // would give 0.
    EXPECT_EQ(Account().Gem, 23);
    EXPECT_EQ(castleAutoPlays(), 0);
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
    EXPECT_TRUE(showsText(page()->GetPanel(), "0 / 3"));
    // With no auto play used there is nothing to reset, so the plus button goes.
    EXPECT_FALSE(page()->GetPlusButton()->isVisible());
    EXPECT_EQ(map->m_pGemLabel->getString(), "23") << "the top bar shows what the gems came to";
    // Auto plays of the castle again.
    tap(page()->GetAutoButton());
    // With 3 plays used this press would have opened the popup again; with the count back at 0 it
    // sends the request.
    EXPECT_TRUE(awaitRequests("autostart_play.do"));
}

// One gem short of the price, and exactly the price.
INSTANTIATE_TEST_SUITE_P(Gems, StageAutoPlayCastleResetTest, ::testing::Values(4, 5));

// Gems and the free reset vary apart from each other, because each of the two buttons must depend
// on its own condition alone.
struct DailyCase {
    const char* name;
    int gems;
    bool freeResetLeft;
};

void PrintTo(const DailyCase& c, std::ostream* out) {
    *out << c.name;
}

class StageAutoPlayDailyTest : public StageAutoPlayTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(StageAutoPlayDailyTest, TheDaysResetCostsTenGemsOrTheDaysFreeVideo) {
    const DailyCase& c = GetParam();
    Account().Gem = c.gems;
    Account().CanFreeResetAutoPlay = c.freeResetLeft ? 1 : 0;
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTotalResetButton()->isEnabled(), c.gems >= 10);
    EXPECT_EQ(popup->GetFreeResetButton()->isEnabled(), c.freeResetLeft);
    tap(popup->GetTotalResetButton());
    if (c.gems < 10) {
        frames(3);
        EXPECT_EQ(server.requestCount("reset_totalautoplaycount.do"), 0u);
        EXPECT_EQ(autoPlayPopup(), popup);
        return;
    }
    ASSERT_TRUE(awaitRequests("reset_totalautoplaycount.do"));
    EXPECT_TRUE(requestsOf("reset_totalautoplaycount.do")[0].enciphered);
    EXPECT_EQ(Account().TotalAutoPlayCount, 0);
    // Again the server's balance: the cases that get here start with 10 and 30 gems, and both must
    // end at 23.
    EXPECT_EQ(Account().Gem, 23);
    // A reset paid with gems leaves the day's free one as it was.
    EXPECT_EQ(Account().CanFreeResetAutoPlay, c.freeResetLeft ? 1 : 0);
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
    EXPECT_EQ(map->m_pGemLabel->getString(), "23");
}

// 10 gems are exactly the price and 9 are one short. The other two cases repeat both outcomes with
// the free reset already used, so the gem button has to work without it.
INSTANTIATE_TEST_SUITE_P(Accounts, StageAutoPlayDailyTest,
                         ::testing::Values(DailyCase{"Enough", 10, true}, DailyCase{"Short", 9, true},
                                           DailyCase{"FreeResetUsedEnough", 30, false},
                                           DailyCase{"FreeResetUsedShort", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageAutoPlayTest, AWatchedVideoResetsTheDayForFree) {
    // Without gems the paid reset is out of reach, so the reset below can come from the video
    // alone.
    Account().Gem = 0;
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    // The code joins the event and its result in one number. The text "apv" is the mark of a
    // watched video; the next test sends the same code without it.
    platformAnswers(ePLAT_EVENT_TAPJOY | PlatformCode::kResultSuccess, "apv");
    tap(popup->GetFreeResetButton());
    const auto shown = java->callsOf(kPlatformClass, "ShowTapjoy");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.at(0).intValue(), AutoPlayPopup::kVideoKind);
    // Has to be checked before the wait below, during which the platform's reply takes effect and
    // the music resumes.
    EXPECT_TRUE(musicPaused()) << "the video plays without the game's sound";
    ASSERT_TRUE(awaitRequests("reset_freeautoplaycount.do"));
    EXPECT_FALSE(musicPaused());
    EXPECT_TRUE(requestsOf("reset_freeautoplaycount.do")[0].enciphered);
    EXPECT_EQ(Account().TotalAutoPlayCount, 0);
    EXPECT_EQ(Account().CanFreeResetAutoPlay, 0);
    EXPECT_EQ(Account().Gem, 0);
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
}

TEST_F(StageAutoPlayTest, AVideoFinishedWithoutItsMarkResetsNothing) {
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    // A success code is not enough by itself: with a text other than "apv" the free reset is
    // neither asked for nor used up.
    platformAnswers(ePLAT_EVENT_TAPJOY | PlatformCode::kResultSuccess, "closed");
    tap(popup->GetFreeResetButton());
    // There is no request to wait for, so frames are run and open work is settled before its
    // absence is checked.
    frames(4);
    settle();
    EXPECT_FALSE(musicPaused());
    EXPECT_EQ(server.requestCount("reset_freeautoplaycount.do"), 0u);
    EXPECT_EQ(autoPlayPopup(), popup);
    EXPECT_EQ(Account().CanFreeResetAutoPlay, 1);
}

TEST_F(StageAutoPlayTest, AFailedVideoAsksAndItsYesStillTakesTheFreeReset) {
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    // After a failure the player is asked by a message, and its button sends the same free reset
    // request as a watched video does.
    platformAnswers(ePLAT_EVENT_TAPJOY | PlatformCode::kResultFailure, "");
    tap(popup->GetFreeResetButton());
    frames(3);
    EXPECT_FALSE(musicPaused());
    // The message hangs on the auto-play popup and not on the page, so it is the popup's menu that
    // goes off.
    MessagePopup* message = messageOn(popup, 40030009);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(popup->GetButtonMenu()->isEnabled()) << "the message is modal over the popup";
    seconds(kPopInSeconds);
    tap(message->GetButtonMenu()->getChildByTag(kTagPopupStandardButton));
    ASSERT_TRUE(awaitRequests("reset_freeautoplaycount.do"));
    EXPECT_EQ(Account().CanFreeResetAutoPlay, 0);
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
}

TEST_F(StageAutoPlayTest, WhileAResetIsOutThePopupCannotBeClosedOrPressed) {
    // Keeps the popup busy until the answer is released, so that each way of closing or pressing
    // it can be tried in between.
    server.holdAnswers("reset_totalautoplaycount.do");
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    tap(popup->GetTotalResetButton());
    ASSERT_TRUE(server.waitForRequests("reset_totalautoplaycount.do", 1));
    EXPECT_TRUE(popup->IsBusy());
    EXPECT_FALSE(popup->GetTotalResetButton()->isEnabled());
    EXPECT_FALSE(popup->GetFreeResetButton()->isEnabled());
    tap(popup->GetButtonMenu()->getChildByTag(kTagPopupCloseButton));
    backKey();
    EXPECT_EQ(autoPlayPopup(), popup);
    EXPECT_TRUE(page()->IsShown()) << "the back key leaves the page under a busy popup";
    // Called directly because a tap on the disabled button would not get this far: the callback
    // itself must refuse while a reset is out, and no video may start.
    popup->menuFreeResetCallback(nullptr);
    EXPECT_TRUE(java->callsOf(kPlatformClass, "ShowTapjoy").empty());

    server.releaseHeld();
    settle();
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_EQ(Account().TotalAutoPlayCount, 0);
}

// The mode picks both the limit that is filled and the button that is pressed, so the operation
// must be the request of that same button: 1 goes with the castle's reset and 2 with the day's.
struct ResetFaultCase {
    const char* name;
    int mode;
    const char* operation;
    Fault fault;
};

void PrintTo(const ResetFaultCase& c, std::ostream* out) {
    *out << c.name;
}

class StageAutoPlayResetFaultTest : public StageAutoPlayTest,
                                    public ::testing::WithParamInterface<ResetFaultCase> {};

TEST_P(StageAutoPlayResetFaultTest, AFailedResetKeepsTheAccountAndThePopupOpenWithItsButtonsBack) {
    const ResetFaultCase& c = GetParam();
    Inject(server, c.operation, c.fault);
    AutoPlayPopup* popup = openAutoPlay(c.mode);
    ASSERT_NE(popup, nullptr);
    tap(c.mode == AutoPlayPopup::kCastleReset ? popup->GetStageResetButton() : popup->GetTotalResetButton());
    ASSERT_TRUE(awaitRequests(c.operation));
    frames(2);
    EXPECT_EQ(Account().Gem, 30);
    // The count that openAutoPlay filled must still be full and the other untouched: 10 and 1 for
    // the day's reset, 4 and 3 for the castle's.
    EXPECT_EQ(Account().TotalAutoPlayCount, c.mode == AutoPlayPopup::kDailyReset ? 10 : 4);
    EXPECT_EQ(castleAutoPlays(), c.mode == AutoPlayPopup::kCastleReset ? 3 : 1);
    ASSERT_EQ(autoPlayPopup(), popup);
    EXPECT_FALSE(popup->IsBusy());
    eng::MenuItem* pressed =
        c.mode == AutoPlayPopup::kCastleReset ? popup->GetStageResetButton() : popup->GetTotalResetButton();
    EXPECT_TRUE(pressed->isEnabled()) << "30 gems pay for either reset";
    // The exit and restart messages stand on the map, while the message for an error code stands
    // on the popup and is followed further below.
    if (c.fault != Fault::ErrorCode) {
        EXPECT_NE(map->getChildByTag(PopupOf(c.fault)), nullptr);
        return;
    }
    auto* message = dynamic_cast<MessagePopup*>(popup->getChildByTag(kTagMessagePopup));
    ASSERT_NE(message, nullptr) << "the message stands over the popup";
    EXPECT_FALSE(popup->GetButtonMenu()->isEnabled());
    seconds(kPopInSeconds);
    tap(message->GetButtonMenu()->getChildByTag(kTagPopupStandardButton));
    // Closing the message hands the menu back to the popup, which can then be closed in turn to
    // free the page.
    EXPECT_TRUE(popup->GetButtonMenu()->isEnabled());
    tap(popup->GetButtonMenu()->getChildByTag(kTagPopupCloseButton));
    EXPECT_EQ(autoPlayPopup(), nullptr);
    EXPECT_TRUE(pageMenuOn());
}

// Both resets meet each of the three faults, as the two send different requests and have buttons
// of their own.
INSTANTIATE_TEST_SUITE_P(
    Faults, StageAutoPlayResetFaultTest,
    ::testing::Values(
        ResetFaultCase{"CastleErrorCode", 1, "reset_stageautoplaycount.do", Fault::ErrorCode},
        ResetFaultCase{"CastleMalformed", 1, "reset_stageautoplaycount.do", Fault::Malformed},
        ResetFaultCase{"CastleFailedTransfer", 1, "reset_stageautoplaycount.do", Fault::FailedTransfer},
        ResetFaultCase{"DayErrorCode", 2, "reset_totalautoplaycount.do", Fault::ErrorCode},
        ResetFaultCase{"DayMalformed", 2, "reset_totalautoplaycount.do", Fault::Malformed},
        ResetFaultCase{"DayFailedTransfer", 2, "reset_totalautoplaycount.do", Fault::FailedTransfer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageAutoPlayTest, AFailedFreeResetKeepsTheDaysFreeReset) {
    server.answerErrorCode("reset_freeautoplaycount.do", 100);
    AutoPlayPopup* popup = openAutoPlay(AutoPlayPopup::kDailyReset);
    ASSERT_NE(popup, nullptr);
    platformAnswers(ePLAT_EVENT_TAPJOY | PlatformCode::kResultSuccess, "apv");
    tap(popup->GetFreeResetButton());
    ASSERT_TRUE(awaitRequests("reset_freeautoplaycount.do"));
    // The free reset is used up by a good answer and not by the video or the press, so after an
    // error it can be tried again.
    EXPECT_EQ(Account().CanFreeResetAutoPlay, 1);
    EXPECT_EQ(Account().TotalAutoPlayCount, 10);
    ASSERT_EQ(autoPlayPopup(), popup);
    EXPECT_TRUE(popup->GetFreeResetButton()->isEnabled());
    EXPECT_NE(popup->getChildByTag(kTagMessagePopup), nullptr);
}

} // namespace
} // namespace stage_map_test
