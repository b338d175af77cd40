#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"

#include <functional>
#include <type_traits>

namespace eng {

// A pressable node of a Menu, anchored at its centre. The menu hit-tests it by its bounding box,
// selects it while a finger is on it and activates it when the finger lifts on it.
// Activation calls the handler with the item as sender. A member handler's target is not owned
// by the item (targets usually own their items); it is retained only for the length of the call,
// so a handler may remove its own target, its menu or the item and still return safely.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    ENG_CREATE_FUNC(MenuItem)
    static MenuItem* create(Callback callback);
    template <class T, class H> static MenuItem* create(T* target, void (H::*handler)(Ref*)) {
        MenuItem* item = create();
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    bool init() override;

    // The handler is a member of the target's class or of one of its bases; virtual handlers
    // dispatch on the target's class. A null target or handler leaves the item without one.
    template <class T, class H> void setTarget(T* target, void (H::*handler)(Ref*)) {
        static_assert(std::is_base_of<Ref, T>::value, "a menu target is an engine object");
        static_assert(std::is_base_of<H, T>::value, "the handler must be a member of the target's class");
        if (!target || !handler) {
            bind(nullptr, nullptr);
            return;
        }
        H* receiver = target;
        bind(target, [receiver, handler](Ref* sender) { (receiver->*handler)(sender); });
    }
    // A handler that needs no target kept alive.
    void setCallback(Callback callback) { bind(nullptr, std::move(callback)); }

    // Runs the handler when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    std::string describe() const override { return "MenuItem"; }

private:
    void bind(Ref* target, Callback callback);

    Ref* target_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace eng
