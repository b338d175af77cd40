/*
 * Checks who hears a back key press and in what order, above all when handlers change things
 * during the delivery. Each BackKeyLayer writes to the shared journal when called and when
 * destroyed, and its hook lets a test add, switch off or remove layers from inside the handler. A
 * second press after clearing the journal shows which effects last.
 */
#include "InputTestSupport.h"

#include "input/KeypadDispatcher.h"

#include <functional>

using namespace eng;
using input_test::journal;

namespace {

using Lines = std::vector<std::string>;

class BackKeyLayer : public Layer {
public:
    static BackKeyLayer* make(const std::string& name) {
        auto* layer = create();
        layer->name = name;
        return layer;
    }
    ENG_CREATE_FUNC(BackKeyLayer)
    ~BackKeyLayer() override { journal().push_back(name + ":destroyed"); }
    void onBackKey() override {
        journal().push_back(name + ":back");
        if (hook) {
            hook();
        }
    }
    std::string name;
    std::function<void()> hook;
};

class KeypadDispatcherTest : public input_test::InputTest {
protected:
    BackKeyLayer* addLayer(const std::string& name, bool keypad = true) {
        auto* layer = BackKeyLayer::make(name);
        // Set before addChild(), so a layer with the switch on registers as it enters the running
        // scene, and layers register in the order they are added.
        layer->setKeypadEnabled(keypad);
        scene->addChild(layer);
        return layer;
    }
    void back() { director().getKeypadDispatcher().dispatchBackKey(); }
};

TEST_F(KeypadDispatcherTest, EveryLayerWithTheSwitchOnHearsItOldestRegistrationFirst) {
    // First in the scene but last to be called, since the order follows registration and not the
    // position among the children.
    auto* late = addLayer("late", false);
    addLayer("a");
    addLayer("off", false);
    addLayer("b");
    late->setKeypadEnabled(true); // registers now, while running
    back();
    EXPECT_EQ(journal(), (Lines{"a:back", "b:back", "late:back"}));
}

TEST_F(KeypadDispatcherTest, ChangesDuringADeliveryApplyAfterItButARemovedLayerHearsNoMore) {
    auto* a = addLayer("a");
    auto* b = addLayer("b");
    addLayer("c");
    // Runs during the first press, before b and c have had their turn. The layer added here waits
    // for the next press, while b is skipped in this one already.
    a->hook = [&] {
        addLayer("new");
        b->setKeypadEnabled(false);
        a->hook = nullptr;
    };
    back();
    EXPECT_EQ(journal(), (Lines{"a:back", "c:back"}));
    journal().clear();
    back();
    EXPECT_EQ(journal(), (Lines{"a:back", "c:back", "new:back"}));
}

TEST_F(KeypadDispatcherTest, AHandlerThatTakesThePressEndsItsDeliveryForThatPressOnly) {
    auto* a = addLayer("a");
    addLayer("b");
    // Taking the press inside a's handler keeps it from b, which registered later. The next press
    // starts afresh and reaches both.
    a->hook = [this] { director().getKeypadDispatcher().takeBackKey(); };
    back();
    EXPECT_EQ(journal(), (Lines{"a:back"}));
    journal().clear();
    a->hook = nullptr;
    back();
    EXPECT_EQ(journal(), (Lines{"a:back", "b:back"}));
}

TEST_F(KeypadDispatcherTest, ALayerRemovingItselfInItsHandlerLivesUntilItReturns) {
    auto* a = addLayer("a");
    frames(1); // only the scene holds it now
    a->hook = [a] {
        a->removeFromParent();
        journal().push_back(a->name + ":still here");
    };
    back();
    // The handler reads a->name after the removal, so the layer has to outlast the scene's
    // reference; "destroyed" comes after the handler's last line.
    EXPECT_EQ(journal(), (Lines{"a:back", "a:still here", "a:destroyed"}));
    journal().clear();
    back();
    EXPECT_TRUE(journal().empty());
}

} // namespace
