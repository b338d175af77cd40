// The text utilities that see typed names, server texts and query values: the UTF-8 walk with the Hangul
// name checks, URL encoding, Base64, the data-file cipher, the time parser and the thousands separator.
#include "FuzzEnvironment.h"

#include "app/GGCommonUtil.h"
#include "app/Tag_UniCodeData.h"
#include "net/Base64.h"
#include "net/GGEncryptManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Aborting rather than returning is what makes a broken property count: libFuzzer reports the
// abort as a crash and keeps the input that led to it.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The walk gets a C string, so it ends at the first zero byte of the input. That is why the
// consumed length is compared with strlen and not with text.size(): for "ab", a zero byte and "c",
// readPos must be 2. The unique_ptr owns the decoded data, which both name checks then read.
void Utf8Walk(const std::string& text) {
    std::unique_ptr<Tag_UniCodeData> decoded(GGCommonUtil::ConvertUnicodeToUTF8(text.c_str()));
    Check(decoded != nullptr, "the walk decodes every text");
    Check(decoded->readPos == static_cast<int>(std::strlen(text.c_str())), "the walk consumes the whole text");
    // Three characters must give six bytes in codes.
    Check(decoded->codes.size() == 2u * static_cast<unsigned>(decoded->charCount), "two bytes per character");
    GGCommonUtil::IsHangulCheck(decoded.get());
    GGCommonUtil::IsChoJwungSungCheck(decoded.get());
}

// The result is a C string that the caller owns and releases with free.
void UrlEncode(const std::string& text) {
    char* encoded = GGCommonUtil::urlEncode(text.c_str());
    Check(encoded != nullptr, "urlEncode answers text");
    for (const char* c = encoded; *c; ++c) {
        // The upper bound also turns down bytes from 128 up, whether char is signed or not.
        Check(*c > ' ' && *c < 127 && *c != '&' && *c != '?' && *c != '=', "an encoded value carries no separator");
    }
    std::free(encoded);
}

void Ciphers(const std::string& text) {
    Check(Base64::Decode(Base64::Encode(text)) == text, "Base64 round trip");
    // Arbitrary text need not be valid Base64 or cipher text, so here and in the later unchecked
    // calls the result is ignored and only a crash counts.
    Base64::Decode(text);
    const GGEncryptManager* cipher = GGEncryptManager::sharedEncrytManager();
    const std::string key = "fuzz-key";
    const std::string sealed = cipher->Encrypt(text, key);
    Check(cipher->Decription(sealed.data(), sealed.size(), key) == text, "data-file cipher round trip");
    cipher->Decription(text.data(), text.size(), key);
    cipher->Encrypt(text, 37);
    cipher->EncryptData(text, 37);
}

void Numbers(const std::string& text) {
    GGCommonUtil::GetStringToTime(text);
    char buffer[64];
    // Longer text is cut to 63 characters and always terminated, so AddComma may start from a full
    // buffer with no room for a separator.
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    GGCommonUtil::AddComma(buffer, sizeof buffer);
    Check(std::strlen(buffer) < sizeof buffer, "AddComma stays in its buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    const std::uint8_t which = input.Byte();
    const std::string text(input.Rest());
    switch (which % 4) {
    case 0:
        Utf8Walk(text);
        break;
    case 1:
        UrlEncode(text);
        break;
    case 2:
        Ciphers(text);
        break;
    default:
        Numbers(text);
        break;
    }
    return 0;
}
