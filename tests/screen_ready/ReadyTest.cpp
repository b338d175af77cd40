#include "ReadyTest.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"

namespace ready_test {

void ReadyTest::SetUp() {
    ScreenTest::SetUp();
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

void ReadyTest::tapPopupButton(BasePopup* popup, int buttonTag) {
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetButtonMenu(), nullptr);
    seconds(0.25);
    tap(popup->GetButtonMenu()->getChildByTag(buttonTag));
}

bool ReadyTest::LeftFor(const std::string& layerName) {
    return framesUntil([&] {
        eng::Node* layer = firstLayer();
        return layer && (layer->describe() == layerName);
    });
}

} // namespace ready_test
