/*
 * Turns a language or country number into fixed codes: RowOf picks one table row, and each public
 * function returns one column of it.
 */
#include "app/LocaleCodes.h"

#include <iterator>

namespace {

// A row's place in the table is its number, so new rows go at the end; inserting one would shift
// those after it.
struct LocaleRow {
    const char* language;
    const char* nation;
    const char* local;
};

// Indexed by language number. Dutch (6) and Arabic (12) have no codes of their own on the server side.
constexpr LocaleRow kRows[] = {
    {"EN", "USA", "English"},    {"CN", "CHN", "Chinese"},    {"FR", "FRA", "French"},
    {"IT", "ITA", "Italian"},    {"DE", "DEU", "German"},     {"SP", "ESP", "Spanish"},
    {"ET", "ETC", "English"},    {"RU", "RUS", "Russian"},    {"KR", "KOR", "Korean"},
    {"JP", "JPN", "Japanese"},   {"HU", "HUN", "Hungarian"},  {"PT", "PRT", "Portuguese"},
    {"AE", "ARE", "English"},    {"PL", "POL", "Polish"},     {"TR", "TUR", "Turkish"},
    {"CT", "TPE", "Taiwan"},     {"VN", "VNM", "Vietnamese"}, {"TH", "THA", "Thai"},
    {"ID", "IDN", "Indonesian"}, {"HI", "IND", "Hindi"},      {"MA", "MYS", "Malay"},
};

// The same codes as row 6.
constexpr LocaleRow kFallback = {"ET", "ETC", "English"};

// Numbers 0 to 20 give their row; -1 and 21 give the fallback.
const LocaleRow& RowOf(int number) {
    return number >= 0 && number < static_cast<int>(std::size(kRows)) ? kRows[number] : kFallback;
}

} // namespace

const char* LanguageCodeOf(int languageNumber) {
    return RowOf(languageNumber).language;
}

const char* NationCodeOf(int languageNumber) {
    return RowOf(languageNumber).nation;
}

const char* LocalCodeOf(int countryNumber) {
    return RowOf(countryNumber).local;
}
