/*
 * Presses the back key through the director's keypad dispatcher and checks who acts on it: an open
 * popup, the scene with its exit confirmation, or nobody. The confirmation pauses the director and
 * the audio, so the tests read that state together with the recorded audio and Java calls. They
 * also cover what a popup's tag causes when it closes, and how a move to the background pauses and
 * resumes the game. A scene hears the key only from its first update on, so the number of frames
 * run before a press matters.
 */
#include "SceneTestSupport.h"

#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "app/SceneLifecycle.h"
#include "base/RefPtr.h"
#include "input/KeypadDispatcher.h"
#include "popups/cards_shop/XManTrainingPopup.h"
#include "scenes/PubScene.h"
#include "scenes/TitleScene.h"

namespace {

using Op = eng::AudioEngine::Op;

class BackKeyTest : public SceneTest {
protected:
    // Goes through the dispatcher instead of calling a handler on the scene, so the order of
    // registration and the precedence of popups are tested too.
    void backKey() { director().getKeypadDispatcher().dispatchBackKey(); }

    // Looks at direct children only and returns the first whose dynamic type is T, or null. A
    // popup nested inside another popup is not found from the scene.
    template <class T> static T* findChild(eng::Node* parent) {
        for (eng::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                return typed;
            }
        }
        return nullptr;
    }

    // Null means the confirmation is not open. A child with this tag but of another type gives
    // null as well.
    MessagePopup* confirmation(BaseScene* scene) {
        return dynamic_cast<MessagePopup*>(scene->getChildByTag(kTagExitConfirm));
    }

    // A message popup attached to the scene the way every opener does it.
    MessagePopup* openMessage(BaseScene* scene) {
        MessagePopup* popup = BaseScene::ShowMessagePopup(40010001);
        popup->setPosition(480, 320);
        popup->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(popup, kPopupZOrder);
        return popup;
    }
};

// menuTouch has an effect only together with mainMenu, and opens is the one expected result from
// which the test derives its checks.
struct BackKeyCase {
    const char* name;
    int kind;
    bool mainMenu;
    bool menuTouch;
    bool opens;
};

class BackKeyTableTest : public BackKeyTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTableTest, OpensTheExitConfirmationOnlyWhenTheSceneMayLeave) {
    const BackKeyCase& c = GetParam();
    ProbeScene* scene = run(ProbeScene::make(c.kind, c.mainMenu));
    // The NoMainMenu case has menuTouch false too, so the test on mainMenu keeps it from reaching
    // through m_pMainMenu.
    if (c.mainMenu && !c.menuTouch) {
        scene->m_pMainMenu->setTouchEnabled(false);
    }
    backKey();
    MessagePopup* popup = confirmation(scene);
    EXPECT_EQ(popup != nullptr, c.opens);
    // Confirmation and pause go together: a paused director without a popup would leave the player
    // nothing to close, and a popup without the pause would let the game run on behind it.
    EXPECT_EQ(director().isPaused(), c.opens);
    EXPECT_EQ(audioCallsOf(Op::PauseMusic), c.opens ? 1 : 0);
    EXPECT_EQ(audioCallsOf(Op::PauseAllEffects), c.opens ? 1 : 0);
    if (popup) {
        EXPECT_EQ(popup->GetStringId(), 34010118);
        EXPECT_EQ(popup->getZOrder(), 65);
        EXPECT_EQ(scene->m_nChildPopupCount, 1);
        EXPECT_FALSE(popup->IsPopIn());
    }
}

// The first three cases meet the three conditions: a kind of 0 or more, a main menu, and touch
// enabled on it. The other three cases break one each: Intro has kind -1 with a working menu,
// NoMainMenu has no menu at all, and MainMenuTouchOff has a menu that takes no touches.
INSTANTIATE_TEST_SUITE_P(Situations, BackKeyTableTest,
                         ::testing::Values(BackKeyCase{"Lobby", 1, true, true, true},
                                           BackKeyCase{"Title", 0, true, true, true},
                                           BackKeyCase{"Battle", 4, true, true, true},
                                           BackKeyCase{"Intro", -1, true, true, false},
                                           BackKeyCase{"NoMainMenu", 2, false, false, false},
                                           BackKeyCase{"MainMenuTouchOff", 3, true, false, false}),
                         [](const ::testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

TEST_F(BackKeyTest, IsIgnoredWhileATutorialStepIsShown) {
    ProbeScene* scene = runWithTutorialShown();
    backKey();
    EXPECT_EQ(confirmation(scene), nullptr);
    EXPECT_FALSE(director().isPaused());
}

// Attaches the scene to a holder by hand, because run() already takes a scene through its first
// update. Traced: no key after runWithScene, still none after frame one, and the update in frame
// two enables the keypad so that the third press works.
TEST_F(BackKeyTest, IsIgnoredUntilTheFirstSceneUpdateTurnsTheKeyOn) {
    ProbeScene* scene = ProbeScene::make(1);
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(scene);
    director().runWithScene(holder);
    EXPECT_FALSE(scene->isKeypadEnabled());
    backKey();
    EXPECT_EQ(confirmation(scene), nullptr);
    frames(1); // only starts the update's timer
    backKey();
    EXPECT_EQ(confirmation(scene), nullptr);
    frames(1);
    backKey();
    EXPECT_NE(confirmation(scene), nullptr);
}

TEST_F(BackKeyTest, WithAPopupOpenOnlyThePopupCloses) {
    ProbeScene* scene = run(ProbeScene::make(1));
    // The reference keeps the popup alive after the scene has dropped it, so its result can still
    // be read below.
    const eng::RefPtr<MessagePopup> popup(openMessage(scene));
    frames(1);
    ASSERT_EQ(scene->m_nChildPopupCount, 1);

    backKey();
    EXPECT_EQ(scene->getChildByTag(kTagMessagePopup), nullptr) << "the popup closed";
    EXPECT_EQ(confirmation(scene), nullptr) << "the scene ignored the key";
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    // The back key closes the popup without giving an answer, unlike ClosePopupWithYES.
    EXPECT_EQ(popup->GetResult(), POPUP_RESULT_NONE);
    EXPECT_FALSE(director().isPaused());
}

// A lobby-type scene that opens a popup during its own init, and that popup one of its own: both
// hear the back key before the scene does (they register as the scene enters, the scene a frame later).
class StackOpeningScene : public ProbeScene {
public:
    static StackOpeningScene* make() {
        auto* layer = new StackOpeningScene();
        layer->SceneKind = 1;
        // AddMainMenu is not tried when init fails. Until both succeed the layer belongs to this
        // function, which deletes it and returns null; afterwards the autorelease pool takes over
        // that reference.
        if (!layer->init() || !layer->AddMainMenu()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    bool init() override {
        if (!BaseScene::init()) {
            return false;
        }
        // Opening the popups here, before the scene enters, is what makes them register for the
        // key ahead of the scene.
        lower = BaseScene::ShowMessagePopup(40010001);
        lower->setPosition(480, 320);
        lower->SetParentType(this, POPUP_PARENT_SCENE);
        addChild(lower.get(), kPopupZOrder);
        // This one is a child of the lower popup and not of the scene, which makes it the topmost
        // of the two.
        upper = BaseScene::ShowMessagePopup(40010002);
        upper->setPosition(480, 320);
        upper->SetParentType(lower.get(), POPUP_PARENT_POPUP);
        lower->addChild(upper.get(), kPopupZOrder);
        return true;
    }
    // Held by reference so that getParent can still be asked once the popups are closed; a null
    // parent is how the test sees the closing.
    eng::RefPtr<MessagePopup> lower;
    eng::RefPtr<MessagePopup> upper;
};

// Three presses must give three separate steps: upper closes, lower closes, confirmation opens. If
// a press were acted on by more than one listener, the first one could already close both popups
// or open the confirmation.
TEST_F(BackKeyTest, OnePressActsOnceOnTheTopmostPopupWhateverOrderTheyHeardItIn) {
    StackOpeningScene* scene = run(StackOpeningScene::make());
    ASSERT_NE(scene, nullptr);
    // By now the scene listens as well, so the first press has three possible takers.
    frames(1);

    backKey();
    EXPECT_EQ(scene->upper->getParent(), nullptr) << "the topmost popup closed";
    EXPECT_EQ(scene->lower->getParent(), scene) << "the one below stays";
    EXPECT_EQ(confirmation(scene), nullptr);

    backKey();
    EXPECT_EQ(scene->lower->getParent(), nullptr);
    EXPECT_EQ(confirmation(scene), nullptr) << "closing the last popup does not also open the confirmation";
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_FALSE(director().isPaused());

    backKey();
    EXPECT_NE(confirmation(scene), nullptr) << "with no popup open the scene takes the key";
}

TEST_F(BackKeyTest, TheLobbyAfterATrainingBattleClosesOnlyItsTrainingOffer) {
    // This value makes the lobby open the training popup by itself as it starts.
    account().XManTrainingResult = 1;
    director().runWithScene(PubScene::scene());
    // The lobby is started without run(), so it needs two frames: one starts the update's timer
    // and the next runs the first update, which turns the key on.
    frames(2);
    auto* lobby = dynamic_cast<PubScene*>(director().getRunningScene()->getChildren().at(0));
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(findChild<XManTrainingPopup>(lobby), nullptr);

    backKey();
    EXPECT_EQ(findChild<XManTrainingPopup>(lobby), nullptr);
    EXPECT_EQ(confirmation(lobby), nullptr);
    EXPECT_FALSE(director().isPaused());
}

// No frame runs between the first two presses, so the key has to work while the director is
// paused. Closing this way counts as staying: music and effects resume once, and the app is not
// ended.
TEST_F(BackKeyTest, ConfirmationClosedByTheBackKeyResumesEverything) {
    ProbeScene* scene = run(ProbeScene::make(1));
    backKey();
    ASSERT_NE(confirmation(scene), nullptr);
    ASSERT_TRUE(director().isPaused());

    backKey();
    EXPECT_EQ(confirmation(scene), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audioCallsOf(Op::ResumeMusic), 1);
    EXPECT_EQ(audioCallsOf(Op::ResumeAllEffects), 1);
    EXPECT_EQ(javaCallsOf("Destroy"), 0);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(scene->m_nChildPopupCount, 0);

    frames(1);
    backKey();
    EXPECT_NE(confirmation(scene), nullptr) << "it opens again";
}

TEST_F(BackKeyTest, ConfirmationClosedWithYesEndsTheApp) {
    ProbeScene* scene = run(ProbeScene::make(1));
    backKey();
    MessagePopup* popup = confirmation(scene);
    ASSERT_NE(popup, nullptr);
    // The popup is passed as its own sender. Answering yes asks the Java side to destroy the app
    // once and ends the director.
    popup->ClosePopupWithYES(popup);
    EXPECT_EQ(javaCallsOf("Destroy"), 1);
    EXPECT_TRUE(director().hasEnded());
}

// In the table below ends and restarts are not both set; with neither, the scene simply goes on.
struct ChildCase {
    const char* name;
    int tag;
    bool yes;
    bool ends;
    bool restarts;
};

class ChildPopupTest : public BackKeyTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildPopupTest, TheClosedPopupsTagDecides) {
    const ChildCase& c = GetParam();
    ProbeScene* scene = run(ProbeScene::make(2));
    MessagePopup* popup = BaseScene::ShowMessagePopup(40010001);
    // Each case starts from the same plain message and replaces its tag, so differences in the
    // outcome come from the tag and the way of closing.
    popup->setTag(c.tag);
    popup->setPosition(480, 320);
    popup->SetParentType(scene, POPUP_PARENT_SCENE);
    scene->addChild(popup, kPopupZOrder);
    if (c.yes) {
        popup->ClosePopupWithYES(popup);
    } else {
        popup->ClosePopup(popup);
    }
    EXPECT_EQ(director().hasEnded(), c.ends);
    EXPECT_EQ(javaCallsOf("Destroy"), c.ends ? 1 : 0);
    // Once the director has ended there is no running scene to inspect, so the ending cases stop
    // here.
    if (c.ends) {
        return;
    }
    // Gives a scene replacement time to take effect before the running layer is examined.
    frames(2);
    eng::Node* layer = director().getRunningScene()->getChildren().at(0);
    EXPECT_EQ(dynamic_cast<TitleScene*>(layer) != nullptr, c.restarts);
    EXPECT_EQ(layer == scene, !c.restarts);
}

// The two exit cases differ only in how the popup closes, and both end the app: for this tag the
// answer does not matter.
INSTANTIATE_TEST_SUITE_P(
    Tags, ChildPopupTest,
    ::testing::Values(ChildCase{"ExitMessage", kTagExitMessage, true, true, false},
                      ChildCase{"ExitMessageClosedPlainly", kTagExitMessage, false, true, false},
                      ChildCase{"RestartMessage", kTagRestartMessage, true, false, true},
                      ChildCase{"PlainMessage", kTagMessagePopup, true, false, false},
                      ChildCase{"FormattedMessage", kTagFormattedMessage, true, false, false}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return info.param.name; });

// The tag set by each factory decides what closing does, so a wrong one here would turn an exit
// message into a plain one. The text overload formats its arguments printf-style, while the
// numeric overload takes a string id.
TEST_F(BackKeyTest, StandardPopupsHaveOneYesButtonAndTheirTags) {
    MessagePopup* message = BaseScene::ShowMessagePopup(40010001);
    MessagePopup* exit = BaseScene::ShowExitMessagePopup(40020002);
    MessagePopup* exitText = BaseScene::ShowExitMessagePopup("ErrorCode(%d) :: ErrorMsg(%s)", 10005, "down");
    MessagePopup* restart = BaseScene::ShowRestartMessagePopup();
    ASSERT_TRUE(message && exit && exitText && restart);
    EXPECT_EQ(message->getTag(), kTagMessagePopup);
    EXPECT_EQ(exit->getTag(), kTagExitMessage);
    EXPECT_EQ(exitText->getTag(), kTagExitMessage);
    EXPECT_EQ(exitText->GetRawText(), "ErrorCode(10005) :: ErrorMsg(down)");
    EXPECT_EQ(restart->getTag(), kTagRestartMessage);
    EXPECT_EQ(restart->GetStringId(), 40010040);
    EXPECT_EQ(restart->GetPopupSize().width, 405);
    EXPECT_EQ(restart->GetPopupSize().height, 234);
}

// The formatted text would be 601 characters, 600 letters and the exclamation mark. The first 255
// remain, so the mark is cut off, and the popup is still created.
TEST_F(BackKeyTest, FormattedMessageKeepsItsFirst255Bytes) {
    const std::string longText(600, 'a');
    MessagePopup* popup = BaseScene::ShowMessagePopup("%s!", longText.c_str());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagFormattedMessage);
    EXPECT_EQ(popup->GetRawText(), longText.substr(0, 255));
}

TEST_F(BackKeyTest, BackgroundAndForegroundPauseAndResumeTheWholeGame) {
    ProbeScene* scene = run(ProbeScene::make(1));
    scene->DidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(audioCallsOf(Op::PauseMusic), 1);
    EXPECT_EQ(audioCallsOf(Op::PauseAllEffects), 1);
    EXPECT_EQ(javaCallsOf("Pause"), 1);

    scene->WillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audioCallsOf(Op::ResumeMusic), 1);
    EXPECT_EQ(audioCallsOf(Op::ResumeAllEffects), 1);
    EXPECT_EQ(javaCallsOf("Resume"), 1);
}

// The confirmation has already paused the game, so a trip to the background must add no second
// pause and, above all, no resume. Otherwise music and frames would start again behind the open
// popup. The counts stay at one pause and no resume until the back key closes it.
TEST_F(BackKeyTest, WhileTheConfirmationIsOpenTheAppsMovesChangeNothing) {
    ProbeScene* scene = run(ProbeScene::make(1));
    backKey();
    ASSERT_NE(confirmation(scene), nullptr);

    scene->DidEnterBackground();
    scene->WillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(director().isPaused()) << "still paused by the confirmation";
    EXPECT_EQ(audioCallsOf(Op::PauseMusic), 1);
    EXPECT_EQ(audioCallsOf(Op::ResumeMusic), 0);
    EXPECT_EQ(javaCallsOf("Pause"), 0);
    EXPECT_EQ(javaCallsOf("Resume"), 0);

    backKey();
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audioCallsOf(Op::ResumeMusic), 1);
    EXPECT_EQ(audioCallsOf(Op::ResumeAllEffects), 1);
}

// The holder's children are a plain layer, then scenes of kind -1, 2 and 1. The search passes over
// the first two, stops at kind 2 and does not go on to kind 1, even though that one would qualify.
TEST_F(BackKeyTest, TheApplicationAsksTheFirstLayerOfKindZeroOrMore) {
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(eng::Layer::create());
    ProbeScene* transition = ProbeScene::make(-1);
    ProbeScene* first = ProbeScene::make(2);
    ProbeScene* second = ProbeScene::make(1);
    holder->addChild(transition);
    holder->addChild(first);
    holder->addChild(second);
    director().runWithScene(holder);

    // True reports the move to the background and false the return; both must reach the same
    // layer.
    ForwardToSceneLayer(holder, true);
    ForwardToSceneLayer(holder, false);
    EXPECT_EQ(transition->backgrounds + transition->foregrounds, 0);
    EXPECT_EQ(first->backgrounds, 1);
    EXPECT_EQ(first->foregrounds, 1);
    EXPECT_EQ(second->backgrounds + second->foregrounds, 0);
    // A null scene must be accepted without effect; the check is that this call returns.
    ForwardToSceneLayer(nullptr, true);
}

// With no layer of kind 0 or more in the holder, the call has no fallback: neither the director
// nor the Java side is paused.
TEST_F(BackKeyTest, ASceneOfKindBelowZeroIsNeverPaused) {
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(ProbeScene::make(-1));
    director().runWithScene(holder);
    ForwardToSceneLayer(holder, true);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(javaCallsOf("Pause"), 0);
}

using SceneLifetimeTest = SceneTest;

// A scene still held when the next one runs (a reply on its way keeps its target) gave up the shared
// pending list when it left; its late release leaves the next scene's requests alone.
TEST_F(SceneLifetimeTest, LeavingEmptiesThePendingListAndALateReleaseLeavesTheNextScenesAlone) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const auto markPending = [server](kHTTPSendAPI id) {
        server->AddSendAPI(kHTTPSendInfo{id, "http://127.0.0.1:1/request.do", nullptr, nullptr});
    };
    // This reference outlives the scene change, so the old scene leaves the director in one step
    // and is released in a later one.
    eng::RefPtr<ProbeScene> old(run(ProbeScene::make(1)));
    markPending(API_REFRESH_BULRA);

    eng::Scene* holder = eng::Scene::create();
    holder->addChild(ProbeScene::make(2));
    director().replaceScene(holder);
    frames(1);
    EXPECT_FALSE(server->IsPending(API_REFRESH_BULRA)) << "emptied when the old scene left";

    markPending(API_USE_ITEM);
    // If the release emptied the shared list again, the entry just added for the new scene would
    // be lost. Using a second id keeps this check apart from the first one.
    old.reset();
    EXPECT_TRUE(server->IsPending(API_USE_ITEM));
}

} // namespace
