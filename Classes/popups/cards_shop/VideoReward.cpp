/*
 * Reads a text of decimal digits into an int, giving up at the first character or size that does
 * not fit.
 */
#include "popups/cards_shop/VideoReward.h"

#include <climits>

std::optional<int> ParseVideoReward(const char* text) {
    if (!text || !*text) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char* digit = text; *digit; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (*digit - '0');
        // Checked after every digit, so value is at most INT_MAX before the next multiplication
        // and the long long itself cannot overflow, however long the text.
        if (value > INT_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}
