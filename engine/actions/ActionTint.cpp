/*
 * Tints a node over time, either to a fixed colour or by signed amounts per channel. Both kinds
 * read the node's colour once at the start and compute each step from that stored colour, so
 * startWithTarget has to run before update, and rounding does not build up from step to step.
 */
#include "actions/ActionTint.h"

#include "actions/ColorChannel.h"
#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return createAutoreleased<TintTo>(duration, red, green, blue);
}

bool TintTo::init(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    to_ = {red, green, blue};
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    // The 8-bit channels are promoted to int before subtracting, so a falling channel works: 200
    // to 100 at t = 0.25 gives 200 - 25 = 175.
    target_->setColor({toColorChannel(from_.r + (to_.r - from_.r) * t),
                       toColorChannel(from_.g + (to_.g - from_.g) * t),
                       toColorChannel(from_.b + (to_.b - from_.b) * t)});
}

TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

TintBy* TintBy::create(float duration, std::int16_t red, std::int16_t green, std::int16_t blue) {
    return createAutoreleased<TintBy>(duration, red, green, blue);
}

bool TintBy::init(float duration, std::int16_t red, std::int16_t green, std::int16_t blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    // Clamping applies to each result, not to the stored amounts: 200 with +100 gives 250 at t =
    // 0.5 and 300, shown as 255, at t = 1.
    target_->setColor({toColorChannel(from_.r + red_ * t), toColorChannel(from_.g + green_ * t),
                       toColorChannel(from_.b + blue_ * t)});
}

TintBy* TintBy::clone() const {
    return create(duration_, red_, green_, blue_);
}

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<std::int16_t>(-red_), static_cast<std::int16_t>(-green_),
                  static_cast<std::int16_t>(-blue_));
}

} // namespace eng
