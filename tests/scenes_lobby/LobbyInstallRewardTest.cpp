/*
 * Checks the reward for installing a promoted app, from the question to the platform to the gems
 * shown in a reveal. The lobby asks through Java whether the app is installed; a yes leads to one
 * server request, and its reply ends the offer, lights the mail badge and opens the reveal on the
 * lobby or on the open event list. The platform's answer is scripted before the lobby is entered,
 * and the server's reply can be replaced by another or by a fault. Throughout, the tests count
 * calls and requests, because asking or paying twice is the main thing to rule out.
 */
#include "LobbyTest.h"

#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "app/ScrollMenu.h"
#include "platform/FileUtils.h"
#include "platform/PlatformCode.h"
#include "popups/social/EventListPopup.h"
#include "resources/LabelTTF.h"
#include "scenes/XManCardSelectPopup.h"

#include <functional>

namespace {

using lobby_test::LobbyTest;

// One number carries both the kind of platform event and its result, so the same check has a
// success and a failure code.
constexpr int kInstalled = PlatformCode::Make(ePLAT_EVENT_CHECK_OTHER_APP, PlatformCode::kResultSuccess);
constexpr int kNotInstalled = PlatformCode::Make(ePLAT_EVENT_CHECK_OTHER_APP, PlatformCode::kResultFailure);
constexpr const char* kPromotedApp = "com.example.othergame";

class LobbyInstallRewardTest : public LobbyTest {
protected:
    // The lobby with its install check started, as the event list starts it after the store visit, and
    // the platform's answer to the check scripted.
    PubScene* enterWithInstallCheck(int answer) {
        // The gift box seen, so that a reward's badge shows.
        account().NewMailBadge = 0;
        // Scripted before the check can run, so that the lobby's first question already gets this
        // answer.
        java->raiseOnCall(lobby_test::kPlatformClass, "CheckOtherApp", answer, "", 1);
        PubScene* pub = enterLobby();
        // Turns the check on. Without it the lobby never asks, as a later test shows.
        pub->SetInstallCheck(true);
        return pub;
    }

    // The install offer is event type 14, the same number the event list uses as its banner's tag.
    bool offerRuns() const { return GGGameData::sharedGameData()->IsEventTypeOn(14); }

    static std::string Text(int id) { return GGGameData::sharedGameData()->GetStringData(id); }
};

TEST_F(LobbyInstallRewardTest, AnInstalledAppIsRewardedOnceIntoTheGiftBox) {
    // Kept to show later that the balance did not move.
    const int gems = account().Gem;
    PubScene* pub = enterWithInstallCheck(kInstalled);
    // The lobby asks on its own tick, not at the moment the check is turned on.
    seconds(1.0);
    const auto checks = java->callsOf(lobby_test::kPlatformClass, "CheckOtherApp");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].args.at(0).text(), kPromotedApp);

    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    const auto sent = requestsOf("event_installappreward.do");
    ASSERT_EQ(sent.size(), 1u);
    // The request has to be enciphered and carry the player's identity; the field values are the
    // fixture account's.
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");

    // The offer must end with the reward, or it could be claimed again.
    EXPECT_FALSE(offerRuns());
    // The fixture set it to 0, so the 1 comes from the reward.
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_TRUE(pub->getChildByTag(9)->isVisible()) << "the mail badge";
    EXPECT_EQ(account().Gem, gems) << "the gems wait in the gift box";
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[11]), 1);

    // The reveal shows the gems under the reward's title, on the lobby; a touch closes it.
    ASSERT_EQ(popups().size(), 1u);
    auto* reveal = dynamic_cast<XManCardSelectPopup*>(popups()[0]);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(reveal->getZOrder(), kPopupZOrder);
    EXPECT_FALSE(reveal->HasCards());
    EXPECT_TRUE(showsText(reveal, Text(40030002)));
    EXPECT_TRUE(reveal->GetAmountLabel()->isVisible());
    EXPECT_FALSE(menuOn());
    // The reveal ignores touches until its animation is through, so the test waits for it to
    // become closable.
    ASSERT_TRUE(framesUntil([reveal] { return reveal->IsClosable(); }));
    backKey();
    EXPECT_EQ(popups().size(), 1u) << "the back key neither closes the reveal nor opens another popup";
    tapAt(eng::Vec2(480, 320));
    EXPECT_TRUE(popups().empty());

    // Several ticks later the counts are still one: the check has switched itself off after the
    // reward.
    seconds(3.0);
    EXPECT_EQ(javaCallsOf("CheckOtherApp"), 1);
    EXPECT_EQ(server.requestCount("event_installappreward.do"), 1u);
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyInstallRewardTest, ARewardWithoutGemsStillOpensARevealThatCloses) {
    // A successful reply whose reward is worth nothing. There is no gem title to show then, but
    // the reveal must still open and close, or the menu would stay off.
    Json::Value reply;
    reply["ErrorCode"] = 1;
    reply["RewardType"] = 14;
    reply["RewardValue"] = 0;
    server.setReply("event_installappreward.do", reply);
    enterWithInstallCheck(kInstalled);
    seconds(1.0);
    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    ASSERT_EQ(popups().size(), 1u);
    auto* reveal = dynamic_cast<XManCardSelectPopup*>(popups()[0]);
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(showsText(reveal, Text(40030002)));
    ASSERT_TRUE(framesUntil([reveal] { return reveal->IsClosable(); }));
    tapAt(eng::Vec2(480, 320));
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyInstallRewardTest, WithTheEventListOpenTheRevealSitsOnTheList) {
    enterWithInstallCheck(kInstalled);
    // The list is opened before the answer is handled, so the reveal has to choose its parent
    // accordingly.
    tap(button("pub_button_event_n.png"));
    ASSERT_EQ(popups().size(), 1u);
    auto* events = dynamic_cast<EventListPopup*>(popups()[0]);
    ASSERT_NE(events, nullptr);
    // Looks the banner up afresh on each call, since the list is rebuilt and an old pointer would
    // be stale. The parent must be a ScrollMenu, because another item in the popup could have the
    // same tag.
    const auto banner = [events](int type) {
        return find<eng::MenuItem>(events, [type](eng::MenuItem* item) {
            return item->getTag() == type && dynamic_cast<ScrollMenu*>(item->getParent());
        });
    };
    ASSERT_NE(banner(14), nullptr);
    seconds(1.0);
    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    // popups() still holds just the list; the reveal is a child of the list, not of the lobby.
    ASSERT_EQ(popups().size(), 1u) << "nothing more on the lobby";
    EXPECT_EQ(banner(14), nullptr) << "the list is rebuilt without the rewarded offer";
    auto* reveal = find<XManCardSelectPopup>(events);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getParent(), events);
    EXPECT_EQ(reveal->GetParentType(), POPUP_PARENT_POPUP);
    EXPECT_EQ(reveal->getZOrder(), kPopupZOrder);
    EXPECT_TRUE(showsText(reveal, Text(40030002)));
    ASSERT_TRUE(framesUntil([reveal] { return reveal->IsClosable(); }));
    // The touch must close the reveal alone and leave the list beneath it open.
    tapAt(eng::Vec2(480, 320));
    EXPECT_EQ(find<XManCardSelectPopup>(events), nullptr);
    EXPECT_EQ(popups().size(), 1u) << "the list stays";
}

TEST_F(LobbyInstallRewardTest, AnAppNotYetInstalledIsAskedAboutOncePerReturnToTheGame) {
    PubScene* pub = enterWithInstallCheck(kNotInstalled);
    // Five ticks' worth of time and still one question: a no puts the check to rest.
    seconds(5.0);
    EXPECT_EQ(javaCallsOf("CheckOtherApp"), 1) << "not every second";
    EXPECT_EQ(server.requestCount("event_installappreward.do"), 0u);

    // Leaving the game and coming back is when the player may have installed the app, so it allows
    // one more question.
    pub->DidEnterBackground();
    pub->WillEnterForeground();
    seconds(3.0);
    EXPECT_EQ(javaCallsOf("CheckOtherApp"), 2);
    EXPECT_TRUE(offerRuns());
}

TEST_F(LobbyInstallRewardTest, WithoutAnInstallCheckTheLobbyNeverAsks) {
    enterLobby();
    seconds(3.0);
    EXPECT_EQ(javaCallsOf("CheckOtherApp"), 0);

    // An installed answer delivered by hand, with no check under way. It must not reach the
    // server.
    lobby()->EventCallback(kInstalled, "");
    settle();
    EXPECT_EQ(server.requestCount("event_installappreward.do"), 0u)
        << "an answer nobody waits for pays nothing";
}

// A way for the reward request to fail; popupTag is the tag of the message the lobby must then
// show.
struct FaultCase {
    const char* name;
    std::function<void(testing_support::GameServer&)> inject;
    int popupTag;
};

class LobbyInstallFaultTest : public LobbyInstallRewardTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LobbyInstallFaultTest, AFailedRewardShowsTheErrorDropsTheOfferAndChangesNothingElse) {
    // Set up before the lobby is entered, so the first and only request meets the fault.
    GetParam().inject(server);
    const int gems = account().Gem;
    const int gold = account().Gold;
    PubScene* pub = enterWithInstallCheck(kInstalled);
    seconds(1.0);
    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    eng::Node* error = pub->getChildByTag(GetParam().popupTag);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(offerRuns()) << "the offer goes";
    // The lobby was entered with the badge at 0, so this shows that no gift is announced.
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_EQ(account().Gem, gems);
    EXPECT_EQ(account().Gold, gold);
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[11]), 0);
    // A failed reward must not cause the account to be saved either.
    EXPECT_FALSE(eng::FileUtils::getInstance().isFileExist(writable.file("userdata.dat")));
    seconds(3.0);
    // The check does not start over after a failure, although the app is still installed.
    EXPECT_EQ(javaCallsOf("CheckOtherApp"), 1);
}

// Each fault has its own message: a refusal by error code gives the ordinary one, an unreadable
// reply the exit message and a failed transfer the restart message.
INSTANTIATE_TEST_SUITE_P(
    Faults, LobbyInstallFaultTest,
    ::testing::Values(
        FaultCase{"ErrorCode",
                  [](testing_support::GameServer& s) { s.answerErrorCode("event_installappreward.do", 100); },
                  kTagMessagePopup},
        FaultCase{"Malformed",
                  [](testing_support::GameServer& s) { s.answerMalformed("event_installappreward.do"); },
                  kTagExitMessage},
        FaultCase{"FailedTransfer",
                  [](testing_support::GameServer& s) { s.failWithStatus("event_installappreward.do", 500); },
                  kTagRestartMessage}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(LobbyInstallRewardTest, AfterARefusedRewardTheLobbyStaysUsable) {
    // Of the three faults this is the one the player can carry on from, so the message is answered
    // and the lobby used again.
    server.answerErrorCode("event_installappreward.do", 100);
    PubScene* pub = enterWithInstallCheck(kInstalled);
    seconds(1.0);
    ASSERT_TRUE(awaitRequests("event_installappreward.do"));
    auto* message = dynamic_cast<MessagePopup*>(pub->getChildByTag(kTagMessagePopup));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetStringId(), 40010001);
    EXPECT_FALSE(menuOn());
    // The message takes its tap only after its opening movement has ended.
    ASSERT_TRUE(untilAtRest(message));
    tap(message->GetButtonMenu()->getChildren().front());
    EXPECT_EQ(pub->getChildByTag(kTagMessagePopup), nullptr);
    EXPECT_TRUE(menuOn());
    // Opening the settings proves that the menu really reacts and is not merely marked as on.
    tap(item(10));
    EXPECT_EQ(popups().size(), 1u);
}

} // namespace
