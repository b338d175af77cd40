#pragma once

#include "input/MenuItemSprite.h"

#include <string>

namespace eng {

// A sprite menu item whose images are sprites of image files. An empty name means no such
// image; an image that cannot be loaded is left out (the sprite's loader logs it), and without
// a normal image there is no item.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = std::string());
    template <class T, class H>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (H::*handler)(Ref*)) {
        return create(normal, selected, std::string(), target, handler);
    }
    template <class T, class H>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (H::*handler)(Ref*)) {
        MenuItemImage* item = create(normal, selected, disabled);
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    using MenuItemSprite::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled);

    std::string describe() const override { return "MenuItemImage"; }
};

} // namespace eng
