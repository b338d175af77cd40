/*
 * Maps names to animations held through RefPtr, so an entry keeps its animation alive until it is
 * replaced or removed.
 */
#include "resources/AnimationCache.h"

#include "base/Log.h"

namespace eng {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        Log::printf("AnimationCache: null animation for %s ignored", name.c_str());
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto found = animations_.find(name);
    // The pointer is borrowed; a caller keeping it beyond the entry's life needs its own
    // reference.
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

} // namespace eng
