/*
 * Turns a list of sprite frames into an animation and the action that plays it, either from the
 * record's own frames or from a prototype's. Copies share the frames but get a new animation and
 * action.
 */
#include "app/GGAnimationRecord.h"

#include "resources/CreateHelpers.h"

void GGAnimationRecord::ReleaseEngineObjects() {
    Frames.clear();
    Animation.reset();
    Animate.reset();
}

bool GGAnimationRecord::BuildAnimation(bool restoreOriginalFrame) {
    if (Frames.empty()) {
        return false;
    }
    // Held directly rather than autoreleased, so a released record frees its objects at once.
    eng::RefPtr<eng::Animation> animation = eng::createHeld<eng::Animation>();
    if (!animation) {
        return false;
    }
    for (const auto& frame : Frames) {
        animation->addSpriteFrame(frame.get());
    }
    // A Duration of 0.6 over 6 frames gives 0.1 seconds per frame; the empty test above rules out
    // a division by zero.
    animation->setDelayPerUnit(Duration / static_cast<float>(Frames.size()));
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    eng::RefPtr<eng::Animate> animate = eng::createHeld<eng::Animate>(animation.get());
    if (!animate) {
        return false;
    }
    // Set only once both objects exist, so a failure above leaves the record's previous pair in
    // place.
    Animation = animation;
    Animate = animate;
    return true;
}

bool GGAnimationRecord::CopyAnimationFrom(const GGAnimationRecord& prototype, bool restoreOriginalFrame) {
    ReleaseEngineObjects();
    if (prototype.Frames.empty()) {
        return false;
    }
    Duration = prototype.Duration;
    Frames = prototype.Frames;
    if (!BuildAnimation(restoreOriginalFrame)) {
        ReleaseEngineObjects();
        return false;
    }
    return true;
}
