#pragma once

#include <cstddef>
#include <string>

// The local check of a code the player typed on an event face against the face's fixed code. Letters "a"
// to "z" count as their capitals; every other byte must equal the code's own, whatever the C locale says.
namespace EventCodeCheck {

// Whether the typed text, or only its first `comparedBytes` bytes when that is given, equals the code.
bool Matches(const std::string& typed, const std::string& code,
             std::size_t comparedBytes = std::string::npos);

} // namespace EventCodeCheck
