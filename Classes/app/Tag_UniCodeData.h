#pragma once

#include <string>

// A typed name decoded by GGCommonUtil::ConvertUnicodeToUTF8, for the nickname and friend-search checks.
struct Tag_UniCodeData {
    // Input bytes consumed; the input's length once the conversion is complete.
    int readPos = 0;
    // The length the name checks count: 1 per character, 2 for a character of two or three bytes.
    int widthCount = 0;
    // Characters decoded; `codes` holds exactly two bytes for each.
    int charCount = 0;
    // Each character's 16-bit code, high byte first.
    std::string codes;

    // Code of character i (0 <= i < charCount).
    unsigned CodeAt(int i) const {
        return static_cast<unsigned char>(codes[2 * i]) << 8 | static_cast<unsigned char>(codes[2 * i + 1]);
    }
};
