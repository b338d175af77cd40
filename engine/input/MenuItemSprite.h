#pragma once

#include "input/MenuItem.h"

namespace eng {

// A menu item drawn by images: the normal one, the selected one while pressed, the disabled one
// while disabled; a missing selected or disabled image leaves the normal one showing. Images are
// any nodes; they become children of the item, placed by their origin at its origin, and the item
// takes the normal image's content size. A null normal image fails the creation.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    template <class T, class H>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (H::*handler)(Ref*)) {
        return create(normal, selected, nullptr, target, handler);
    }
    template <class T, class H>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (H::*handler)(Ref*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled);

    // Replacing an image removes the old one from the item.
    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selected_; }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override { return "MenuItemSprite"; }

private:
    void replaceImage(Node*& slot, Node* image);
    void showCurrentImage();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace eng
