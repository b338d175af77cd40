#pragma once

#include <cstddef>

// A name table defined with fewer initialisers than its declared size gets null entries at the end.
// Checking every entry at compile time catches a short table, since the empty name is "" and never null.
template <std::size_t N> constexpr bool IsFullNameTable(const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == nullptr) {
            return false;
        }
    }
    return true;
}
