#include "data/GGGameData.h"

#include "app/GGCommonUtil.h"
#include "data/DataFileReader.h"
#include "data/JsonRead.h"
#include "data/TableRows.h"

#include <cstdio>
#include <string>
#include <utility>

// The loaders of the content tables. Every loader empties its table before reading, so a missing or
// broken file leaves an empty table (one log line: the file reader's for a missing file, ours for one
// that does not parse) and the lookups answer their neutral values.

namespace {

using FileRead = DataFileReader::Result;

struct TableFile {
    const char* path;
    const char* rootKey;
    // Set for the tables where a repeated key is a data error that stops the load; the others keep the
    // first row of a key.
    const char* duplicateMessage = nullptr;
    // What a missing file answers.
    int missingResult = 1;
};

// Fills `table` from the rows of one file. `convert(row, position, key, record)` reads a row (position
// counts from 1) and returns false for a row the table does not take.
template <typename Record, typename Convert>
int LoadTable(const TableFile& file, std::map<int, Record>& table, Convert convert) {
    table.clear();
    Json::Value root;
    switch (DataFileReader::Read(file.path, root)) {
    case FileRead::Missing:
        return file.missingResult;
    case FileRead::Unparsable:
        return 0;
    case FileRead::Ok:
        break;
    }
    const Json::Value& rows = JsonRead::Array(root, file.rootKey);
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        if (!row.isObject()) {
            GGCommonUtil::LOG("%s: row %u is not an object; skipped", file.path, i + 1);
            continue;
        }
        int key = 0;
        Record record;
        if (!convert(row, static_cast<int>(i) + 1, key, record)) {
            continue;
        }
        if (!table.emplace(key, std::move(record)).second && file.duplicateMessage != nullptr) {
            // The check that stops a broken table from shipping: the rows after the repeat are not read.
            GGCommonUtil::LOG("Check Data : %s %d (%s)", file.duplicateMessage, key, file.path);
            return 0;
        }
    }
    return 1;
}

// A converter for tables whose key is a column of the row.
template <typename Record> auto ByColumn(const char* keyColumn, Record (*read)(const Json::Value&)) {
    return [keyColumn, read](const Json::Value& row, int, int& key, Record& record) {
        key = JsonRead::Int(row, keyColumn);
        record = read(row);
        return true;
    };
}

// A converter for the upgrade tables, keyed by row position rather than by their "Level" column.
template <typename Record> auto ByPosition(Record (*read)(const Json::Value&)) {
    return [read](const Json::Value& row, int position, int& key, Record& record) {
        key = position;
        record = read(row);
        return true;
    };
}

// Tables of two int columns.
auto IntPair(const char* keyColumn, const char* valueColumn) {
    return [keyColumn, valueColumn](const Json::Value& row, int, int& key, int& value) {
        key = JsonRead::Int(row, keyColumn);
        value = JsonRead::Int(row, valueColumn);
        return true;
    };
}

constexpr int kEventTypeNeverLoaded = 11;

} // namespace

int GGGameData::LoadStringData() {
    // The code becomes part of a file name: only the codes of the shipped text tables pass.
    if (!IsKnownLanguageCode(m_AccountInfo.Language)) {
        GGCommonUtil::LOG("LoadStringData: unknown language code; using EN");
        m_AccountInfo.SetLanguage("EN");
    }
    const auto loadLanguage = [this] {
        char path[64];
        std::snprintf(path, sizeof path, "Data/ListString_%s.dat", m_AccountInfo.Language);
        return LoadTable(TableFile{path, "StringList", "Duplicate String Index", -1}, m_mapStringData,
                         [](const Json::Value& row, int, int& key, ListStringData& text) {
                             text = TableRows::Text(row);
                             key = static_cast<int>(text.Index);
                             return true;
                         });
    };
    int result = loadLanguage();
    if (result == -1 && std::string(m_AccountInfo.Language) != "EN") {
        m_AccountInfo.SetLanguage("EN");
        result = loadLanguage();
    }
    // No text table at all: every text reads empty.
    return result == -1 ? 1 : result;
}

int GGGameData::LoadGameUpdatInfo() {
    m_NewMap01 = false;
    m_NewMap02 = false;
    m_CanBuyOneXManCard = false;
    m_HolidayEvent = false;
    m_ExtremeWave = 0;
    Json::Value root;
    switch (DataFileReader::Read("Data/GameUpdateInfo_AOS.dat", root)) {
    case FileRead::Missing:
        return 1;
    case FileRead::Unparsable:
        return 0;
    case FileRead::Ok:
        break;
    }
    m_NewMap01 = JsonRead::Bool(root, "NewMap01");
    m_NewMap02 = JsonRead::Bool(root, "NewMap02");
    m_CanBuyOneXManCard = JsonRead::Bool(root, "CanBuyOneXManCard");
    m_HolidayEvent = JsonRead::Bool(root, "HolidayEvent");
    m_ExtremeWave = JsonRead::Int(root, "ExtremeWave");
    return 1;
}

int GGGameData::LoadFilter() {
    m_vecFilter.clear();
    Json::Value root;
    if (DataFileReader::Read("Data/Filter_All.dat", root) != FileRead::Ok) {
        return 0;
    }
    for (const Json::Value& row : JsonRead::Array(root, "Filter")) {
        std::string word = JsonRead::String(row, "String");
        // An empty word would match every name.
        if (!word.empty()) {
            m_vecFilter.push_back(std::move(word));
        }
    }
    return 1;
}

int GGGameData::LoadItemData() {
    return LoadTable(TableFile{"Data/ListItem_All.dat", "ItemList", "Duplicate Item Index"}, m_mapItemData,
                     ByColumn("Index", &TableRows::Item));
}

int GGGameData::LoadSkillData() {
    return LoadTable(TableFile{"Data/ListSkill_All.dat", "SkillList", "Duplicate Skill Index"},
                     m_mapSkillData, ByColumn("Index", &TableRows::Skill));
}

int GGGameData::LoadEnemyData() {
    return LoadTable(TableFile{"Data/ListEnemy_All.dat", "EnemyList", "Duplicate Enemy Index"},
                     m_mapEnemyData, ByColumn("Index", &TableRows::Enemy));
}

int GGGameData::LoadCannonData() {
    return LoadTable(TableFile{"Data/UpgradeTable_Cannon.dat", "UpgradeTable"}, m_mapCannonData,
                     ByPosition(&TableRows::Cannon));
}

int GGGameData::LoadStorageData() {
    return LoadTable(TableFile{"Data/UpgradeTable_Storage.dat", "UpgradeTable"}, m_mapStorageData,
                     ByPosition(&TableRows::Storage));
}

int GGGameData::LoadStageValueData() {
    const int normal = LoadTable(TableFile{"Data/ListNewStageValue_All.dat", "StageValue"}, m_mapStageValue,
                                 ByColumn("Castle", &TableRows::Stage));
    if (normal == 0) {
        return 0;
    }
    return LoadTable(TableFile{"Data/ListEventStageValue_All.dat", "EventStageValue"}, m_mapEventStageValue,
                     ByColumn("Castle", &TableRows::EventStage));
}

int GGGameData::LoadStageDropData() {
    return LoadTable(TableFile{"Data/ListNewStageDrop_All.dat", "StageDrop"}, m_mapStageDrop,
                     ByColumn("Castle", &TableRows::Drop));
}

int GGGameData::LoadExpData() {
    return LoadTable(TableFile{"Data/ListLevel_All.dat", "ListLevel"}, m_mapExpValue,
                     ByColumn("Level", &TableRows::Level));
}

int GGGameData::LoadXManMixData() {
    return LoadTable(TableFile{"Data/ListMixXMan_All.dat", "MixXMan"}, m_mapXManMixInfo,
                     ByColumn("XManIdx", &TableRows::Mix));
}

int GGGameData::LoadHeroSkillData() {
    return LoadTable(TableFile{"Data/HeroSkillInfo_All.dat", "HeroInfo"}, m_mapHeroSkillInfo,
                     ByColumn("XManIdx", &TableRows::HeroSkill));
}

int GGGameData::LoadItemDiceRate() {
    return LoadTable(TableFile{"Data/ItemDiceRate_All.dat", "Dice"}, m_mapItemDiceRate,
                     IntPair("Num", "Probability"));
}

int GGGameData::LoadAdmobRate() {
    return LoadTable(TableFile{"Data/AdMobRate_All.dat", "Admob", nullptr, 0}, m_mapAdmobRate,
                     IntPair("ID", "Probability"));
}

int GGGameData::LoadExtreamRewardData() {
    return LoadTable(TableFile{"Data/ListExtreamReward_All.dat", "ExtreamReward"}, m_mapExtreamReward,
                     ByColumn("Wave", &TableRows::ExtreamReward));
}

int GGGameData::LoadEventData() {
    const char* localColumn = GGCommonUtil::GetLocalCode();
    return LoadTable(TableFile{"Data/EventList_AOS.dat", "EventList"}, m_mapEventData,
                     [localColumn](const Json::Value& row, int, int& key, EventData& event) {
                         if (JsonRead::Int(row, "ON") == 0 || JsonRead::Int(row, localColumn) == 0) {
                             return false;
                         }
                         event = TableRows::Event(row);
                         key = event.Index;
                         return event.Type != kEventTypeNeverLoaded;
                     });
}

void GGGameData::LoadContentTables() {
    LoadFilter();
    LoadStringData();
    LoadItemData();
    LoadSkillData();
    LoadEnemyData();
    LoadCannonData();
    LoadStorageData();
    LoadStageValueData();
    LoadStageDropData();
    LoadExpData();
    LoadXManMixData();
    LoadHeroSkillData();
    LoadItemDiceRate();
    LoadAdmobRate();
    LoadExtreamRewardData();
    LoadEventData();
}
