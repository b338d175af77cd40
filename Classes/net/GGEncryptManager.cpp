#include "net/GGEncryptManager.h"

#include "net/Base64.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// The key character paired with byte i of a data file (key must not be empty).
unsigned char KeyCharAt(std::string_view key, size_t i) {
    const size_t k = i % key.size();
    return static_cast<unsigned char>(k == 0 ? key[key.size() - 1] : key[k - 1]);
}

} // namespace

GGEncryptManager* GGEncryptManager::sharedEncrytManager() {
    // Never destroyed, so callers in static destructors still find it.
    static GGEncryptManager* const instance = [] {
        auto* manager = new GGEncryptManager();
        manager->init();
        return manager;
    }();
    return instance;
}

GGEncryptManager::GGEncryptManager() : m_hexDigits(kHexDigits) {}

bool GGEncryptManager::init() {
    m_hexDigits = kHexDigits;
    return true;
}

// Each byte as two upper-case hex digits of (byte + key) mod 256.
std::string GGEncryptManager::ToHex(std::string_view bytes, int key) const {
    // Unsigned arithmetic wraps modulo 2^32, so (b + key) mod 256 holds for negative keys and INT_MIN.
    const unsigned shift = static_cast<unsigned>(key);
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const unsigned c = (static_cast<unsigned char>(b) + shift) & 0xFF;
        hex += m_hexDigits[c >> 4];
        hex += m_hexDigits[c & 15];
    }
    return hex;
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
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) - KeyCharAt(key, i));
    return plain;
}

std::string GGEncryptManager::Encrypt(const std::string& text, const std::string& key) const {
    if (key.empty())
        return std::string();
    std::string shifted = text;
    for (size_t i = 0; i < shifted.size(); ++i)
        shifted[i] = static_cast<char>(static_cast<unsigned char>(shifted[i]) + KeyCharAt(key, i));
    return Base64::Encode(shifted);
}

std::size_t GGEncryptManager::Base64_Decode(const char* text, unsigned char* out,
                                            std::size_t capacity) const {
    return Base64::Decode(text ? std::string_view(text) : std::string_view(), reinterpret_cast<char*>(out),
                          capacity);
}

std::size_t GGEncryptManager::Base64_Encode(const unsigned char* src, std::size_t length, char* out) const {
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(src), src ? length : 0), out);
}
