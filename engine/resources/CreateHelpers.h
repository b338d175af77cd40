#pragma once

#include "base/RefPtr.h"

#include <new>
#include <utility>

namespace eng {

// createAutoreleased for classes whose init functions have names of their own: constructs,
// runs `initialise(object)`, autoreleases; null when it fails.
template <class T, class Initialise> T* createWith(Initialise&& initialise) {
    T* object = new (std::nothrow) T();
    if (object && initialise(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// For caches: the holder takes the creator's reference instead of the autorelease pool, so the
// object counts as unused (held by the cache alone) at once, not only after the frame ends.
template <class T, class... Args> RefPtr<T> createHeld(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object || !object->init(std::forward<Args>(args)...)) {
        delete object;
        return {};
    }
    RefPtr<T> held(object);
    object->release();
    return held;
}

} // namespace eng
