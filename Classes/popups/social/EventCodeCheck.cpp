/*
 * Cuts the typed text first, then raises only that copy, so a code holding small letters never
 * matches.
 */
#include "popups/social/EventCodeCheck.h"

namespace EventCodeCheck {

bool Matches(const std::string& typed, const std::string& code, std::size_t comparedBytes) {
    std::string upper = typed.substr(0, comparedBytes);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper == code;
}

} // namespace EventCodeCheck
