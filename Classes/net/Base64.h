#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Standard Base64 ("A"-"Z", "a"-"z", "0"-"9", "+", "/"; "=" padding), the outer layer of the data-file
// cipher.
class Base64 {
public:
    // Three bytes to four characters; a final group of one or two bytes is padded with "==" or "=".
    static std::string Encode(std::string_view bytes);

    // Lenient on purpose: every character outside the alphabet (padding, line breaks, spaces, anything
    // else) is skipped, and padding is never checked. A trailing group of two or three characters gives
    // one or two bytes; a single leftover character gives nothing.
    static std::string Decode(std::string_view text);
    // The same into `out`, which holds at least text.size() / 4 * 3 + 2 bytes, or is the text itself: the
    // bytes never overtake the characters still to be read. The count of bytes written.
    static std::size_t DecodeInto(std::string_view text, char* out);
};
