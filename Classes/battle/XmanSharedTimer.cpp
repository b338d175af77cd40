/*
 * Timers enter a common list when constructed and never leave it, so each must outlive the last
 * ResetAll.
 */
#include "battle/XmanSharedTimer.h"

XmanSharedTimer::XmanSharedTimer() {
    All().push_back(this);
}

std::vector<XmanSharedTimer*>& XmanSharedTimer::All() {
    static std::vector<XmanSharedTimer*> timers;
    return timers;
}

float& XmanSharedTimer::LoadedValue(float start) {
    // The flag marks loading, so a value that has run to 0 is not reloaded.
    if (!set) {
        set = true;
        value = start;
    }
    return value;
}

void XmanSharedTimer::ResetAll() {
    for (XmanSharedTimer* timer : All()) {
        timer->value = 0;
        timer->set = false;
    }
}
