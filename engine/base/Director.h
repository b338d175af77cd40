#pragma once

#include "base/Geometry.h"
#include "base/RefPtr.h"

#include <functional>
#include <memory>

namespace eng {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

// Runs the scenes and the frame. One frame (`mainLoop`), in order:
//  1. take the frame time from the clock (0 while paused);
//  2. unless paused, step the action manager, then the scheduler (per-frame updates,
//     timers, one delivery of finished asynchronous work per queue);
//  3. switch to a scene asked for with replaceScene: the old one exits, is cleaned up and
//     released, the new one enters and its entry transition finishes at once;
//  4. draw (headless: nothing);
//  5. drain the autorelease pool.
// While the animation is stopped, mainLoop does nothing at all.
class Director {
public:
    static Director& instance();

    void setView(View* view);
    View& getView();
    Size getWinSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    Size getVisibleSize() const { return getWinSize(); }

    // With no scene running and no frame in progress the scene starts at once; otherwise it
    // replaces the running scene at the end of the current frame's step.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to leave its loop; nothing runs after it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    float getDeltaTime() const { return deltaTime_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    unsigned long getFrameCount() const { return frames_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }

    void mainLoop();

    // Called at every scene switch, after the old scene (null for the first) has exited and
    // before it is released and the new one enters; the host prints it.
    void setSceneChangeObserver(std::function<void(Scene* from, Scene* to)> observer);

    // Back to a fresh director: the running scene exits and is released, every timer, action
    // and handler is dropped, the pool is drained. For tests and the host's restart.
    void reset();

private:
    Director();
    void switchToNextScene();

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<View> defaultView_;
    View* view_ = nullptr;
    std::function<void(Scene*, Scene*)> sceneObserver_;
    float deltaTime_ = 0;
    double animationInterval_ = 1.0 / 60;
    unsigned long frames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;
};

} // namespace eng
