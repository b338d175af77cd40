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

    // The same two directions into a caller's buffer. Encode writes EncodedSize(bytes.size()) bytes:
    // the characters and a terminating zero, and returns that count. Decode writes at most capacity
    // bytes (later groups are still read but write nothing) and returns the count written; its buffer
    // may be the text itself, as the bytes never overtake the characters still to be read.
    static std::size_t EncodedSize(std::size_t length) { return (length + 2) / 3 * 4 + 1; }
    static std::size_t Encode(std::string_view bytes, char* out);
    static std::size_t Decode(std::string_view text, char* out, std::size_t capacity);
};
