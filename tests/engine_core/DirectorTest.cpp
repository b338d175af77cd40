/*
 * Drives the director through scene switches, pause, stop and end, and checks what reaches scenes
 * and layers. LoggingScene writes its lifecycle calls and steps to the shared events list, so a
 * test can compare the whole order at once; TouchLayer records input instead. Tests usually clear
 * events just before the frames they care about, because starting a scene logs lines of its own.
 */
#include "EngineTest.h"

#include "base/View.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Shared by all scenes in this file and kept outside them, so that a scene's destructor can still
// log its release.
std::vector<std::string> events;

class LoggingScene : public Scene {
public:
    static LoggingScene* make(const std::string& name) {
        auto* scene = new LoggingScene();
        scene->name = name;
        scene->init();
        // The pool takes over the creating reference. After its next drain the running scene is
        // held by the director alone, which is why "released" can show up during a switch.
        scene->autorelease();
        scene->scheduleUpdate();
        return scene;
    }
    ~LoggingScene() override { events.push_back("released " + name); }
    void onEnter() override {
        // The base call comes first on entering and last on leaving, so each line is logged while
        // the scene is fully entered.
        Scene::onEnter();
        events.push_back("enter " + name);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        events.push_back("entered " + name);
    }
    void onExit() override {
        events.push_back("exit " + name);
        Scene::onExit();
    }
    void update(float) override { events.push_back("step " + name); }
    std::string name;
};

// Stores locations by value instead of Touch pointers, so they can be read after the handler has
// returned.
class TouchLayer : public Layer {
public:
    ENG_CREATE_FUNC(TouchLayer)
    void touchesBegan(const TouchSet& touches, Event*) override {
        for (Touch* t : touches) {
            began.push_back(t->getLocation());
        }
    }
    void onBackKey() override { backKeys++; }
    std::vector<Vec2> began;
    int backKeys = 0;
};

class DirectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so lines logged by scenes of an earlier test do not count
        // in this one.
        events.clear();
    }
};

TEST_F(DirectorTest, AReplacementAskedForInAFrameSwitchesAfterThatFramesStep) {
    director().runWithScene(LoggingScene::make("A"));
    frames(1);
    events.clear();

    // With interval, repeat and delay all 0 the timer fires once, in the frame after the one that
    // starts its count.
    director().getScheduler().schedule(director().getRunningScene(), "swap",
                                       [](float) { Director::instance().replaceScene(LoggingScene::make("B")); },
                                       0, 0, 0, false);
    frames(1); // the timer's first step only starts its count
    events.clear();
    frames(1);
    // The callback asks for B in the middle of the step, yet A still logs its step before it
    // exits. A is destroyed before B enters, and B gets no step of its own until the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"step A", "exit A", "released A", "enter B", "entered B"}));
    events.clear();
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"step B"});
}

TEST_F(DirectorTest, RunWithSceneStartsAtOnceWhenNothingRuns) {
    director().runWithScene(LoggingScene::make("A"));
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "entered A"}));
    ASSERT_NE(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, SceneObserverHearsEverySwitch) {
    std::vector<std::pair<Scene*, Scene*>> switches;
    director().setSceneChangeObserver([&](Scene* from, Scene* to) { switches.emplace_back(from, to); });
    auto* a = LoggingScene::make("A");
    director().runWithScene(a);
    auto* b = LoggingScene::make("B");
    director().replaceScene(b);
    // A requested replacement is carried out by a frame, so one has to run before the second
    // switch is counted.
    frames(1);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].first, nullptr);
    EXPECT_EQ(switches[0].second, a);
    EXPECT_EQ(switches[1].second, b);
}

TEST_F(DirectorTest, PauseFreezesStepsButKeepsTouchesAndTheBackKey) {
    auto* scene = LoggingScene::make("A");
    director().runWithScene(scene);
    auto* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);

    // Steps stop while paused, but the dispatchers are called directly below and deliver without
    // waiting for a frame.
    director().pause();
    events.clear();
    frames(2);
    EXPECT_TRUE(events.empty());
    director().getTouchDispatcher().touchesBegan({1}, {Vec2(10, 20)});
    director().getKeypadDispatcher().dispatchBackKey();
    EXPECT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->backKeys, 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameAndEndStopsTheLoop) {
    director().runWithScene(LoggingScene::make("A"));
    director().stopAnimation();
    events.clear();
    frames(3);
    EXPECT_TRUE(events.empty());
    // Calls made while the animation is stopped are not counted as frames either.
    EXPECT_EQ(director().getFrameCount(), 0u);
    director().startAnimation();
    frames(1);
    EXPECT_EQ(events.size(), 1u);
    director().end();
    EXPECT_TRUE(director().hasEnded());
    frames(1);
    // Still the single step from the frame after startAnimation(): once ended, the director steps
    // nothing more.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DirectorTest, TouchesArriveInDesignUnitsWithYUp) {
    // The two axes scale separately and y is flipped. View x 960 becomes 960 / 2 = 480; view y 810
    // is 270 above the bottom, and 270 * 640 / 1080 = 160. The top right corner (1920, 0) becomes
    // (960, 640).
    director().getView().setFrameSize(1920, 1080);
    auto* scene = LoggingScene::make("A");
    director().runWithScene(scene);
    auto* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    director().getView().handleTouchesBegin({0}, {Vec2(1920, 0)});
    // Finger 0 is lifted before it goes down again, so the next begin is a new touch with the same
    // id.
    director().getView().handleTouchesEnd({0}, {Vec2(1920, 0)});
    director().getView().handleTouchesBegin({0}, {Vec2(960, 810)});
    ASSERT_EQ(layer->began.size(), 2u);
    EXPECT_FLOAT_EQ(layer->began[0].x, 960);
    EXPECT_FLOAT_EQ(layer->began[0].y, 640);
    EXPECT_FLOAT_EQ(layer->began[1].x, 480);
    EXPECT_FLOAT_EQ(layer->began[1].y, 160);
}

} // namespace
