/*
 * Holds what the tests of the game modes share: a small lobby with three entry buttons, the reply
 * faults and the helpers of the ModesTest fixture. SetUp empties the lists kept in shared game
 * data, signs the account in and runs the lobby, and a test then taps one of its buttons. The
 * extreme button replaces the scene, while the other two put a popup on the lobby and turn its
 * menu off. The remaining helpers search the node tree or change the shared data.
 */
#include "ModesTest.h"

#include "app/BasePopup.h"
#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "popups/social/BuddyLists.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ComboStagePopup.h"
#include "scenes/EventStagePopup.h"
#include "scenes/ExtremeSelectScene.h"

namespace modes_test {

namespace {

constexpr GGButtonType kLobbyButtonType = 7;

// A popup that could not be created leaves the lobby as it was, with its menu still taking
// touches.
template <class P> void OpenOn(ModeLobby* lobby, P* popup) {
    if (!popup) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(popup, kPopupZOrder);
    lobby->m_pMainMenu->setTouchEnabled(false);
}

} // namespace

bool ModeLobby::init() {
    SceneKind = 1;
    // AddMainMenu has to succeed before the buttons are made, since they are added to m_pMainMenu.
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    const auto add = [this](void (ModeLobby::*handler)(eng::Ref*), float x) {
        GGButtonItem* button = GGButtonItem::create(kLobbyButtonType, 0, this, handler);
        button->setPosition(x, 300);
        m_pMainMenu->addChild(button);
        return button;
    };
    extremeButton = add(&ModeLobby::menuExtreme, 200);
    comboButton = add(&ModeLobby::menuCombo, 480);
    eventStageButton = add(&ModeLobby::menuEventStage, 760);
    return true;
}

void ModeLobby::menuExtreme(eng::Ref*) {
    // The change goes through an EmptyScene, so the target is not running right after the tap;
    // leftFor waits for it.
    eng::Director::instance().replaceScene(EmptyScene<ExtremeSelectScene>::scene());
}

void ModeLobby::menuCombo(eng::Ref*) {
    OpenOn(this, ComboStagePopup::create(eng::Size()));
}

void ModeLobby::menuEventStage(eng::Ref*) {
    OpenOn(this, EventStagePopup::create(eng::Size()));
}

void ReplyFault::ApplyTo(testing_support::GameServer& server, const std::string& operation) const {
    switch (kind) {
    case kErrorCode:
        server.answerErrorCode(operation, 100);
        break;
    case kFailedTransfer:
        server.failWithStatus(operation, 500);
        break;
    case kMalformed:
        server.answerMalformed(operation);
        break;
    }
}

std::vector<ReplyFault> ReplyFaults() {
    return {ReplyFault{"ErrorCode", ReplyFault::kErrorCode, 40010001},
            ReplyFault{"FailedTransfer", ReplyFault::kFailedTransfer, 40010040},
            ReplyFault{"MalformedBody", ReplyFault::kMalformed, MessagePopup::kRawText}};
}

std::string FaultName(const ::testing::TestParamInfo<ReplyFault>& info) {
    return info.param.label;
}

void ModesTest::SetUp() {
    ScreenTest::SetUp();
    GGGameData* data = GGGameData::sharedGameData();
    // The game data outlives a single test, so whatever an earlier test left in it has to go
    // before sign-in.
    data->m_mapBuddyInfo.clear();
    data->m_vecRankingInfo.clear();
    data->m_RankingRefetch = RefetchTimer();
    BuddyLists::Shared() = BuddyLists();
    // A fatal failure inside a helper ends only that helper; this wrapper ends SetUp as well.
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    runScene(BaseScene::MakeScene<ModeLobby>(kSceneLayerPub));
    ASSERT_NE(lobby(), nullptr);
}

void ModesTest::open(const eng::Node* button) {
    tap(button);
    seconds(0.25);
}

MessagePopup* ModesTest::message(eng::Node* root, int stringId) {
    // Matching the id is not enough: the popup must also be visible and still have a parent, so a
    // closed message is not returned.
    return find<MessagePopup>(root, [stringId](MessagePopup* popup) {
        return popup->GetStringId() == stringId && popup->isVisibleInTree() && popup->getParent() != nullptr;
    });
}

void ModesTest::answer(eng::Node* popup) {
    auto* shown = dynamic_cast<BasePopup*>(popup);
    // A null popup fails here too, so the result of a search can be passed in directly.
    ASSERT_NE(shown, nullptr);
    seconds(0.25);
    tap(findTagged(shown->GetFrame(), kTagPopupStandardButton));
}

int ModesTest::framesShown(eng::Node* root, const std::string& frame) {
    const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    int count = 0;
    walk(root, [&](eng::Node* node) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        // A frame name that is not loaded counts as 0, the same as a frame that is not shown.
        count += wanted && sprite && sprite->isFrameDisplayed(wanted) && sprite->isVisibleInTree() ? 1 : 0;
    });
    return count;
}

void ModesTest::SetText(int id, const std::string& text) {
    // Adds the entry if the id is new. Labels already made may keep their old text, so set it
    // before opening the screen.
    GGGameData::sharedGameData()->m_mapStringData[id].String = text;
}

Json::Value ModesTest::JsonOf(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(JsonRead::Parse(text.c_str(), value)) << text;
    return value;
}

} // namespace modes_test
