/*
 * Sets or flips the target's visible flag in one update, ignoring the progress value it is passed.
 */
#include "actions/ActionVisibility.h"

#include "nodes/Node.h"

namespace eng {

void Show::update(float) {
    target_->setVisible(true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Hide::update(float) {
    target_->setVisible(false);
}

void ToggleVisibility::update(float) {
    target_->setVisible(!target_->isVisible());
}

} // namespace eng
