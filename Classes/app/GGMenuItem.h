#pragma once

#include "input/MenuItemSprite.h"

// A plain sprite button of a normal, a selected and a disabled image (any nodes), for menus that need
// no caption and no button style.
class GGMenuItem : public eng::MenuItemSprite {
public:
    // Without a handler; null without a normal image.
    static GGMenuItem* create(eng::Node* normal, eng::Node* selected, eng::Node* disabled);
    template <class T, class H>
    static GGMenuItem* create(eng::Node* normal, eng::Node* selected, eng::Node* disabled, T* target,
                              void (H::*handler)(eng::Ref*)) {
        GGMenuItem* item = create(normal, selected, disabled);
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    template <class T, class H>
    static GGMenuItem* create(eng::Node* normal, eng::Node* selected, T* target,
                              void (H::*handler)(eng::Ref*)) {
        return create(normal, selected, nullptr, target, handler);
    }

    std::string describe() const override { return "GGMenuItem"; }
};
