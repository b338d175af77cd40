/*
 * Creates delays through the shared helper; the waiting is plain duration.
 */
#include "actions/Delay.h"

#include "base/Create.h"

namespace eng {

Delay* Delay::create(float duration) {
    return createAutoreleased<Delay>(duration);
}

} // namespace eng
