#pragma once

#include <new>
#include <utility>

// The same for a popup that takes values of its own before its set-up: `prepare` gives them to the new
// popup, then initWithSize runs.
template <class T, class Prepare, class... Args> T* CreatePreparedPopup(Prepare prepare, Args&&... args) {
    T* popup = new (std::nothrow) T();
    if (!popup) {
        return nullptr;
    }
    prepare(*popup);
    if (popup->initWithSize(std::forward<Args>(args)...)) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// The two-phase construction of the popups whose set-up is an initWithSize of their own: construct, run
// initWithSize with the given arguments, autorelease; null when the set-up fails.
template <class T, class... Args> T* CreatePopupWithSize(Args&&... args) {
    return CreatePreparedPopup<T>([](T&) {}, std::forward<Args>(args)...);
}
