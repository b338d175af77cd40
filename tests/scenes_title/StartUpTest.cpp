/*
 * Runs the title's start-up against scripted game and patch servers, from the URL document to the
 * touch that opens the lobby or the intro. The steps form a chain: URL information, version check,
 * patch, data loading, platform login, server login and account data, each needing the one before
 * it. The tests break or delay one link, then check which popup appears, which requests went out
 * and that the account kept its values. Request counts and the simulated clock are the main
 * evidence, so faults and held answers have to be set up before the step they concern.
 */
#include "TitleTest.h"

#include "app/BasePopup.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "net/GGPatchManager.h"
#include "net/HttpClient.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/PlatformTypes.h"
#include "resources/LabelTTF.h"
#include "scenes/IntroScene.h"
#include "scenes/PubScene.h"

#include <fstream>
#include <sstream>

using testing_support::PatchServer;

namespace title_test {
namespace {

// Gives the file's bytes unchanged, and an empty string when the file cannot be opened, so
// comparing with an empty text also tells whether the file was written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole chain without a disturbance. The size assertions show that each request was sent
// exactly once and guard the [0] accesses that follow.
TEST_F(TitleTest, AnExistingAccountStartsUpToTouchToPlayAndTheLobby) {
    runReturningGuest();
    ASSERT_TRUE(untilReady()) << "stopped at " << (progressTexts().empty() ? "" : progressTexts().back());

    const auto urlInfo = requestsOf("URLInfo.json");
    const auto version = requestsOf("check_newversion.do");
    const auto login = requestsOf("login_kav.do");
    const auto userInfo = requestsOf("get_userinfo.do");
    ASSERT_EQ(urlInfo.size(), 1u);
    ASSERT_EQ(version.size(), 1u);
    ASSERT_EQ(login.size(), 1u);
    ASSERT_EQ(userInfo.size(), 1u);
    // The version request goes out in the clear because its reply is what supplies the key; the
    // requests after it are enciphered.
    EXPECT_FALSE(version[0].enciphered);
    EXPECT_EQ(version[0].fields.at("type"), "1");
    EXPECT_EQ(version[0].fields.at("version"), "20170316");
    EXPECT_TRUE(login[0].enciphered) << "with the key the version check handed out";
    EXPECT_EQ(login[0].fields.at("logintype"), "0");
    EXPECT_EQ(login[0].fields.at("kavidx"), kAccountIndex);
    EXPECT_TRUE(userInfo[0].enciphered);
    // These three values come from the login reply, so the account request shows that the title
    // carried them over.
    EXPECT_EQ(userInfo[0].fields.at("uidx"), "40213");
    EXPECT_EQ(userInfo[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(userInfo[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(javaCallsOf("Login"), 1u);
    EXPECT_EQ(java->callsOf(kPlatformClass, "InitTarvolt").at(0).args.at(0).text(), "0");

    // The patch, the data and the account as the player meets them.
    EXPECT_TRUE(showedProgress("Update Success!! (1/1)"));
    EXPECT_TRUE(showedProgress("Loading Data Completed."));
    EXPECT_NE(ReadFile(writableFile("Resources/Data/PatchNote.txt")), "");
    EXPECT_TRUE(showsText(title.get(), "Touch to Play!!!"));
    EXPECT_FALSE(title->GetProgressLabel()->isVisible());
    EXPECT_FALSE(title->GetGuestButton()->isVisible());
    EXPECT_TRUE(title->GetStartItem()->isEnabled());
    EXPECT_EQ(account().CryptoKey, 37);
    EXPECT_STREQ(account().NickName, "Tester");
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(title->GetNextScene(), TitleScene::kNextLobby);
    EXPECT_NE(ReadFile(writableFile("ClientConfig.txt")).find("\"LoginType\":0,"), std::string::npos);

    tap(title->GetStartItem());
    EXPECT_FALSE(title->GetStartItem()->isEnabled()) << "a second touch must not build the lobby again";
    ASSERT_TRUE(framesUntil([this] { return runningLayer<PubScene>() != nullptr; }));
}

// The first castle without a star: the touch leads to the intro, on the first castle of the campaign.
TEST_F(TitleTest, AnAccountWithoutAStarOnTheFirstCastleGoesToTheIntro) {
    // A copy of the server's records, so the changed star has to be written back before the title
    // asks for the account.
    Json::Value records = server.state("StageInfo");
    records[0]["Star"] = 0;
    server.setState("StageInfo", records);
    runReturningGuest();
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(title->GetNextScene(), TitleScene::kNextIntro);
    // The stage is already selected when the title becomes ready, before the touch.
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, 2);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 1);

    tap(title->GetStartItem());
    EXPECT_TRUE(framesUntil([this] { return runningLayer<IntroScene>() != nullptr; }));
}

// The title waits for the patch until nine half-second ticks have passed and the version is confirmed.
TEST_F(TitleTest, PatchingStartsAtTheNinthTickOrAtTheTickAfterALateVersionReply) {
    const std::string versionFile = PatchServer::VersionPath("Data");
    runReturningGuest();
    ASSERT_TRUE(untilRequested("check_newversion.do"));
    // Ticks fall every 0.5 s, so the ninth is at 4.5 s. The wait covers what is left up to 4.25 s,
    // between the eighth tick and the ninth; the next 0.5 s ends at 4.75 s, after the ninth but
    // before the tenth, so one request is expected.
    seconds(4.25 - elapsed());
    EXPECT_EQ(patches.requestCount(versionFile), 0u) << "a version answered early waits for the ninth tick";
    seconds(0.5);
    EXPECT_EQ(patches.requestCount(versionFile), 1u);
}

TEST_F(TitleTest, AVersionAnsweredLateStartsPatchingAtTheNextTick) {
    const std::string versionFile = PatchServer::VersionPath("Data");
    server.holdAnswers("check_newversion.do");
    runReturningGuest();
    ASSERT_TRUE(framesUntil([this] { return server.requestCount("check_newversion.do") == 1; }));
    // Well past the ninth tick at 4.5 s, so the missing version is the one thing still holding the
    // patch back.
    seconds(6);
    EXPECT_EQ(patches.requestCount(versionFile), 0u);

    server.releaseHeld();
    settle();
    const double answered = elapsed();
    ASSERT_TRUE(framesUntil([&] { return patches.requestCount(versionFile) == 1; }));
    // One tick of 0.5 s at the longest, with 0.05 s to spare for the length of a frame.
    EXPECT_LE(elapsed() - answered, 0.55);
    EXPECT_TRUE(untilReady());
}

struct ExitCase {
    const char* name;
    // A plain function pointer, which the captureless lambdas of the table convert to; it is
    // applied to the server before the title runs.
    void (*fault)(testing_support::GameServer& server);
    const char* text;
    // False where the URL document itself is unusable, because the version check needs the address
    // that document supplies.
    bool versionSent;
};

// The first four rows spoil the URL document in different ways and share one text. The last lets
// it through and fails the version check, so its request is counted once.
const ExitCase kExitCases[] = {
    {"UnreachableUrlDocument", [](testing_support::GameServer& s) { s.failWithStatus("URLInfo.json", 500); },
     "Can't Connect To PatchServer", false},
    {"UrlDocumentNotJson", [](testing_support::GameServer& s) { s.answerMalformed("URLInfo.json"); },
     "Can't Connect To PatchServer", false},
    {"EmptyGameServerAddress", [](testing_support::GameServer& s) { s.setState("baseUrl", ""); },
     "Can't Connect To PatchServer", false},
    {"GameServerAddressNotOnTheWeb",
     [](testing_support::GameServer& s) { s.setState("baseUrl", "file:///etc/castle/"); },
     "Can't Connect To PatchServer", false},
    {"NoVersionReply", [](testing_support::GameServer& s) { s.failWithStatus("check_newversion.do", 503); },
     "Notice", true},
};

class TitleExitTest : public TitleTest, public ::testing::WithParamInterface<ExitCase> {};

// What cannot go on ends in the exit message, whose button ends the app.
TEST_P(TitleExitTest, OpensTheExitMessage) {
    const ExitCase& c = GetParam();
    c.fault(server);
    runTitle();
    ASSERT_TRUE(framesUntil([this] { return popupTagged(kTagExitMessage) != nullptr; }));
    EXPECT_TRUE(showsText(popupTagged(kTagExitMessage), c.text));
    EXPECT_EQ(requestsOf("check_newversion.do").size(), c.versionSent ? 1u : 0u);
    // Six seconds take the clock past the ninth tick, when a title that was still going could have
    // begun to patch.
    seconds(6);
    EXPECT_EQ(patches.requestCount(PatchServer::VersionPath("Data")), 0u);

    tap(buttonOf(popupTagged(kTagExitMessage)));
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(javaCallsOf("Destroy"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, TitleExitTest, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// A failed patch download: the text, one popup however often it fails, and the reconnect by its button.
// The version file of the package fails, so the first patch attempt opens the patch-failure popup.
class PatchFailureTest : public TitleTest {
protected:
    // The fault is placed before the title runs, so that the very first download meets it. Returns
    // false if the popup does not appear in time.
    bool untilPatchFailure() {
        patches.failWithStatus(versionFile, 503);
        runReturningGuest();
        return framesUntil([this] { return popupTagged(TitleScene::kTagPatchFailure) != nullptr; });
    }

    const std::string versionFile = PatchServer::VersionPath("Data");
};

TEST_F(PatchFailureTest, OffersOneReconnectPopup) {
    ASSERT_TRUE(untilPatchFailure());
    EXPECT_EQ(title->GetProgressLabel()->getString(), "Patch error..code: 1");
    EXPECT_EQ(title->m_nChildPopupCount, 1);

    // Forces a second failing attempt while the popup is open. The file has now been asked for
    // twice, yet the title must still count a single popup.
    GGPatchManager::sharedPatchManager()->DoPatch(true);
    frames(3);
    EXPECT_EQ(patches.requestCount(versionFile), 2u);
    EXPECT_EQ(title->m_nChildPopupCount, 1) << "no second popup";

    // Cleared before the tap, so the third request, the one the reconnect makes, can succeed and
    // carry the start-up to its end.
    patches.clearFault(versionFile);
    tap(buttonOf(popupTagged(TitleScene::kTagPatchFailure)));
    EXPECT_EQ(popupTagged(TitleScene::kTagPatchFailure), nullptr);
    EXPECT_EQ(title->GetProgressLabel()->getString(), "Reconnecting..");
    // Read straight after the tap: the popup is gone and the text has changed, but the download
    // has not been asked for again.
    EXPECT_EQ(patches.requestCount(versionFile), 2u) << "the reconnect waits 0.3 s";
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(patches.requestCount(versionFile), 3u);
    EXPECT_EQ(title->m_nChildPopupCount, 0);
}

TEST_F(PatchFailureTest, ThePlatformsReconnectClosesItAndResumes) {
    ASSERT_TRUE(untilPatchFailure());

    patches.clearFault(versionFile);
    // The reconnect arrives from the platform with no tap on the popup, so the title itself has to
    // close it and restore its popup count.
    java->raise(0x0E000001, "");
    frames(2);
    EXPECT_EQ(popupTagged(TitleScene::kTagPatchFailure), nullptr);
    EXPECT_EQ(title->m_nChildPopupCount, 0);
    EXPECT_TRUE(showedProgress("Reconnecting.."));
    EXPECT_TRUE(untilReady());
}

TEST_F(TitleTest, AReconnectBeforeTheVersionIsConfirmedChangesNothing) {
    server.holdAnswers("check_newversion.do");
    runTitle();
    ASSERT_TRUE(framesUntil([this] { return server.requestCount("check_newversion.do") == 1; }));
    java->raise(0x0E000001, "");
    // Long enough for the ninth tick to pass, so a patch wrongly released by the reconnect would
    // have shown in the count.
    seconds(6);
    EXPECT_EQ(patches.requestCount(PatchServer::VersionPath("Data")), 0u);
    EXPECT_FALSE(showedProgress("Reconnecting.."));
    server.releaseHeld();
}

struct ReplyFaultCase {
    const char* name;
    const char* operation;
    // Picks the kind of bad reply: true for a body that is not JSON, false for a well-formed reply
    // carrying an error code.
    bool malformed;
    int popupTag;
};

// Each of the three operations appears twice. An error code leads to the message popup, which can
// be dismissed, and an unreadable reply leads to the exit message.
const ReplyFaultCase kReplyFaults[] = {
    {"VersionErrorCode", "check_newversion.do", false, kTagMessagePopup},
    {"VersionNotJson", "check_newversion.do", true, kTagExitMessage},
    {"LoginErrorCode", "login_kav.do", false, kTagMessagePopup},
    {"LoginNotJson", "login_kav.do", true, kTagExitMessage},
    {"AccountErrorCode", "get_userinfo.do", false, kTagMessagePopup},
    {"AccountNotJson", "get_userinfo.do", true, kTagExitMessage},
};

class TitleReplyFaultTest : public TitleTest, public ::testing::WithParamInterface<ReplyFaultCase> {};

// A refused or broken reply: the communicator's popup, the account and the saved settings as they were,
// the title stopped there and still answering the back key once the message is gone.
TEST_P(TitleReplyFaultTest, OpensTheCommunicatorsPopupAndChangesNothing) {
    const ReplyFaultCase& c = GetParam();
    if (c.malformed) {
        server.answerMalformed(c.operation);
    } else {
        server.answerErrorCode(c.operation, 100);
    }
    runReturningGuest();
    ASSERT_TRUE(framesUntil([&] { return popupTagged(c.popupTag) != nullptr; }));
    // Taken once the popup is up and compared six seconds later, so it catches a save made after
    // the bad reply, not the saves made on the way to it.
    const std::string settings = ReadFile(writableFile("ClientConfig.txt"));
    seconds(6);
    EXPECT_EQ(account().Gold, 0);
    EXPECT_EQ(account().XmanCardInfoMap.size(), 0u);
    EXPECT_EQ(ReadFile(writableFile("ClientConfig.txt")), settings);
    EXPECT_FALSE(title->GetTouchLabel()->isVisible());
    EXPECT_EQ(requestsOf(c.operation).size(), 1u) << "no retry";
    // The exit message is left alone here, since its button ends the app and there would be no
    // title left to answer the back key.
    if (c.popupTag == kTagMessagePopup) {
        tap(buttonOf(popupTagged(c.popupTag)));
        EXPECT_EQ(title->m_nChildPopupCount, 0);
        backKey();
        EXPECT_NE(popupTagged(kTagExitConfirm), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, TitleReplyFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const ::testing::TestParamInfo<ReplyFaultCase>& info) {
                             return info.param.name;
                         });

TEST_F(TitleTest, AnAccountReplyForAnotherUserStopsBeforeTouchToPlay) {
    server.holdAnswers("get_userinfo.do");
    runReturningGuest();
    ASSERT_TRUE(framesUntil([this] { return server.requestCount("get_userinfo.do") == 1; }));
    // Changed while the request is already out. The title logged in as 40213, so the reply now
    // names a different user; changed before the login, both replies would agree and nothing would
    // be refused.
    server.setState("UIDX", 40214);
    // Emptied so that the message searched for below can only come from the reply released next.
    eng::Log::clear();
    server.releaseHeld();
    settle();
    seconds(1);
    EXPECT_TRUE(eng::Log::contains("Error :: Not Match UIDX"));
    EXPECT_FALSE(title->GetTouchLabel()->isVisible());
    EXPECT_FALSE(title->GetStartItem()->isEnabled());
    EXPECT_EQ(account().Gold, 0);
}

// A nickname longer than the account's 32 bytes keeps whole characters only.
TEST_F(TitleTest, ALongNicknameIsCutOnACharacterBoundary) {
    std::string korean;
    for (int i = 0; i < 11; ++i) {
        korean += "\xea\xb0\x80"; // 11 three-byte characters: 33 bytes
    }
    server.setState("NickName", korean);
    runReturningGuest();
    ASSERT_TRUE(untilReady());
    // Ten whole characters take 30 bytes. The eleventh would need bytes 31 to 33, beyond the 32
    // available, so it is dropped entirely instead of leaving a broken UTF-8 sequence.
    EXPECT_EQ(std::string(account().NickName), korean.substr(0, 30));
}

// A reply that reaches the title after it was replaced takes no step of the start-up.
TEST_F(TitleTest, RepliesAfterTheTitleLeftAreDropped) {
    server.holdAnswers("login_kav.do");
    runReturningGuest();
    ASSERT_TRUE(framesUntil([this] { return server.requestCount("login_kav.do") == 1; }));
    // The title is replaced while its login request is still held, so the reply released below
    // finds another scene running.
    director().replaceScene(BaseScene::scene());
    frames(2);

    server.releaseHeld();
    settle();
    frames(2);
    // Zero in both fields means the reply was not even stored, and the missing account request
    // shows that the chain did not move on.
    EXPECT_EQ(account().UIDX, 0) << "the login reply was not taken";
    EXPECT_EQ(account().LoginKey, 0);
    EXPECT_EQ(server.requestCount("get_userinfo.do"), 0u);
    EXPECT_TRUE(eng::Log::contains("login_kav.do reply came after the title had left"));
}

// A return to the title (a new language, another sign-in) finds the bridge initialised, so the new title
// asks for the URL information while it is being built, before it is on stage. A reply that quick is still
// the title's: the start-up goes on to Touch to Play!!!.
TEST_F(TitleTest, ARestartsURLInformationAnsweredBeforeTheTitleIsOnStageIsTaken) {
    runReturningGuest();
    ASSERT_TRUE(untilReady());
    // Builds the second title without running it. The reference keeps the scene alive until the
    // director takes it over further down.
    eng::RefPtr<eng::Scene> restart(TitleScene::scene());
    // Waits for the reply to arrive, so the frame run next handles it while the first title is
    // still on stage.
    eng::HttpClient::getInstance().waitForTransfers();
    ASSERT_EQ(server.requestCount("URLInfo.json"), 2u) << "sent from the new title's init";
    frames(1);
    EXPECT_FALSE(eng::Log::contains("URLInfo.json reply came after the title had left"));

    director().replaceScene(restart.get());
    frames(1);
    // The fixture still holds the first title, so it is pointed at the new one before the helpers
    // are used again.
    title = runningLayer<TitleScene>();
    ASSERT_NE(title.get(), nullptr);
    EXPECT_TRUE(untilReady()) << "stopped at " << (progressTexts().empty() ? "" : progressTexts().back());
    // One request from each title, which shows that the second went through the login as well and
    // did not rest on the first one's result.
    EXPECT_EQ(server.requestCount("get_userinfo.do"), 2u);
}

} // namespace
} // namespace title_test
