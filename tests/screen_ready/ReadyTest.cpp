/*
 * Implements the steps shared by the ready scene tests: signing in, opening the scene for a mode,
 * switching tabs, placing a popup and waiting for a scene change. Stage kind and key travel
 * through the shared game data, so they have to be set before the scene is created. The helpers
 * look the scene up afresh through Ready() and keep no pointer to it.
 */
#include "ReadyTest.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"
#include "scenes/ReadyScenePage.h"

#include <new>

namespace ready_test {

void ReadyTest::SetUp() {
    ScreenTest::SetUp();
    // If signing in fails, the macro returns from the setup with a fatal failure and the test body
    // is not run.
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
}

void ReadyTest::SetText(int id, const std::string& text) {
    GGGameData::sharedGameData()->m_mapStringData[id].String = text;
}

ReadyScene* ReadyTest::OpenReady(int stageKind, int stageKey) {
    GGGameData::sharedGameData()->StageKind = stageKind;
    GGGameData::sharedGameData()->StageKey = stageKey;
    runScene(ReadyScene::scene());
    // The scene takes keys from its first update on, which the first frame's timer step only starts.
    EXPECT_TRUE(framesUntil([&] { return Ready() && Ready()->isKeypadEnabled(); }));
    return Ready();
}

void ReadyTest::ShowTab(int tab) {
    tap(Ready()->GetTabButton(tab));
}

BasePopup* ReadyTest::OpenDelegatePopup(PopupDelegate* delegate) {
    const eng::Size size(366, 272);
    auto* popup = new (std::nothrow) BasePopup(size);
    // Until autorelease is called the popup belongs to this function, so a failed initialization
    // has to delete it here. Afterwards the scene keeps it alive as its child.
    if (!popup || !popup->initWithSize(size, "popup_small_01.png", kPopupBtn1, true)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetDelegate(delegate);
    popup->SetParentType(Ready(), POPUP_PARENT_DELEGATE);
    Ready()->addChild(popup, kPopupZOrder);
    return popup;
}

void ReadyTest::AddTakenByTaps() {
    Ready()->addChild(eng::Node::create(), 0, ReadyScenePage::kTagTakenByTaps);
}

bool ReadyTest::HoldsTakenByTaps() const {
    return Ready()->getChildByTag(ReadyScenePage::kTagTakenByTaps) != nullptr;
}

bool ReadyTest::LeftFor(const std::string& layerName) {
    // A scene change takes several frames, so the name is polled. The layer may be null in
    // between, and the result is false if the name does not turn up in time.
    return framesUntil([&] {
        eng::Node* layer = firstLayer();
        return layer && (layer->describe() == layerName);
    });
}

} // namespace ready_test
