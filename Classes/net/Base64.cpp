#include "net/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for anything else.
int ValueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out(EncodedSize(bytes.size()), '\0');
    out.resize(Encode(bytes, out.data()) - 1);
    return out;
}

std::string Base64::Decode(std::string_view text) {
    // Four characters give at most three bytes; a trailing group of two or three gives one or two.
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
    std::size_t n = 0;
    int state = 0;
    int previous = 0;
    for (const char c : text) {
        const int value = ValueOf(static_cast<unsigned char>(c));
        if (value < 0)
            continue;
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
        if (byte >= 0 && n < capacity)
            out[n++] = static_cast<char>(byte);
        state = (state + 1) % 4;
        previous = value;
    }
    return n;
}
