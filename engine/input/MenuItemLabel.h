#pragma once

#include "input/MenuItem.h"

namespace eng {

// A menu item showing a label (any node). The label becomes a child placed by its origin at the
// item's origin, and the item takes its content size. While the item is disabled the label wears
// the disabled colour; enabling gives it back its own. A null label fails the creation.
class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Callback callback);
    template <class T, class H>
    static MenuItemLabel* create(Node* label, T* target, void (H::*handler)(Ref*)) {
        MenuItemLabel* item = create(label);
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    using MenuItem::init;
    bool init(Node* label);

    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void setEnabled(bool enabled) override;

    std::string describe() const override { return "MenuItemLabel"; }

private:
    Node* label_ = nullptr;
    Color3B disabledColor_ = kDefaultDisabledColor;
    Color3B enabledColor_;
};

} // namespace eng
