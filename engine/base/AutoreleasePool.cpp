/*
 * Holds plain pointers to objects whose release is put off until drain().
 */
#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Swapping first lets a release add to the pool without disturbing the vector being walked.
    // Objects being drained are already unknown to contains().
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace eng
