/*
 * Steps a sprite through an animation's frames, pass after pass. Starting looks up the sprite and,
 * if the animation asks for it, keeps the frame on display; update turns progress into a frame
 * number counted over all passes; stop puts the kept frame back and lets go of the sprite.
 */
#include "actions/Animate.h"

#include "base/Create.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kFrameMargin = 1e-4f;

} // namespace

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        return false;
    }
    animation_ = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no frame number, so the first update after a start sets its frame even when that
    // is frame 0.
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->displayFrame() : nullptr;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) {
        return;
    }
    const long count = static_cast<long>(frames.size());
    const long total = count * static_cast<long>(animation_->getLoops());
    // With 4 frames and 2 loops, t = 0.625 reaches 5, shown as frame 5 % 4 = 1; t = 1 reaches 8,
    // clamped to 7.
    const long reached = static_cast<long>(std::floor(t * static_cast<float>(total) + kFrameMargin));
    const long frame = std::clamp(reached, 0L, total - 1);
    if (frame != shown_) {
        shown_ = frame;
        sprite_->setDisplayFrame(frames[static_cast<std::size_t>(frame % count)].get());
    }
}

void Animate::stop() {
    if (sprite_ && originalFrame_) {
        sprite_->setDisplayFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

} // namespace eng
