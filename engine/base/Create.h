#pragma once

#include <new>
#include <utility>

namespace eng {

// The two-phase construction every engine object uses: construct, run init with the given
// arguments, autorelease; null when init fails.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace eng

// Declares `static T* create()` running `bool init()`.
#define ENG_CREATE_FUNC(T)                                                                                   \
    static T* create() { return ::eng::createAutoreleased<T>(); }
