/*
 * Turns bytes into Base64 text and back. The string forms size a buffer and pass it to the buffer
 * forms, which do the work. Encoding looks characters up in kAlphabet; decoding uses kDecode,
 * built from the same alphabet, taking four characters at once where it can and single ones
 * elsewhere.
 */
#include "net/Base64.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Cannot clash with a real value, as those end at 63.
constexpr unsigned char kNotInAlphabet = 0xFF;
// Set in a group value when one of its four characters is outside the alphabet.
constexpr std::uint32_t kBadGroup = 0x80000000u;

// The 6-bit value of every byte, kNotInAlphabet for bytes outside the alphabet, and the same values
// already in place for each of the four characters of a group.
struct DecodeTable {
    unsigned char value[256];
    std::uint32_t placed[4][256];
    // Marks all bytes as outside the alphabet first, then overwrites the 64 that belong to it, so
    // the order of the two loops matters.
    constexpr DecodeTable() : value(), placed() {
        for (int c = 0; c < 256; ++c) {
            value[c] = kNotInAlphabet;
            for (auto& position : placed) {
                position[c] = kBadGroup;
            }
        }
        for (int i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(kAlphabet[i]);
            value[c] = static_cast<unsigned char>(i);
            for (int position = 0; position < 4; ++position) {
                // Shifts of 18, 12, 6 and 0 set the four values side by side in 24 bits, which
                // leaves bit 31 free for kBadGroup.
                placed[position][c] = static_cast<std::uint32_t>(i) << (18 - 6 * position);
            }
        }
    }
};
constexpr DecodeTable kDecode;

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out(EncodedSize(bytes.size()), '\0');
    // The returned count includes the terminating zero, which must not become part of the string.
    out.resize(Encode(bytes, out.data()) - 1);
    return out;
}

std::string Base64::Decode(std::string_view text) {
    // Enough for the longest result: 7 characters give 3 bytes for the full group and 2 for the
    // remaining three characters, and 7 / 4 * 3 + 2 is 5.
    std::string out(text.size() / 4 * 3 + 2, '\0');
    out.resize(Decode(text, out.data(), out.size()));
    return out;
}

std::size_t Base64::Encode(std::string_view bytes, char* out) {
    std::size_t n = 0;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out[n++] = kAlphabet[group >> 18 & 63];
        out[n++] = kAlphabet[group >> 12 & 63];
        out[n++] = kAlphabet[group >> 6 & 63];
        out[n++] = kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // The missing bytes count as zero bits: the single byte "M" (77) gives the values 19 and 16,
    // so "TQ==".
    if (rest != 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out[n++] = kAlphabet[group >> 18 & 63];
        out[n++] = kAlphabet[group >> 12 & 63];
        out[n++] = rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out[n++] = '=';
    }
    out[n++] = '\0';
    return n;
}

std::size_t Base64::Decode(std::string_view text, char* out, std::size_t capacity) {
    char* next = out;
    char* const end = out + capacity;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    int state = 0;
    unsigned previous = 0;
    while (i < size) {
        // The common case: four alphabet characters at a group boundary give three bytes at once.
        while (state == 0 && i + 4 <= size && end - next >= 3) {
            // All four characters are read before a byte is stored, which decoding in place relies
            // on.
            const std::uint32_t group = kDecode.placed[0][in[i]] | kDecode.placed[1][in[i + 1]] |
                                        kDecode.placed[2][in[i + 2]] | kDecode.placed[3][in[i + 3]];
            // The values are joined with OR, so one test finds a bad character in any of the four
            // places.
            if ((group & kBadGroup) != 0) {
                break;
            }
            next[0] = static_cast<char>(group >> 16);
            next[1] = static_cast<char>(group >> 8);
            next[2] = static_cast<char>(group);
            next += 3;
            i += 4;
        }
        if (i == size) {
            break;
        }
        // Anything else one character at a time: characters outside the alphabet are skipped.
        const unsigned value = kDecode.value[in[i++]];
        if (value == kNotInAlphabet) {
            continue;
        }
        // Stays -1 for the first character of a group, whose 6 bits do not fill a byte yet.
        int byte = -1;
        switch (state) {
        case 1:
            byte = previous << 2 | (value >> 4 & 3);
            break;
        case 2:
            byte = previous << 4 | (value >> 2 & 15);
            break;
        case 3:
            byte = previous << 6 | value;
            break;
        default:
            break;
        }
        // The cast keeps the low 8 bits and so drops the bits of `previous` that went into the
        // byte before.
        if (byte >= 0 && next < end) {
            *next++ = static_cast<char>(byte);
        }
        // Skipped characters never get here, so a line break inside a group does not shift the
        // ones after it.
        state = (state + 1) % 4;
        previous = value;
    }
    return static_cast<std::size_t>(next - out);
}
