/*
 * Checks how the scenes are built and the main steps that lead from one to the next. The builder
 * tests look at a scene without running it, while the others run one, call its callbacks directly
 * and then read the account, the game data or the running layer. Account and game data change
 * within the callback itself, but a scene change shows up after further frames, so those tests
 * step frames before asking which layer runs. Platform answers and server replies are passed in by
 * hand, without a server.
 */
#include "FinishedReply.h"
#include "SceneTestSupport.h"

#include "app/EmptyScene.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/RefPtr.h"
#include "battle/PlayScene.h"
#include "popups/cards_shop/XManTrainingPopup.h"
#include "popups/social/RankingPopup.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"
#include "scenes/TitleScene.h"

namespace {

// The kind and tag expected of a builder's layer. A tag alone doesn't identify a scene: the stage
// map and the extreme selection both carry 1005 and differ by kind, 2 against 6.
struct SceneCase {
    const char* name;
    eng::Scene* (*build)();
    int kind;
    int tag;
};

class SceneBuildersTest : public SceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneBuildersTest, HoldOneLayerOfTheirKindAndTag) {
    eng::Scene* scene = GetParam().build();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<BaseScene*>(scene->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->SceneKind, GetParam().kind);
    EXPECT_EQ(layer->getTag(), GetParam().tag);
    // Compares two truth values, so it works both ways: kind 4 must have no main menu, and every
    // other kind in the table must have one.
    EXPECT_EQ(layer->m_pMainMenu != nullptr, GetParam().kind != 4) << "every scene but the battle sets one";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneBuildersTest,
                         ::testing::Values(SceneCase{"Title", &TitleScene::scene, 0, 1001},
                                           SceneCase{"Intro", &IntroScene::scene, -1, eng::Node::kInvalidTag},
                                           SceneCase{"Lobby", &PubScene::scene, 1, 1003},
                                           SceneCase{"StageMap", &NewStageSelectScene::scene, 2, 1005},
                                           SceneCase{"Ready", &ReadyScene::scene, 3, eng::Node::kInvalidTag},
                                           SceneCase{"Loading", &LoadingScene::scene, -1, 1002},
                                           SceneCase{"Battle", &PlayScene::scene, 4, 1006},
                                           SceneCase{"Result", &ResultScene::scene, 5, 1007},
                                           SceneCase{"Extreme", &ExtremeSelectScene::scene, 6, 1005}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

class SkeletonsTest : public SceneTest {
protected:
    // Looks at the first child of the running scene. The result is null without a running scene,
    // without children or when the layer has another type, so a null also serves to show that a
    // scene has been left.
    template <class T> T* runningLayer() {
        eng::Scene* running = director().getRunningScene();
        return running && running->getChildrenCount() ? dynamic_cast<T*>(running->getChildren()[0]) : nullptr;
    }
};

TEST_F(SkeletonsTest, LoadingEntersTheBattleAfterFiveAndAHalfSeconds) {
    director().runWithScene(LoadingScene::scene());
    // The two waits enclose the change: at 5.25 seconds loading must still run, and at 5.75 the
    // battle must have been requested. The two frames after that let it start.
    seconds(5.25);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    seconds(0.5);
    frames(2);
    PlayScene* battle = runningLayer<PlayScene>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getTag(), 1006);
}

TEST_F(SkeletonsTest, IntroIgnoresItsExitAndRestartMessages) {
    IntroScene* intro = run(IntroScene::create());
    for (int tag : {kTagExitMessage, kTagRestartMessage}) {
        MessagePopup* popup = BaseScene::ShowMessagePopup(40010001);
        // The tag tells the parent which message was answered, so it is set before the popup
        // closes. The popup is also given its parent and added by hand here, as ShowMessagePopup
        // is called without a scene.
        popup->setTag(tag);
        popup->SetParentType(intro, POPUP_PARENT_SCENE);
        intro->addChild(popup, kPopupZOrder);
        popup->ClosePopupWithYES(popup);
    }
    frames(2);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(runningLayer<IntroScene>(), intro);
}

TEST_F(SkeletonsTest, TrainingStartNeedsAChosenXMan) {
    run(PubScene::create(), kSceneLayerPub);
    // This popup is never added to a parent, so the reference held here keeps it alive while the
    // frames below run.
    const eng::RefPtr<XManTrainingPopup> popup(XManTrainingPopup::create(eng::Size()));
    ASSERT_NE(popup.get(), nullptr);
    // The offer opens with its first card chosen; with none chosen the start does nothing.
    popup->m_nSelectedXmanIndex = 0;
    popup->menuStartCallback(nullptr);
    frames(2);
    EXPECT_NE(runningLayer<PubScene>(), nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, kStageKind_None);

    // With a card chosen, the start writes the card and the stage choice at once, before any
    // frame; the loading scene follows in the frames after.
    popup->m_nSelectedXmanIndex = 72000301;
    popup->menuStartCallback(nullptr);
    EXPECT_EQ(account().XManTrainingIdx, 72000301);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, 101);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 1);
    frames(2);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
}

TEST_F(SkeletonsTest, LobbyOffersTrainingRightAfterATrainingBattle) {
    // Set before the lobby is built, since the lobby reads it while starting and must have its
    // offer open after one frame.
    account().XManTrainingResult = 1;
    director().runWithScene(PubScene::scene());
    frames(1);
    PubScene* lobby = runningLayer<PubScene>();
    ASSERT_NE(lobby, nullptr);
    XManTrainingPopup* offer = nullptr;
    for (eng::Node* child : lobby->getChildren()) {
        // Keeps the first match: once an offer is found, later children no longer replace it.
        offer = offer ? offer : dynamic_cast<XManTrainingPopup*>(child);
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getZOrder(), kPopupZOrder);
    EXPECT_FALSE(lobby->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(lobby->m_nChildPopupCount, 1);
}

struct UserInfoCase {
    const char* data;
    int loginType;
    std::int64_t accountIdx;
};

class TitleUserInfoTest : public SceneTest, public ::testing::WithParamInterface<UserInfoCase> {};

// The account starts at -1 and 5, so an answer that is refused can be told from one that was
// stored. Type and id are taken together or not at all: with Type 1 and the id "12ab", the type
// stays -1 too.
TEST_P(TitleUserInfoTest, MapsThePlatformTypeAndKeepsTheId) {
    account().LoginType = -1;
    account().PlatformAccountIdx = 5;
    TitleScene* title = run(TitleScene::create(), kSceneLayerTitle);
    title->EventCallback(ePLAT_EVENT_USER_INFO | 1, GetParam().data);
    EXPECT_EQ(account().LoginType, GetParam().loginType);
    EXPECT_EQ(account().PlatformAccountIdx, GetParam().accountIdx);
}

// Types 2 and 5 both become 2, types 3 and 6 both become 3, and 4 becomes 1. The first id needs
// more than 32 bits, while the one with twenty digits doesn't fit in 64 and is refused.
INSTANTIATE_TEST_SUITE_P(Answers, TitleUserInfoTest,
                         ::testing::Values(UserInfoCase{R"({"Type":0,"ID":"123456789012"})", 0, 123456789012},
                                           UserInfoCase{R"({"Type":4,"ID":"7"})", 1, 7},
                                           UserInfoCase{R"({"Type":2,"ID":"8"})", 2, 8},
                                           UserInfoCase{R"({"Type":5,"ID":"9"})", 2, 9},
                                           UserInfoCase{R"({"Type":6,"ID":"10"})", 3, 10},
                                           UserInfoCase{R"({"Type":3,"ID":"11"})", 3, 11},
                                           // Unreadable answers change nothing.
                                           UserInfoCase{"not json", -1, 5},
                                           UserInfoCase{R"({"Type":1,"ID":"12ab"})", -1, 5},
                                           UserInfoCase{R"({"Type":1,"ID":"99999999999999999999"})", -1, 5},
                                           UserInfoCase{R"({"Type":1})", -1, 5}));

TEST_F(SkeletonsTest, TitleSavesTheClientConfigurationWithTheUserInformation) {
    GGGameData::sharedGameData()->LoadClientConfigFile();
    // Removed after the load, so that a file found at the end must have been saved since then.
    eng::FileUtils::getInstance().removeFile(writable.file("ClientConfig.txt"));
    TitleScene* title = run(TitleScene::create(), kSceneLayerTitle);
    EXPECT_EQ(javaCallsOf("Initialize"), 1);
    title->EventCallback(ePLAT_EVENT_USER_INFO | 1, R"({"Type":2,"ID":"42"})");
    EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(writable.file("ClientConfig.txt")));
}

TEST_F(SkeletonsTest, TitleAsksForTheUserInformationAfterASuccessfulLogin) {
    TitleScene* title = run(TitleScene::create(), kSceneLayerTitle);
    // The low bits of the event carry the outcome: 1 is success, and with 2 the title must not ask
    // for the user information.
    title->EventCallback(ePLAT_EVENT_LOGIN | 2, "");
    EXPECT_EQ(javaCallsOf("GetUserInfo"), 0);
    title->EventCallback(ePLAT_EVENT_LOGIN | 1, "");
    EXPECT_EQ(javaCallsOf("GetUserInfo"), 1);
}

TEST_F(SkeletonsTest, OwnRankReplyKeepsTheRankAndLeavesTheAccountsRankingScore) {
    ProbeScene* lobby = run(ProbeScene::make(1));
    account().MyRankScore = 4000;
    RankingPopup* ranking = RankingPopup::create();
    ranking->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(ranking, kPopupZOrder);
    // ErrorCode 1 marks a good reply. Its rank, 321, goes to the account, while its score, 98765,
    // stays in the popup's own record and must not replace the account's 4000.
    ranking->Response_MyRank(nullptr,
                             testing_support::FinishedReply(
                                 R"({"ErrorCode":1,"MyGlobalRank":321,"MyRankInfo":{"TotalScore":98765}})"));
    EXPECT_EQ(account().MyGlobalRank, 321);
    EXPECT_EQ(ranking->GetMyRecord().TotalScore, 98765);
    EXPECT_EQ(account().MyRankScore, 4000) << "the ranking score comes from the account and result replies";

    ranking->Response_MyRank(nullptr, testing_support::FinishedReply(R"({"ErrorCode":100})"));
    EXPECT_EQ(account().MyGlobalRank, 321) << "an error leaves the account";
    // The error message is attached to the ranking popup itself, not to the lobby beneath it.
    EXPECT_NE(ranking->getChildByTag(kTagMessagePopup), nullptr);
}

} // namespace
