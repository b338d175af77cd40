#pragma once

#include <string>

// Which list the country picker shows.
enum kCountryType {
    kCountryLanguage = 0,
    kCountryNation = 1,
};

// One entry of the language or nation list.
struct CountryInfo {
    std::string Name;
    // The account's code of the entry ("EN", "KOR").
    std::string Code;
    // Nations only: the flag picture's name, the frame "pub_flag_" + FlagFile.
    std::string FlagFile;
};
