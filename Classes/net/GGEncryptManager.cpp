#include "net/GGEncryptManager.h"

#include "net/Base64.h"

#include <algorithm>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Shifts every byte of a data file by its key character, down (-1) to decipher or up (+1) to encipher.
// Byte 0 takes the last key character and byte i > 0 key[(i - 1) mod L], so after byte 0 the key runs
// from its start in whole passes (key must not be empty).
void ShiftByKey(std::string& bytes, std::string_view key, int direction) {
    const auto shift = [direction](char& byte, char keyChar) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) +
                                 direction * static_cast<unsigned char>(keyChar));
    };
    if (bytes.empty()) {
        return;
    }
    shift(bytes[0], key.back());
    for (size_t start = 1; start < bytes.size(); start += key.size()) {
        const size_t count = std::min(key.size(), bytes.size() - start);
        for (size_t k = 0; k < count; ++k) {
            shift(bytes[start + k], key[k]);
        }
    }
}

// Each byte as two upper-case hex digits of (byte + key) mod 256.
std::string ToHex(std::string_view bytes, int key) {
    // Unsigned arithmetic wraps modulo 2^32, so (b + key) mod 256 holds for negative keys and INT_MIN.
    const unsigned shift = static_cast<unsigned>(key);
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const unsigned c = (static_cast<unsigned char>(b) + shift) & 0xFF;
        hex += kHexDigits[c >> 4];
        hex += kHexDigits[c & 15];
    }
    return hex;
}

} // namespace

GGEncryptManager* GGEncryptManager::sharedEncrytManager() {
    // Never destroyed, so callers in static destructors still find it.
    static GGEncryptManager* const instance = new GGEncryptManager();
    return instance;
}

std::string GGEncryptManager::Encrypt(const std::string& url, int key) const {
    if (key == 0)
        return url;
    const size_t mark = url.find('?');
    if (mark == std::string::npos)
        return url;
    const std::string path = url.substr(0, mark);
    const size_t begin = url.find_first_not_of('?', mark);
    if (begin == std::string::npos)
        return path;
    const size_t end = url.find('?', begin);
    const size_t count = end == std::string::npos ? std::string::npos : end - begin;
    return path + "?data=" + ToHex(std::string_view(url).substr(begin, count), key);
}

std::string GGEncryptManager::EncryptData(const std::string& text, int key) const {
    if (key == 0)
        return text;
    return ToHex(text, key);
}

std::string GGEncryptManager::Decription(const char* data, size_t length, std::string_view key) const {
    if (key.empty() || data == nullptr)
        return std::string();
    std::string plain = Base64::Decode(std::string_view(data, length));
    ShiftByKey(plain, key, -1);
    return plain;
}

std::string GGEncryptManager::Encrypt(const std::string& text, const std::string& key) const {
    if (key.empty())
        return std::string();
    std::string shifted = text;
    ShiftByKey(shifted, key, +1);
    return Base64::Encode(shifted);
}
