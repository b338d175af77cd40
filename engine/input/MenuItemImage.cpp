/*
 * Turns up to three file names into sprites and hands them to MenuItemSprite::init, which refuses
 * a missing normal one.
 */
#include "input/MenuItemImage.h"

#include "resources/Sprite.h"

namespace eng {
namespace {

Node* spriteOf(const std::string& file) {
    // An empty name gives null, which the base class takes as no image.
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled);
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected,
                         const std::string& disabled) {
    return MenuItemSprite::init(spriteOf(normal), spriteOf(selected), spriteOf(disabled));
}

} // namespace eng
