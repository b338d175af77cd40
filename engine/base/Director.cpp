/*
 * Owns the per-frame services and carries the program from frame to frame and scene to scene. A
 * scene request is stored in next_ and, apart from a first scene started outside a frame, carried
 * out in mainLoop after actions and timers have run, so their callbacks don't lose the scene they
 * are working in. inFrame_ tells the two cases apart.
 */
#include "base/Director.h"

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Scheduler.h"
#include "base/View.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/Scene.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: nodes released during process exit still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()), defaultView_(std::make_unique<View>()),
      view_(defaultView_.get()) {}

// The view is not owned: it must outlive its use here. Null goes back to the director's own
// default view, so view_ is never null.
void Director::setView(View* view) { view_ = view ? view : defaultView_.get(); }

View& Director::getView() { return *view_; }

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }

void Director::runWithScene(Scene* scene) {
    // A call made inside a frame has to wait even with no scene running, as the frame's own switch
    // is still to come.
    if (!running_ && !inFrame_) {
        next_ = scene;
        switchToNextScene();
        return;
    }
    replaceScene(scene);
}

// The last request before the switch wins, and null withdraws a pending one.
void Director::replaceScene(Scene* scene) { next_ = scene; }

void Director::pause() {
    paused_ = true;
    deltaTime_ = 0;
}

void Director::resume() { paused_ = false; }

void Director::mainLoop() {
    if (!animating_ || ended_) {
        return;
    }
    inFrame_ = true;
    // Read even while paused, so that a wall clock doesn't hand the whole pause to the first frame
    // after resume().
    const double delta = Clock::current().frameDelta();
    deltaTime_ = paused_ ? 0 : static_cast<float>(delta);
    if (!paused_) {
        actionManager_->update(deltaTime_);
        scheduler_->update(deltaTime_);
    }
    // Outside the pause check, so a paused director still changes scenes.
    if (next_) {
        switchToNextScene();
    }
    ++frames_;
    // Drained last, so objects autoreleased during the frame last through its actions, timers and
    // scene switch.
    AutoreleasePool::instance().drain();
    inFrame_ = false;
}

void Director::switchToNextScene() {
    // next_ is emptied before any callback runs, so a replaceScene made in onExit or onEnter is
    // kept for a later switch. The local reference keeps the new scene alive meanwhile.
    RefPtr<Scene> incoming = next_;
    next_.reset();
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    if (sceneObserver_) {
        sceneObserver_(running_.get(), incoming.get());
    }
    running_ = incoming; // releases the old scene before the new one enters
    if (incoming) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::setSceneChangeObserver(std::function<void(Scene*, Scene*)> observer) {
    sceneObserver_ = std::move(observer);
}

void Director::reset() {
    next_.reset();
    if (running_) {
        // The local reference keeps the scene alive through its exit, while getRunningScene()
        // already returns null.
        RefPtr<Scene> old = running_;
        running_.reset();
        old->onExit();
        old->cleanup();
    }
    AutoreleasePool::instance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    sceneObserver_ = nullptr;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    deltaTime_ = 0;
    frames_ = 0;
    // A second drain picks up anything autoreleased while the actions, timers and handlers were
    // being dropped.
    AutoreleasePool::instance().drain();
}

} // namespace eng
