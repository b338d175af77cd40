#pragma once

#include <new>
#include <utility>

// The two-phase construction of the popups whose set-up is an initWithSize of their own: construct, run
// initWithSize with the given arguments, autorelease; null when the set-up fails.
template <class T, class... Args> T* CreatePopupWithSize(Args&&... args) {
    T* popup = new (std::nothrow) T();
    if (popup && popup->initWithSize(std::forward<Args>(args)...)) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}
