/*
 * Instant actions that change a node's visibility and keep no state of their own, so a clone is
 * simply a new object. Show and Hide reverse into each other, while a toggle undoes itself when
 * run a second time.
 */
#pragma once

#include "actions/Action.h"
#include "base/Create.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    ENG_CREATE_FUNC(Show)
    bool init() { return true; }

    void update(float t) override;
    Show* clone() const override { return create(); }
    // Defined out of line because Hide is not declared yet at this point.
    ActionInstant* reverse() const override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    ENG_CREATE_FUNC(Hide)
    bool init() { return true; }

    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    ENG_CREATE_FUNC(ToggleVisibility)
    bool init() { return true; }

    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
};

} // namespace eng
