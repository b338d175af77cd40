#include "net/GGEncryptManager.h"

#include "net/Base64.h"

#include <algorithm>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Passes of the key shifted in one run: a run this long lets the compiler shift many bytes at a time.
constexpr size_t kPassesPerRun = 16;

// Shifts every byte of a data file by its key character with `shift` (down to decipher, up to encipher).
// Byte 0 takes the last key character and byte i > 0 key[(i - 1) mod L], so after byte 0 the key runs
// from its start in whole passes (key must not be empty).
template <class Shift> void ShiftByKey(std::string& text, std::string_view key, Shift shift) {
    if (text.empty()) {
        return;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    bytes[0] = shift(bytes[0], static_cast<unsigned char>(key.back()));
    std::basic_string<unsigned char> run;
    for (size_t pass = 0; pass < kPassesPerRun; ++pass) {
        run.append(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    }
    // Plain pointers and sizes: stores through unsigned char could otherwise change the strings.
    const unsigned char* keys = run.data();
    const size_t runSize = run.size();
    const size_t size = text.size();
    for (size_t start = 1; start < size; start += runSize) {
        const size_t count = std::min(runSize, size - start);
        unsigned char* part = bytes + start;
        for (size_t k = 0; k < count; ++k) {
            part[k] = shift(part[k], keys[k]);
        }
    }
}

const auto kDown = [](unsigned char byte, unsigned char by) { return static_cast<unsigned char>(byte - by); };
const auto kUp = [](unsigned char byte, unsigned char by) { return static_cast<unsigned char>(byte + by); };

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
    std::string plain(data, length);
    Decription(plain, key);
    return plain;
}

void GGEncryptManager::Decription(std::string& data, std::string_view key) const {
    if (key.empty()) {
        data.clear();
        return;
    }
    data.resize(Base64::Decode(data, data.data(), data.size()));
    ShiftByKey(data, key, kDown);
}

std::string GGEncryptManager::Encrypt(const std::string& text, const std::string& key) const {
    if (key.empty())
        return std::string();
    std::string shifted = text;
    ShiftByKey(shifted, key, kUp);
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
