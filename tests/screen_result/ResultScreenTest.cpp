/*
 * Prepares a signed-in account, writes a battle's outcome into the shared game data and runs the
 * result scene on it, then steps frames until replies or popups arrive. SetUp has to come first,
 * since it builds the account the scene reads and marks where the sign-in requests end. A test
 * then calls runResult, which sets the scene pointer the waiting and popup helpers depend on, and
 * usually awaitReady before playReveal.
 */
#include "ResultScreenTest.h"

#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "scenes/LevelUpPopup.h"
#include "scenes/XManCardSelectPopup.h"

#include <algorithm>

namespace result_test {

namespace {

constexpr int kFramesPerSecond = 64;
constexpr int kNewestCastle = 6;

} // namespace

void ResultScreenTest::SetUp() {
    ScreenTest::SetUp();
    // No reward of an earlier test waits for this one's result.
    GGGameData* data = GGGameData::sharedGameData();
    data->ClearRewardData();
    // A fatal assertion inside a helper only leaves that helper, so the macro is needed to stop
    // SetUp here as well.
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    data->AddStage(kNewestCastle);
    StageInfo* newest = data->GetStageInfoWithCastleNum(kNewestCastle);
    ASSERT_NE(newest, nullptr);
    newest->Star = 0;
    newest->HighScore = 0;
    newest->IsNew = 0;
    account().ExtreamStartWave = 10;
    // The player's nation and what the ready scene saved for the battle: skills and two Z-Uzi.
    account().SetNation("KOR");
    account().KangSkill = 1;
    account().YouSkill = 2;
    account().LeeSkill = 3;
    account().XmanSlotIndex[0] = 72000100;
    account().XmanSlotIndex[1] = 72000200;
    // Taken after the sign-in, so operations() can start at this index and list just what the test
    // itself caused.
    m_signInRequests = server.requests().size();
}

void ResultScreenTest::LeaveOutcome(const Outcome& outcome) {
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = outcome.kind;
    data->StageKey = outcome.key;
    data->m_BattleSuccess = outcome.won ? 1 : 0;
    data->m_ClimbHeight = outcome.climb;
    PlayInfo& play = data->m_PlayInfo;
    // The play record is shared between tests, so it is reset before the outcome's values go in;
    // otherwise kill counts not set below would carry over.
    play = PlayInfo();
    play.Score = outcome.score;
    play.ComboScore = outcome.comboScore;
    play.Gold = outcome.gold;
    play.MaxCombo = outcome.bestCombo;
    play.KillCount[0] = outcome.killsA;
    play.KillCount[6] = outcome.killsDragon;
    data->m_AccountInfo.AutoPlayResult = outcome.autoPlay ? 1 : 0;
}

ResultScene* ResultScreenTest::runResult(const Outcome& outcome) {
    LeaveOutcome(outcome);
    runScene(ResultScene::scene());
    scene = runningLayer<ResultScene>();
    return scene;
}

bool ResultScreenTest::awaitReady() {
    return framesUntil([this] { return scene && scene->IsReady(); });
}

bool ResultScreenTest::playUntil(const std::function<bool()>& done, double seconds) {
    // The limit is a number of frames, with fractions cut off: 30 seconds give 1920 frames, 2
    // seconds give 128.
    for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
        if (done()) {
            return true;
        }
        frames(1);
    }
    // The loop tests before it steps, so this last look catches a condition met by the final
    // frame.
    return done();
}

int ResultScreenTest::playReveal() {
    int closed = 0;
    // Stops at whichever comes first, a popup to close or the end, which counts only when no child
    // popup is left.
    const auto next = [this] {
        return popupOf<XManCardSelectPopup>() || popupOf<LevelUpPopup>() ||
               (scene->IsRevealOver() && scene->m_nChildPopupCount == 0);
    };
    while (playUntil(next)) {
        if (XManCardSelectPopup* reveal = popupOf<XManCardSelectPopup>()) {
            EXPECT_TRUE(playUntil([reveal] { return reveal->IsClosable(); })) << "the reveal never ends";
            tapAt(eng::Vec2(480, 320));
            ++closed;
        } else if (LevelUpPopup* levelUp = popupOf<LevelUpPopup>()) {
            // Its close button is pressed once the popup has grown in.
            seconds(0.3);
            tap(find<eng::MenuItemSprite>(levelUp));
        } else {
            // Neither popup is open, so the wait ended because the reveal is over.
            break;
        }
    }
    return closed;
}

std::vector<std::string> ResultScreenTest::operations() const {
    std::vector<std::string> names;
    const std::vector<testing_support::GameServer::Request> requests = server.requests();
    for (std::size_t i = m_signInRequests; i < requests.size(); ++i) {
        names.push_back(requests[i].operation);
    }
    return names;
}

std::vector<eng::JavaCall> ResultScreenTest::platformCalls(const std::string& method) const {
    return java->callsOf("com/Platform/PlatformManager", method);
}

} // namespace result_test
