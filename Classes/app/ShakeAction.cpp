/*
 * Shakes a node by overwriting its position on each update. The position saved in startWithTarget
 * is needed because update never reads it, and stop puts it back.
 */
#include "app/ShakeAction.h"

#include "app/GGCommonUtil.h"
#include "base/Create.h"
#include "nodes/Node.h"

ShakeAction* ShakeAction::actionWithDuration(float duration, float xRange, float yRange) {
    return eng::createAutoreleased<ShakeAction>(duration, xRange, yRange);
}

ShakeAction* ShakeAction::actionWithDuration(float duration, float range) {
    return actionWithDuration(duration, range, range);
}

bool ShakeAction::init(float duration, float xRange, float yRange) {
    xRange_ = xRange;
    yRange_ = yRange;
    return initWithDuration(duration);
}

void ShakeAction::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getPositionX();
    startY_ = target->getPositionY();
}

void ShakeAction::update(float /*t*/) {
    // Drawn one after the other so that a seeded battle shakes the same way every time.
    const float x = GGCommonUtil::fgRangeRand(-xRange_, xRange_);
    const float y = GGCommonUtil::fgRangeRand(-yRange_, yRange_);
    // The position is absolute: with an x range of 10, a target that stood at x 300 is drawn
    // between -10 and 10 until the shake stops.
    target_->setPosition(x, y);
}

void ShakeAction::stop() {
    if (target_) {
        // Restored before the base class's stop runs, while target_ can still be used.
        target_->setPosition(startX_, startY_);
    }
    ActionInterval::stop();
}

ShakeAction* ShakeAction::clone() const {
    return actionWithDuration(duration_, xRange_, yRange_);
}
