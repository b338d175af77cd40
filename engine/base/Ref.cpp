/*
 * Counts references in a plain integer, so one object must not be retained or released on two
 * threads at once.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"

#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(references_ > 0);
    ++references_;
}

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

} // namespace eng
