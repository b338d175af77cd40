#pragma once

#include "base/RefPtr.h"
#include "resources/Animation.h"

#include <map>
#include <string>

namespace eng {

// Animations by name; adding under a name in use replaces the animation.
class AnimationCache {
public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace eng
