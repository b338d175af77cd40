#pragma once

#include "EngineTest.h"
#include "input/TouchDispatcher.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

#include <string>
#include <vector>

namespace input_test {

// Every handler writes "<name>:<event>" here, so tests read the order of deliveries.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A targeted handler that claims when told to and can run a hook inside its began.
class RecordingHandler : public eng::Node, public eng::TargetedTouchDelegate {
public:
    static RecordingHandler* make(const std::string& name, bool claims) {
        auto* handler = create();
        handler->name = name;
        handler->claims = claims;
        return handler;
    }
    ENG_CREATE_FUNC(RecordingHandler)

    bool touchBegan(eng::Touch*, eng::Event*) override {
        journal().push_back(name + ":began");
        if (onBegan) {
            onBegan();
        }
        return claims;
    }
    void touchMoved(eng::Touch*, eng::Event*) override { journal().push_back(name + ":moved"); }
    void touchEnded(eng::Touch*, eng::Event*) override { journal().push_back(name + ":ended"); }
    void touchCancelled(eng::Touch*, eng::Event*) override { journal().push_back(name + ":cancelled"); }

    std::string name;
    bool claims = false;
    std::function<void()> onBegan;
};

// A layer with the default standard touch handling, recording what reaches it.
class StandardLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(StandardLayer)
    void touchesBegan(const eng::TouchSet& touches, eng::Event*) override {
        journal().push_back("standard:began" + std::to_string(touches.size()));
    }
    void touchesMoved(const eng::TouchSet&, eng::Event*) override { journal().push_back("standard:moved"); }
    void touchesEnded(const eng::TouchSet&, eng::Event*) override { journal().push_back("standard:ended"); }
    void touchesCancelled(const eng::TouchSet&, eng::Event*) override {
        journal().push_back("standard:cancelled");
    }
};

// A running scene, the journal cleared, and one-finger touch helpers in design units.
class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        journal().clear();
        EngineTest::TearDown();
    }

    eng::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void down(eng::Vec2 at, int id = 1) { touches().touchesBegan({id}, {at}); }
    void move(eng::Vec2 to, int id = 1) { touches().touchesMoved({id}, {to}); }
    void up(eng::Vec2 at, int id = 1) { touches().touchesEnded({id}, {at}); }
    void cancel(eng::Vec2 at, int id = 1) { touches().touchesCancelled({id}, {at}); }
    void tap(eng::Vec2 at, int id = 1) {
        down(at, id);
        up(at, id);
    }

    eng::Scene* scene = nullptr;
};

} // namespace input_test
