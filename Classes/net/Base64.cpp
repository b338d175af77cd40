#include "net/Base64.h"

#include <cstddef>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr unsigned char kNotInAlphabet = 0xFF;

// The 6-bit value of every byte, kNotInAlphabet for bytes outside the alphabet.
struct DecodeTable {
    unsigned char value[256];
    constexpr DecodeTable() : value() {
        for (unsigned char& v : value) {
            v = kNotInAlphabet;
        }
        for (int i = 0; i < 64; ++i) {
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
        }
    }
};
constexpr DecodeTable kDecode;

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 0)
        return out;
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2)
        group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    out += '=';
    return out;
}

std::string Base64::Decode(std::string_view text) {
    std::string out(text.size() / 4 * 3 + 2, '\0');
    char* next = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    int state = 0;
    unsigned previous = 0;
    while (i < size) {
        // The common case: four alphabet characters at a group boundary give three bytes at once.
        if (state == 0 && i + 4 <= size) {
            const unsigned a = kDecode.value[in[i]];
            const unsigned b = kDecode.value[in[i + 1]];
            const unsigned c = kDecode.value[in[i + 2]];
            const unsigned d = kDecode.value[in[i + 3]];
            // kNotInAlphabet is the only value with the top bit set.
            if (((a | b | c | d) & 0x80) == 0) {
                const unsigned group = a << 18 | b << 12 | c << 6 | d;
                next[0] = static_cast<char>(group >> 16);
                next[1] = static_cast<char>(group >> 8);
                next[2] = static_cast<char>(group);
                next += 3;
                i += 4;
                continue;
            }
        }
        // Anything else one character at a time: characters outside the alphabet are skipped.
        const unsigned value = kDecode.value[in[i++]];
        if (value == kNotInAlphabet) {
            continue;
        }
        switch (state) {
        case 1:
            *next++ = static_cast<char>(previous << 2 | (value >> 4 & 3));
            break;
        case 2:
            *next++ = static_cast<char>(previous << 4 | (value >> 2 & 15));
            break;
        case 3:
            *next++ = static_cast<char>(previous << 6 | value);
            break;
        default:
            break;
        }
        state = (state + 1) % 4;
        previous = value;
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}
