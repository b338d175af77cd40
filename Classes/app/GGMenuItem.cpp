/*
 * Makes the button as an autoreleased object, with no handler set.
 */
#include "app/GGMenuItem.h"

#include "base/Create.h"

GGMenuItem* GGMenuItem::create(eng::Node* normal, eng::Node* selected, eng::Node* disabled) {
    return eng::createAutoreleased<GGMenuItem>(normal, selected, disabled);
}
