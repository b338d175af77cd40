#include "PopupTest.h"

#include "app/MessagePopup.h"
#include "app/ToastPopup.h"
#include "app/ToastPopupManager.h"
#include "base/Log.h"

#include <algorithm>

namespace {

constexpr int kNotice = 40090001;
constexpr int kMissing = 40099999;
// Fade in, stay, fade out: 2 s of 1/64 s frames, the first step of the sequence free.
constexpr int kToastFrames = 129;

ToastPopupManager& Toasts() {
    return *ToastPopupManager::sharedToastPopupManager();
}

class ToastPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        AddString(kNotice, "Gift sent");
        AddString(ToastPopup::kRawTextStyle, "");
        GGGameData::sharedGameData()->m_mapStringData[ToastPopup::kRawTextStyle].FontSize = 17;
    }

    void TearDown() override {
        // Nothing of a test's queue is left for the next one.
        for (int i = 0; i < 20 && Toasts().GetShowingToast(); ++i) {
            frames(kToastFrames);
        }
        PopupTest::TearDown();
    }

    // The text of the toast on screen, "" for none.
    static std::string ShownText() {
        ToastPopup* toast = Toasts().GetShowingToast();
        return toast && toast->GetLabel() ? toast->GetLabel()->getString() : "";
    }
};

// A toast of a text sits at the top centre, fades in, stays, fades out and then leaves its layer; it
// does not pop in, dim, take the back key or count as one of the layer's popups.
TEST_F(ToastPopupTest, ToastFadesInStaysFadesOutAndLeaves) {
    Toasts().AddToast(MessagePopup::kRawText, "Saved!");
    ToastPopup* toast = Toasts().GetShowingToast();
    ASSERT_NE(toast, nullptr);
    eng::RefPtr<ToastPopup> watched(toast);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getZOrder(), ToastPopupManager::kToastZOrder);
    EXPECT_EQ(toast->GetFrame()->getPreferredSize(), eng::Size(500, 50));
    EXPECT_EQ(toast->GetFrame()->getPosition(), eng::Vec2(480, 610));
    EXPECT_EQ(toast->GetFrame()->getScale(), 1.0f);
    EXPECT_FALSE(toast->GetDimLayer()->isVisible());
    EXPECT_FALSE(toast->isKeypadEnabled()) << "the back key is not the toast's";
    EXPECT_EQ(ShownText(), "Saved!");
    EXPECT_EQ(toast->GetLabel()->getFontSize(), 17);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);

    eng::LabelTTF* label = toast->GetLabel();
    frames(1);
    EXPECT_EQ(label->getOpacity(), 0);
    seconds(0.25);
    EXPECT_EQ(label->getOpacity(), 255);
    seconds(1.5);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(watched->getParent(), scene);
    seconds(0.25);
    frames(1);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(Toasts().GetShowingToast(), nullptr);
}

// Toasts come one at a time in the order they were asked for, the next when the last has gone; one
// whose string has no text is logged and skipped.
TEST_F(ToastPopupTest, QueuedToastsShowOneAtATimeInOrder) {
    Toasts().AddToast(kNotice, nullptr);
    Toasts().AddToast(kMissing, nullptr);
    Toasts().AddToast(MessagePopup::kRawText, "second");
    EXPECT_EQ(ShownText(), "Gift sent");
    EXPECT_EQ(Toasts().GetQueuedCount(), 2u);
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](eng::Node* child) { return dynamic_cast<ToastPopup*>(child) != nullptr; }),
              1);

    frames(kToastFrames - 1);
    EXPECT_EQ(ShownText(), "Gift sent");
    frames(1);
    EXPECT_EQ(ShownText(), "second");
    EXPECT_EQ(Toasts().GetQueuedCount(), 0u);
    const std::vector<std::string> log = eng::Log::lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Error : toast string [40099999] not found"), log.end());
    frames(kToastFrames);
    EXPECT_EQ(Toasts().GetShowingToast(), nullptr);
}

// The layer tagged 1000 is passed over for the scene's next layer.
TEST_F(ToastPopupTest, ToastsPassOverTheLayerTaggedAThousand) {
    eng::Scene* root = director().getRunningScene();
    eng::Layer* skipped = eng::Layer::create();
    skipped->setTag(ToastPopupManager::kSkippedLayerTag);
    root->addChild(skipped, -1);
    Toasts().AddToast(MessagePopup::kRawText, "over the scene");
    ASSERT_NE(Toasts().GetShowingToast(), nullptr);
    EXPECT_EQ(Toasts().GetShowingToast()->getParent(), scene);
}

// A toast that leaves with its scene before it has finished does not hold the queue up: the next one
// shows on the new scene.
TEST_F(ToastPopupTest, AToastLostWithItsSceneDoesNotHoldTheQueue) {
    Toasts().AddToast(MessagePopup::kRawText, "first");
    frames(10);
    eng::Scene* next = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    next->addChild(layer);
    director().replaceScene(next);
    frames(1);
    EXPECT_EQ(Toasts().GetShowingToast(), nullptr);

    Toasts().AddToast(MessagePopup::kRawText, "after");
    EXPECT_EQ(ShownText(), "after");
    EXPECT_EQ(Toasts().GetShowingToast()->getParent(), layer);
}

} // namespace
