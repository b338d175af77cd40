/*
 * Ramps a node's opacity linearly between two values. Starting takes the first value from the
 * virtual startOpacity, which lets the full fades ignore the node's current opacity.
 */
#include "actions/ActionFade.h"

#include "actions/ColorChannel.h"
#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = startOpacity(*target);
}

std::uint8_t FadeTo::startOpacity(const Node& target) const {
    return target.getOpacity();
}

void FadeTo::update(float t) {
    // From 200 to 100, t = 0.25 gives 175. The subtraction is done in int, so a downward fade gets
    // a negative difference instead of wrapping round.
    target_->setOpacity(toColorChannel(from_ + (to_ - from_) * t));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace eng
