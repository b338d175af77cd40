/*
 * Builds animations from a frame list: the creator runs the init function through createWith, and
 * init appends the frames, then sets delay and loops.
 */
#include "resources/Animation.h"

#include "base/Log.h"
#include "resources/CreateHelpers.h"

namespace eng {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createWith<Animation>(
        [&](Animation& a) { return a.initWithSpriteFrames(frames, delayPerUnit, loops); });
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned loops) {
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    // Both setters clamp: a delay of -1 becomes 0, and 0 loops become 1.
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        Log::write("Animation: null frame left out");
        return;
    }
    // Only kept frames count towards the duration.
    frames_.emplace_back(frame);
}

} // namespace eng
