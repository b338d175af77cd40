#include "app/GGCommonUtil.h"

#include "DataFileKey.h"
#include "app/AppDelegate.h"
#include "app/LocaleCodes.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "net/GGEncryptManager.h"
#include "nodes/Node.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Patched resources live here, under the writable folder.
constexpr char kPatchFolder[] = "Resources/";

// A new buffer holding the bytes and a terminating NUL, for callers that parse it as text.
char* NewTerminatedCopy(const std::string& bytes) {
    char* buffer = new char[bytes.size() + 1]();
    std::memcpy(buffer, bytes.data(), bytes.size());
    return buffer;
}

// Reads the whole file at `path`; false with the reader's failure line when it cannot be read.
bool ReadWholeFile(const std::string& path, const char* reader, std::string& bytes) {
    if (eng::FileUtils::getInstance().getFileData(path, bytes)) {
        return true;
    }
    GGCommonUtil::LOG("Error : [%s] %s Failed!!!", path.c_str(), reader);
    return false;
}

char* ReadTerminated(const std::string& path, const char* reader) {
    std::string bytes;
    return ReadWholeFile(path, reader, bytes) ? NewTerminatedCopy(bytes) : nullptr;
}

std::time_t Now() {
    eng::TimeOfDay now;
    if (!eng::Clock::current().timeOfDay(now)) {
        GGCommonUtil::LOG("GGCommonUtil: the time of day cannot be read");
        return 0;
    }
    return static_cast<std::time_t>(now.seconds);
}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return length < 0 ? std::string() : std::string(text);
}

std::string LocalDateTimeText(const std::tm& t) {
    return Format("%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
}

// Decimal value of a date-time field as the C library's atoi reads it, bounded so that no field
// arithmetic can overflow; such values are far outside any date mktime accepts anyway.
int FieldValue(const std::string& token) {
    constexpr long kLimit = 100000000L;
    return static_cast<int>(std::clamp(std::strtol(token.c_str(), nullptr, 10), -kLimit, kLimit));
}

// Digits grouped in threes from the right: the first (length - 1) mod 3 + 1 characters, then "," before
// each further three.
std::string GroupInThrees(const std::string& digits) {
    std::string grouped;
    const std::size_t lead = digits.empty() ? 0 : (digits.size() - 1) % 3 + 1;
    grouped.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        grouped += ',';
        grouped.append(digits, i, 3);
    }
    return grouped;
}

bool IsAsciiAlnum(unsigned code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The characters a check may visit: the decoded count, never more than the code text holds.
int CheckedCharCount(const Tag_UniCodeData& data) {
    return std::clamp(data.charCount, 0, static_cast<int>(data.codes.size() / 2));
}

// Both numbers come from the application object; before there is one, the device counts as English.
int DeviceLanguageNumber() {
    eng::Application* app = eng::Application::getInstance();
    return app ? app->getCurrentLanguage() : 0;
}

int DeviceCountryNumber() {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    return app ? app->getCurrentCountry() : 0;
}

} // namespace

GGCommonUtil* GGCommonUtil::sharedCommonUtil() {
    // Never destroyed, so logging from static destructors still works.
    static GGCommonUtil* const instance = new GGCommonUtil();
    return instance;
}

void GGCommonUtil::LOG(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) {
        line[0] = '\0';
    }
    eng::Log::write(line);
}

std::string GGCommonUtil::FilePath_Smart(const std::string& name) {
    // Derived from the writable folder at each lookup, so a change of that folder takes effect at once.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string patched = files.getWritablePath() + kPatchFolder + name;
    if (files.isFileExist(patched)) {
        return patched;
    }
    return files.fullPathForFilename(name);
}

char* GGCommonUtil::getFile_Smart(const std::string& name, const char* /*mode*/, bool decrypt) {
    std::string text;
    return getFileText_Smart(name, decrypt, text) ? NewTerminatedCopy(text) : nullptr;
}

bool GGCommonUtil::getFileText_Smart(const std::string& name, bool decrypt, std::string& text) {
    if (!ReadWholeFile(FilePath_Smart(name), "getFile_Smart", text)) {
        return false;
    }
    if (decrypt) {
        GGEncryptManager::sharedEncrytManager()->Decription(text, kDataFileKey);
    }
    return true;
}

char* GGCommonUtil::getWritableFile(const std::string& name, const char* /*mode*/) {
    return ReadTerminated(eng::FileUtils::getInstance().getWritablePath() + name, "getWritableFile");
}

char* GGCommonUtil::getStaticDataFile(const std::string& name, const char* /*mode*/) {
    return ReadTerminated(eng::FileUtils::getInstance().fullPathForFilename(name), "getStaticDataFile");
}

bool GGCommonUtil::IsSafeResourceName(const std::string& name) {
    return !name.empty() && name[0] != '/' && name[0] != '\\' && name.find("..") == std::string::npos;
}

bool GGCommonUtil::existDataFile(const std::string& name) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    return files.isFileExist(files.getWritablePath() + name);
}

int GGCommonUtil::getCurrentDay() {
    return LocalTime(Now()).tm_mday;
}

const std::tm* GGCommonUtil::getCurrentDateTime() {
    GGCommonUtil* util = sharedCommonUtil();
    util->dateTime_ = LocalTime(Now());
    return &util->dateTime_;
}

std::time_t GGCommonUtil::getCurrentTime() {
    return Now();
}

float GGCommonUtil::GetNextMonday() {
    const std::time_t now = Now();
    const std::tm local = LocalTime(now);
    int days = 7 - local.tm_wday;
    if (days == 7) {
        days = 0;
    }
    // Summed in single precision, term by term, as the stored value always was.
    float result = static_cast<float>(now);
    result += static_cast<float>(days * 86400);
    result += static_cast<float>((23 - local.tm_hour) * 3600);
    result += static_cast<float>((60 - local.tm_min) * 60);
    return result;
}

int GGCommonUtil::GetStringToTime(const std::string& text) {
    // Daylight saving is taken as off, as the server's texts have always been read: in a zone that
    // observes it, a summer time is read an hour late.
    std::tm fields{};
    fields.tm_isdst = 0;
    int* const targets[] = {&fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                            &fields.tm_hour, &fields.tm_min, &fields.tm_sec};
    constexpr int kOffsets[] = {-1900, -1, 0, 0, 0, 0};
    std::size_t next = 0;
    std::string token;
    const auto store = [&] {
        if (next < std::size(targets)) {
            *targets[next] = FieldValue(token) + kOffsets[next];
            ++next;
        }
        token.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == ':') {
            store();
        } else {
            token += c;
        }
    }
    if (!token.empty()) {
        store();
    }
    return static_cast<int>(std::mktime(&fields));
}

std::string GGCommonUtil::GetTimeToString(long seconds) {
    if (seconds < 3600) {
        return Format("%02ld:%02ld", seconds / 60, seconds % 60);
    }
    if (seconds < 86400) {
        return Format("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return LocalDateTimeText(LocalTime(static_cast<std::time_t>(seconds)));
}

std::string GGCommonUtil::GetTimeFromRemainSec(double seconds) {
    // Bounded first: converting a real outside the int range (or NaN) is undefined.
    const double bounded = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -2147483648.0, 2147483647.0);
    const int s = static_cast<int>(bounded);
    const int days = s / 86400;
    const int hours = (days > 0 ? s % 86400 : s) / 3600;
    int minutes = s / 60;
    if (minutes > 59) {
        minutes %= 60;
    }
    const int secs = s % 60;
    if (bounded >= 86400) {
        return Format("%dDay %02d:%02d:%02d", days, hours, minutes, secs);
    }
    if (bounded >= 3600) {
        return Format("%02d:%02d:%02d", hours, minutes, secs);
    }
    return Format("%02d:%02d", minutes, secs);
}

std::string GGCommonUtil::GetCurYearMonth() {
    const std::tm local = LocalTime(Now());
    return Format("%02d.%04d", local.tm_mon + 1, local.tm_year + 1900);
}

int GGCommonUtil::GetCurYearMonthDate() {
    const std::tm local = LocalTime(Now());
    return (local.tm_year + 1900) * 100 + local.tm_mon + 1;
}

void GGCommonUtil::AddComma(char* text, std::size_t capacity) {
    if (text == nullptr || capacity == 0) {
        return;
    }
    const std::size_t length = strnlen(text, capacity);
    if (length == capacity) {
        LOG("AddComma: the text is not terminated within its %zu bytes", capacity);
        return;
    }
    const std::string original(text, length);
    // A sign is kept out of the grouping, so "-123" does not become "-,123".
    const std::size_t sign = !original.empty() && (original[0] == '-' || original[0] == '+') ? 1 : 0;
    const std::string grouped = original.substr(0, sign) + GroupInThrees(original.substr(sign));
    if (grouped.size() >= capacity) {
        LOG("AddComma: no room for the grouped %s", text);
        return;
    }
    std::memcpy(text, grouped.c_str(), grouped.size() + 1);
}

const char* GGCommonUtil::AddComma(double amount) {
    char* buffer = sharedCommonUtil()->amount_;
    const std::size_t capacity = sizeof sharedCommonUtil()->amount_;
    std::snprintf(buffer, capacity, "%.0f", amount);
    AddComma(buffer, capacity);
    return buffer;
}

int GGCommonUtil::RangeRand(int a, int b) {
    if (b <= a) {
        return a;
    }
    // In 64 bits: b - a overflows an int for ranges wider than half the int span.
    const long long range = static_cast<long long>(b) - a;
    return static_cast<int>(a + eng::Random::next() % range);
}

float GGCommonUtil::fgRangeRand(float a, float b) {
    const float draw = static_cast<float>(eng::Random::nextReal());
    const float value = a + draw * (b - a);
    // Rounding to single precision can reach b itself; callers index with the integer part.
    return b > a && value >= b ? std::nextafter(b, a) : value;
}

bool GGCommonUtil::CollisionRect(const eng::Rect& a, const eng::Rect& b) {
    return a.intersectsRect(b);
}

void GGCommonUtil::ClearFromParent(eng::Node* node) {
    if (node != nullptr) {
        node->removeFromParent(true);
    }
}

int GGCommonUtil::GetLanguage() {
    return DeviceLanguageNumber();
}

const char* GGCommonUtil::GetLanguageCode() {
    return LanguageCodeOf(DeviceLanguageNumber());
}

const char* GGCommonUtil::GetNationCode() {
    return NationCodeOf(DeviceLanguageNumber());
}

const char* GGCommonUtil::GetLocalCode() {
    return LocalCodeOf(DeviceCountryNumber());
}

char* GGCommonUtil::urlEncode(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr char kKept[] = "@./-_:";
    const std::size_t length = std::strlen(text);
    char* encoded = static_cast<char*>(std::malloc(length * 3 + 1));
    if (encoded == nullptr) {
        LOG("urlEncode: out of memory for %zu bytes", length);
        return nullptr;
    }
    char* out = encoded;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsAsciiAlnum(byte) || std::strchr(kKept, byte) != nullptr) {
            *out++ = static_cast<char>(byte);
        } else {
            *out++ = '%';
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 15];
        }
    }
    *out = '\0';
    return encoded;
}

int GGCommonUtil::FlatformValue(int /*first*/, int second) {
    return second;
}

Tag_UniCodeData* GGCommonUtil::ConvertUnicodeToUTF8(const char* text) {
    auto* data = new Tag_UniCodeData();
    if (text == nullptr) {
        return data;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    std::size_t pos = 0;
    while (pos < length) {
        const unsigned char b1 = bytes[pos];
        unsigned code = 0;
        std::size_t size = 1;
        if (b1 < 0x80) {
            code = b1;
        } else if ((b1 & 0xE0) == 0xC0 && pos + 1 < length && IsContinuation(bytes[pos + 1])) {
            code = (b1 & 0x1Fu) << 6 | (bytes[pos + 1] & 0x3Fu);
            size = 2;
        } else if (b1 >= 0xE0 && pos + 2 < length && IsContinuation(bytes[pos + 1]) &&
                   IsContinuation(bytes[pos + 2])) {
            code =
                (static_cast<unsigned>(b1) << 12 | (bytes[pos + 1] & 0x3Fu) << 6 | (bytes[pos + 2] & 0x3Fu)) &
                0xFFFFu;
            size = 3;
        }
        // Anything else (a stray continuation byte, a lead without its continuation bytes) stays code 0,
        // one byte wide.
        pos += size;
        data->widthCount += size > 1 ? 2 : 1;
        ++data->charCount;
        data->codes += static_cast<char>(code >> 8);
        data->codes += static_cast<char>(code & 0xFF);
    }
    data->readPos = static_cast<int>(pos);
    return data;
}

bool GGCommonUtil::IsHangulCheck(const Tag_UniCodeData* data) {
    if (data == nullptr) {
        return false;
    }
    const int count = CheckedCharCount(*data);
    for (int i = 0; i < count; ++i) {
        const unsigned code = data->CodeAt(i);
        const bool syllable = code >= 0xAC00 && code <= 0xD7A3;
        const bool letter = code >= 0x3131 && code <= 0x3163;
        if (!IsAsciiAlnum(code) && !syllable && !letter) {
            return false;
        }
    }
    return true;
}

bool GGCommonUtil::IsChoJwungSungCheck(const Tag_UniCodeData* data) {
    if (data == nullptr) {
        return false;
    }
    const int count = CheckedCharCount(*data);
    for (int i = 0; i < count; ++i) {
        const unsigned code = data->CodeAt(i);
        if (IsAsciiAlnum(code)) {
            continue;
        }
        // Distance from the first syllable as a signed 16-bit value, divided with truncation toward zero.
        const int leadIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(code - 0xAC00)) / 588;
        if (leadIndex < 0 || leadIndex > 28) {
            return false;
        }
    }
    return true;
}
