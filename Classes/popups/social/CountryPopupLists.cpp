// The language and nation lists behind the picker and the settings popup.
#include "popups/social/CountryPopup.h"

#include "app/GGCommonUtil.h"
#include "data/DataFileReader.h"
#include "data/JsonRead.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int kLanguageListKey = 33010059;
constexpr int kNationListKey = 33010060;
// Frame names are formatted into a buffer of this size.
constexpr std::size_t kFlagFrameNameSize = 128;

// Describes one list file: where it lies, which member holds the rows, under which key it is
// cached and how a row becomes an entry. A further list needs a row in the table below and a case
// in GetCountryStringIndex.
struct CountryFile {
    const char* path;
    const char* rootKey;
    int listKey;
    CountryInfo (*entryOf)(const Json::Value& row);
};

// The "String" field is the code here, while in a nation's row it is the name.
CountryInfo LanguageOf(const Json::Value& row) {
    return CountryInfo{JsonRead::String(row, "Name"), JsonRead::String(row, "String"), ""};
}

// A nation's code is its flag file's name up to the first ".": "KOR.png" is "KOR".
CountryInfo NationOf(const Json::Value& row) {
    // Without a "." find returns npos and the whole name becomes the code. A name that starts with
    // "." gives an empty code, and the loader leaves that entry out.
    const std::string flag = JsonRead::String(row, "NationPNG");
    return CountryInfo{JsonRead::String(row, "String"), flag.substr(0, flag.find('.')), flag};
}

const CountryFile kCountryFiles[] = {
    {"Data/Country_Language.dat", "Language", kLanguageListKey, &LanguageOf},
    {"Data/Country_Nation.dat", "Nation", kNationListKey, &NationOf},
};

// List key -> entries in file order; filled on first use and kept for the process.
std::map<int, std::vector<CountryInfo>> g_mapCountryInfoList;

} // namespace

void CountryPopup::LoadCountryData() {
    for (const CountryFile& file : kCountryFiles) {
        // Makes repeated calls cheap and leaves references to a cached list valid.
        if (g_mapCountryInfoList.count(file.listKey) != 0) {
            continue;
        }
        Json::Value root;
        // A file that fails leaves its key out of the cache. If the other list was read, the
        // failed one is tried again only by a direct call or after a release, since GetCountryList
        // loads only into an empty cache.
        if (DataFileReader::Read(file.path, root) != DataFileReader::Result::Ok) {
            GGCommonUtil::LOG("CountryPopup: [%s] not read; its list stays empty", file.path);
            continue;
        }
        // Only logged: the key is still cached below, so this file is not read again.
        if (!JsonRead::Member(root, file.rootKey).isArray()) {
            GGCommonUtil::LOG("CountryPopup: [%s] holds no \"%s\" list", file.path, file.rootKey);
        }
        std::vector<CountryInfo> entries;
        int skipped = 0;
        for (const Json::Value& row : JsonRead::Array(root, file.rootKey)) {
            CountryInfo entry = file.entryOf(row);
            // An entry without a code could be chosen but never shown as the current one.
            if (entry.Code.empty()) {
                ++skipped;
                continue;
            }
            entries.push_back(std::move(entry));
        }
        if (skipped > 0) {
            GGCommonUtil::LOG("CountryPopup: [%s] %d entries without a code left out", file.path, skipped);
        }
        g_mapCountryInfoList.emplace(file.listKey, std::move(entries));
    }
}

// Ends the life of every list, so references from GetCountryList and pointers from FindCountry
// must not be used afterwards. The next GetCountryList reads the files again.
void CountryPopup::ReleaseCountryData() {
    g_mapCountryInfoList.clear();
}

int CountryPopup::GetCountryStringIndex(kCountryType kind) {
    switch (kind) {
    case kCountryLanguage:
        return kLanguageListKey;
    case kCountryNation:
        return kNationListKey;
    }
    // No list has the key 0, so an unknown kind finds nothing in the cache.
    return 0;
}

const std::vector<CountryInfo>& CountryPopup::GetCountryList(kCountryType kind) {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<CountryInfo> kNone;
    if (g_mapCountryInfoList.empty()) {
        LoadCountryData();
    }
    const auto found = g_mapCountryInfoList.find(GetCountryStringIndex(kind));
    return found == g_mapCountryInfoList.end() ? kNone : found->second;
}

const CountryInfo* CountryPopup::FindCountry(kCountryType kind, const char* code) {
    // Tested first, since comparing a std::string with a null pointer is undefined.
    if (!code) {
        return nullptr;
    }
    for (const CountryInfo& entry : GetCountryList(kind)) {
        if (entry.Code == code) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CountryPopup::FlagFrameName(const std::string& flagFile) {
    char name[kFlagFrameNameSize];
    const int length = std::snprintf(name, sizeof name, "pub_flag_%s", flagFile.c_str());
    // snprintf returns the length the full text needs, without its closing zero. The prefix takes
    // 9 bytes, so a flag name of 118 bytes gives 127 and fits; one of 119 gives 128 and is refused
    // rather than cut short.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof name) {
        GGCommonUtil::LOG("CountryPopup: flag file name of %zu bytes is too long", flagFile.size());
        return std::string();
    }
    return name;
}
