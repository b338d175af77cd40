/*
 * Keeps up to three image nodes as children and shows the one that fits the item's state. Setters
 * go through replaceImage() and state changes through the overrides below, and both finish in
 * showCurrentImage(), which sets visibility from the flags held by the base class.
 */
#include "input/MenuItemSprite.h"

#include "base/Log.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) {
        item->setCallback(std::move(callback));
    }
    return item;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled) {
    if (!normal) {
        Log::write("MenuItemSprite: no normal image");
        return false;
    }
    if (!MenuItem::init()) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must not remove and re-add it.
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Clearing the normal image leaves the item at its last size.
    if (normal_) {
        setContentSize(normal_->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::showCurrentImage() {
    Node* shown = normal_;
    // Disabled outranks selected: an item disabled while pressed shows its disabled image or the
    // normal one, not the selected one.
    if (!isEnabled()) {
        shown = disabled_ ? disabled_ : normal_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    // The base sets the flag first, since showCurrentImage() reads it.
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

} // namespace eng
