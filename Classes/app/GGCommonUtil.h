#pragma once

#include "app/Tag_UniCodeData.h"
#include "base/Geometry.h"

#include <cstddef>
#include <ctime>
#include <string>

namespace eng {
class Node;
}

// The module's shared helpers: where resource files are found (a patched copy in the writable folder's
// "Resources/" wins over the app package), whole-file readers (deciphering data files on the way), the
// log, time, duration and amount texts, bounded random draws, the language, nation and locale codes,
// and the nickname character checks.
//
// Every operation is static, so both GGCommonUtil::X(...) and sharedCommonUtil()->X(...) reach it; the
// singleton only holds the buffers that some results point into. Nothing fails loudly: a failure gives
// null or an empty result and a log line. Main thread only.
class GGCommonUtil {
public:
    static GGCommonUtil* sharedCommonUtil();

    virtual ~GGCommonUtil() = default;
    GGCommonUtil(const GGCommonUtil&) = delete;
    GGCommonUtil& operator=(const GGCommonUtil&) = delete;

    // One line to the engine's log, printf-style; cut at 1,023 characters.
    static void LOG(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Full path of a resource name such as "Data/ListItem_All.dat": the writable folder's "Resources/"
    // copy when it exists, otherwise the engine's lookup in the app package. The path may name a
    // missing file.
    static std::string FilePath_Smart(const std::string& name);

    // Whole files as new NUL-terminated buffers (release with delete[]), or null with one log line
    // naming the path tried. `mode` is the fopen-style mode of the callers ("rt"); files are read as
    // they are. With `decrypt` the resource is a data file and the buffer holds its plain text.
    static char* getFile_Smart(const std::string& name, const char* mode, bool decrypt);
    // The same text without the copy into a new buffer: false, with the same log line, when the file
    // cannot be read.
    static bool getFileText_Smart(const std::string& name, bool decrypt, std::string& text);
    // A file of the writable folder ("ClientConfig.txt"); existDataFile tells whether it is there.
    static char* getWritableFile(const std::string& name, const char* mode);
    // Whether a resource name taken from patchable data (the string table) stays inside the folder it is
    // put under: not empty, not absolute, no "..".
    static bool IsSafeResourceName(const std::string& name);
    // A resource by the engine's own lookup alone (its search roots).
    static char* getStaticDataFile(const std::string& name, const char* mode);
    static bool existDataFile(const std::string& name);

    // Times, from the engine's clock and the local time zone.
    static int getCurrentDay();
    // The utility's own record, overwritten by the next call.
    static const std::tm* getCurrentDateTime();
    static std::time_t getCurrentTime();
    // The coming Monday 00:00 local time plus the current second count (a week on, on a Monday), in
    // single precision as the client configuration stores it.
    static float GetNextMonday();
    // "year-month-day hour:minute:second" as local time, with daylight saving taken as off; a missing
    // or unreadable number counts 0.
    static int GetStringToTime(const std::string& text);
    // "mm:ss" below an hour, "hh:mm:ss" below a day, else the local date and time of the value.
    static std::string GetTimeToString(long seconds);
    // "mm:ss", "hh:mm:ss" or "%dDay hh:mm:ss" of a countdown, truncated to whole seconds.
    static std::string GetTimeFromRemainSec(double seconds);
    // "mm.yyyy" of the local month.
    static std::string GetCurYearMonth();
    // year * 100 + month of the local month.
    static int GetCurYearMonthDate();

    // Groups the digits of a number text in threes with "," in place; a leading sign stays in front.
    // Leaves the text alone when the grouped text and its NUL would not fit in `capacity` bytes.
    static void AddComma(char* text, std::size_t capacity);
    // The amount rounded to a whole number and grouped; points into the utility's buffer, which the
    // next call overwrites.
    static const char* AddComma(double amount);

    // a + draw mod (b - a), in [a, b); a when b <= a.
    static int RangeRand(int a, int b);
    // a + draw * 2^-31 * (b - a), in [a, b).
    static float fgRangeRand(float a, float b);

    static bool CollisionRect(const eng::Rect& a, const eng::Rect& b);
    // End call of action sequences: removes the node from its parent.
    static void ClearFromParent(eng::Node* node);

    // The device's language number (0 English ... 20 Malay).
    static int GetLanguage();
    // Codes of the device language (GetLanguageCode, GetNationCode) and country (GetLocalCode); see
    // LocaleCodes.h. Literals, valid for the whole run.
    static const char* GetLanguageCode();
    static const char* GetNationCode();
    static const char* GetLocalCode();

    // Percent-encodes a query value: ASCII letters, digits and "@./-_:" stay, every other byte becomes
    // "%xx" (lower-case hex). New text to release with free(); null for null.
    static char* urlEncode(const char* text);

    static int FlatformValue(int first, int second);

    // Decodes UTF-8 for the name checks (release with delete). Lead bytes from 0xE0 up start a
    // three-byte sequence and keep the low 16 bits; a byte that starts no complete sequence becomes
    // code 0 and is passed over alone, so the whole text is always consumed and never overrun.
    static Tag_UniCodeData* ConvertUnicodeToUTF8(const char* text);
    // Every character an ASCII letter or digit, a Hangul syllable or a Hangul compatibility letter.
    static bool IsHangulCheck(const Tag_UniCodeData* data);
    // Every character an ASCII letter or digit or a complete syllable (lone compatibility letters fail).
    static bool IsChoJwungSungCheck(const Tag_UniCodeData* data);

private:
    GGCommonUtil() = default;

    // Room for "%.0f" of the largest double with its commas and sign.
    char amount_[512] = {};
    std::tm dateTime_{};
};
