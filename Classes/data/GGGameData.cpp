/*
 * Answers questions about the game's content tables and converts between the index numbers that
 * key them. The instance lookups go through one helper that returns a pointer into an ordered map
 * or null, and the typed getters turn null into a neutral value, so an empty table behaves like
 * one that lacks the row. The static functions touch no state: they split and build indexes whose
 * decimal digits hold a family, an owner or slot, and a level. Several lookups first build a key
 * with these functions, so numbering and table keys must change together. Two getters draw at
 * random from weights stored in the tables.
 */
#include "data/GGGameData.h"

#include "base/Random.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace {

// Used in two ways: player levels above it are read as this level, while cannon and storage levels
// above it are refused.
constexpr int kMaxTableLevel = 50;
constexpr int kShopSlotCount = 12;
// Equals kItemIndexBase + kShopItemType x 10000 + 1, the index of shop slot 0; the three constants
// must agree or slots and indexes stop converting back.
constexpr int kFirstShopItem = 52010001;
constexpr int kShopItemType = 201;
constexpr int kItemIndexBase = 50000000;
constexpr int kSkillIndexBase = 60000000;
constexpr int kEnemyIndexBase = 71000001;
constexpr int kAllyXmanBase = 72000100;
constexpr int kEnemyXmanBase = 73000100;
// The distance between kEnemyXmanBase and kAllyXmanBase, so adding or subtracting it changes the
// side and leaves slot and level alone.
constexpr int kEnemyXmanOffset = 1000000;
// The X-Man character kinds start at 52 (slot 0).
constexpr int kFirstXmanAnimChar = 52;
constexpr int kAttributeNameBase = 34010071;
// Weights of the random tables are in 1/10000.
constexpr int kWeightScale = 10000;

// Searches without inserting, so asking for an absent key never creates an empty row. The pointer
// refers to the map's own record and dies when that row is erased or the table is emptied.
template <typename Record> const Record* Find(const std::map<int, Record>& table, int key) {
    const auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

// Caps the level from above only: level 73 reads row 50, but level 0 or a negative level needs a
// row of its own or gives null.
const ExpValue* FindLevel(const std::map<int, ExpValue>& table, int level) {
    return Find(table, std::min(level, kMaxTableLevel));
}

// The remainder stays below 10000. Callers lay their weights end to end from 0, so weights that
// sum to less than 10000 leave a share of draws that hits no band.
int WeightedDraw() {
    return static_cast<int>(eng::Random::next() % kWeightScale);
}

// The slot of an X-Man index of the form base + 100 x slot + level.
int SlotOfIndex(int index, int firstIndex) {
    // This is only a lower bound, so the caller has to pass an index of the matching family.
    if (index < firstIndex) {
        return -1;
    }
    // For 72000305 the divisor is 7200 and the remainder 305, which gives 3 - 1 = slot 2. The
    // remainder equals the last four digits only while they are below the divisor.
    return (index % (index / 10000)) / 100 - 1;
}

} // namespace

GGGameData* GGGameData::sharedGameData() {
    static GGGameData* instance = nullptr;
    if (instance == nullptr) {
        // The pointer is set before init runs, so a call to sharedGameData from within init gets
        // this same object instead of starting a second one.
        instance = new GGGameData();
        instance->init();
    }
    return instance;
}

GGGameData::~GGGameData() = default;

void GGGameData::init() {
    Clear();
}

const ListStringData* GGGameData::GetStringRow(int id) const {
    return Find(m_mapStringData, id);
}

// The text belongs to the table row, so the pointer must not be kept across a reload of the texts.
const char* GGGameData::GetStringData(int id) const {
    const ListStringData* text = GetStringRow(id);
    return text != nullptr ? text->String.c_str() : "";
}

unsigned GGGameData::GetStringSizeData(int id) const {
    const ListStringData* text = GetStringRow(id);
    return text != nullptr ? text->FontSize : 0;
}

const char* GGGameData::GetSkillAttrString(int type) const {
    return GetStringData(kAttributeNameBase + type);
}

const ListItemData* GGGameData::GetItemData(int index) const {
    return Find(m_mapItemData, index);
}

// A slot outside the shop becomes index 0 and is then looked up like any other index.
const ListItemData* GGGameData::GetItemDataBySlotNum(int slot) const {
    return GetItemData(GetItemIndexBySlotNum(slot));
}

// Stops at the first gap: with rows for slots 0, 1 and 3 the count is 2, and slot 3 is not
// reached.
int GGGameData::GetItemCount() const {
    int count = 0;
    while (count < kShopSlotCount && GetItemDataBySlotNum(count) != nullptr) {
        ++count;
    }
    return count;
}

const ListSkillData* GGGameData::GetSkillData(int index) const {
    return Find(m_mapSkillData, index);
}

// The base index ends in 00 and the level is added to it: owner 101 and type 2 give 61010200, so
// row 61010201 is read.
const ListSkillData* GGGameData::GetSkillDataByTypeNum(int owner, int type) const {
    return GetSkillData(GetSkillBaseIndexByTypeNum(owner, type) + 1);
}

// Walks the whole table because GetLevel is not its key.
const ListSkillData* GGGameData::GetSkillDataWithGetLevel(int level) const {
    for (const auto& entry : m_mapSkillData) {
        if (entry.second.GetLevel == level) {
            return &entry.second;
        }
    }
    return nullptr;
}

const ListEnemyData* GGGameData::GetEnemyData(int index) const {
    return Find(m_mapEnemyData, index);
}

// Unlike the player level lookups, a level above the cap is not read as 50: it gives null even if
// the table holds such a row.
const CannonData* GGGameData::GetCannonTable(int level) const {
    return level > kMaxTableLevel ? nullptr : Find(m_mapCannonData, level);
}

const StorageData* GGGameData::GetStorageTable(int level) const {
    return level > kMaxTableLevel ? nullptr : Find(m_mapStorageData, level);
}

const StageValue* GGGameData::GetNormalStageValue(int castle) const {
    return Find(m_mapStageValue, castle);
}

int GGGameData::GetNormalStageFireBallTime(int castle) const {
    const StageValue* stage = GetNormalStageValue(castle);
    return stage != nullptr ? stage->FireBallTime : 0;
}

int GGGameData::GetNormalStageLimitLevel(int castle) const {
    const StageValue* stage = GetNormalStageValue(castle);
    return stage != nullptr ? stage->LimitLevel : 99;
}

int GGGameData::GetNormalStageRandomXManLevel(int castle) const {
    const StageValue* stage = GetNormalStageValue(castle);
    return stage != nullptr ? stage->EnemyXManLevel : 1;
}

int GGGameData::GetNormalStageHighScore(int castle) const {
    const StageValue* stage = GetNormalStageValue(castle);
    return stage != nullptr ? stage->HighScore : 9999999;
}

int GGGameData::GetNormalStageRandomXMan(int castle) const {
    const StageValue* stage = GetNormalStageValue(castle);
    if (stage == nullptr) {
        return 0;
    }
    const int draw = WeightedDraw();
    int bandStart = 0;
    for (int i = 0; i < StageValue::kEnemyXManCount; ++i) {
        const int bandEnd = bandStart + stage->Rate[i];
        // Bands are half open, so a draw on a border belongs to the next one. With rates 3000,
        // 2000 and 1000, draw 3000 picks the second entry and draws from 6000 up pick none.
        if (draw >= bandStart && draw < bandEnd) {
            return stage->EnemyXMan[i];
        }
        bandStart = bandEnd;
    }
    return 0;
}

const EventStageValue* GGGameData::GetEventStageValue(int castle) const {
    return Find(m_mapEventStageValue, castle);
}

int GGGameData::GetEventStageXManLevel(int castle) const {
    const EventStageValue* stage = GetEventStageValue(castle);
    return stage != nullptr ? stage->EnemyXManLevel : 1;
}

int GGGameData::GetEventStageFireBallTime(int castle) const {
    const EventStageValue* stage = GetEventStageValue(castle);
    return stage != nullptr ? stage->FireBallTime : 0;
}

int GGGameData::GetEventStageNeedGold(int castle) const {
    const EventStageValue* stage = GetEventStageValue(castle);
    return stage != nullptr ? stage->NeedGold : 9999999;
}

int GGGameData::GetEventStageHighScore(int castle) const {
    const EventStageValue* stage = GetEventStageValue(castle);
    return stage != nullptr ? stage->HighScore : 9999999;
}

const StageDrop* GGGameData::GetStageDropInfo(int castle) const {
    return Find(m_mapStageDrop, castle);
}

int GGGameData::GetMaxExp(int level) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    return row != nullptr ? row->Exp : 99999999;
}

float GGGameData::GetLevelAP(int level) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    return row != nullptr ? row->LevelAP : 0.0f;
}

float GGGameData::GetLevelHP(int level) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    return row != nullptr ? row->LevelHP : 0.0f;
}

float GGGameData::GetLevelMP(int level) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    return row != nullptr ? row->LevelMP : 0.0f;
}

int GGGameData::GetLevelAddGold(int level) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    return row != nullptr ? row->LevelAddGold : 0;
}

// Gives the bonus alone, not the value with the bonus added: 250 at 10 percent gives 25.
int GGGameData::GetLevelPoint(int level, int value) const {
    const ExpValue* row = FindLevel(m_mapExpValue, level);
    if (row == nullptr) {
        return value;
    }
    const float point = static_cast<float>(value) * row->LevelAddParam / 100.0f;
    // A bonus beyond the int range saturates rather than wrapping.
    if (point >= 2147483648.0f) {
        // The test uses 2147483648 because a float holds it exactly, which it cannot do for
        // INT_MAX; converting anything that large to int would be undefined.
        return INT_MAX;
    }
    if (point <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(point);
}

// The level inside the index is dropped and replaced by the argument: index 72000305 with level 4
// reads row 72000304.
const XManMixInfo* GGGameData::GetXManMixInfo(int index, int level) const {
    return Find(m_mapXManMixInfo, GetXmanBaseIndexByIndex(index) + level);
}

const HeroSkillInfo* GGGameData::GetSkillAttr(int xmanIndex) const {
    return Find(m_mapHeroSkillInfo, xmanIndex);
}

const ExtreamRewardData* GGGameData::GetExtreamRewardData(int wave) const {
    return Find(m_mapExtreamReward, wave);
}

int GGGameData::GetAdmobRate(int id) const {
    const int* rate = Find(m_mapAdmobRate, id);
    return rate != nullptr ? *rate : 0;
}

int GGGameData::GetItemDiceNum() const {
    const int draw = WeightedDraw();
    int bandStart = 0;
    // The map's order fixes the bands, lowest face first. With weights 5000, 3000 and 2000, draw
    // 7999 gives the second face and draw 8000 the third.
    for (const auto& face : m_mapItemDiceRate) {
        const int bandEnd = bandStart + face.second;
        if (draw >= bandStart && draw < bandEnd) {
            return face.first;
        }
        bandStart = bandEnd;
    }
    return 1;
}

int GGGameData::GetFilterStringCount() const {
    return static_cast<int>(m_vecFilter.size());
}

const char* GGGameData::GetFilterString(int i) const {
    if (i < 0 || i >= GetFilterStringCount()) {
        return nullptr;
    }
    return m_vecFilter[static_cast<std::size_t>(i)].c_str();
}

bool GGGameData::IsEvent() const {
    return !m_mapEventData.empty();
}

bool GGGameData::IsEventOn(int index) const {
    return m_mapEventData.count(index) != 0;
}

bool GGGameData::IsEventTypeOn(int type) const {
    return GetEventDataByType(type) != nullptr;
}

const EventData* GGGameData::GetEventDataByType(int type) const {
    for (const auto& entry : m_mapEventData) {
        if (entry.second.Type == type) {
            return &entry.second;
        }
    }
    return nullptr;
}

void GGGameData::EraseEventType(int type) {
    for (auto it = m_mapEventData.begin(); it != m_mapEventData.end();) {
        // Erasing invalidates the iterator, so the loop continues from the one erase returns and
        // steps forward itself only past kept rows. Pointers from GetEventDataByType to a removed
        // row become invalid; those to other rows stay good.
        it = it->second.Type == type ? m_mapEventData.erase(it) : std::next(it);
    }
}

// A kind below 52 gives a negative slot, which the functions that take a slot turn into 0.
int GGGameData::GetXmanSlotNumByAnimchar(int kind) {
    return kind - kFirstXmanAnimChar;
}

int GGGameData::GetXmanAnimcharBySlotNum(int slot) {
    return slot < 0 ? 0 : slot + kFirstXmanAnimChar;
}

int GGGameData::GetXmanSlotNumByIndex(int index) {
    return SlotOfIndex(index, kAllyXmanBase);
}

int GGGameData::GetEnemyXmanSlotNumByIndex(int index) {
    return SlotOfIndex(index, kEnemyXmanBase);
}

int GGGameData::GetXmanBaseIndexByIndex(int index) {
    return index / 100 * 100;
}

int GGGameData::GetAllienceXmanBaseIndexBySlot(int slot) {
    return slot < 0 ? 0 : kAllyXmanBase + slot * 100;
}

int GGGameData::GetEnemyXmanBaseIndexBySlot(int slot) {
    return slot < 0 ? 0 : kEnemyXmanBase + slot * 100;
}

// Kind 54 is slot 2 and gives 73000300; a kind below 52 ends up as 0.
int GGGameData::GetEnemyXmanBaseIndexByAnimChar(int kind) {
    return GetEnemyXmanBaseIndexBySlot(GetXmanSlotNumByAnimchar(kind));
}

int GGGameData::ConvertEnemyXmanIndexToAllianceXmanIndex(int index) {
    return index - kEnemyXmanOffset;
}

int GGGameData::ConvertAllianceXmanIndexToEnemyXmanIndex(int index) {
    return index + kEnemyXmanOffset;
}

// Removes the level first, then counts hundreds from the family's base: 72000305 gives 2 + 52 =
// 54. There is no range check, so the index must be an ally one.
int GGGameData::GetAllienceXmanAnimcharByIndex(int index) {
    return (index - index % 100 - kAllyXmanBase) / 100 + kFirstXmanAnimChar;
}

int GGGameData::GetEnemyXmanAnimcharByIndex(int index) {
    return (index - index % 100 - kEnemyXmanBase) / 100 + kFirstXmanAnimChar;
}

// The base already ends in 1, so kind 3 gives 71000301, a complete row index with nothing left to
// add.
int GGGameData::GetEnemyIndexByAnimchar(int kind) {
    return kind * 100 + kEnemyIndexBase;
}

int GGGameData::GetSkillBaseIndexByIndex(int index) {
    return index / 100 * 100;
}

// Owner and type can be read back by the two functions below only while type x 100 plus the level
// stays under 10000.
int GGGameData::GetSkillBaseIndexByTypeNum(int owner, int type) {
    return kSkillIndexBase + owner * 10000 + type * 100;
}

int GGGameData::GetSkillOwnerFromSkillIndex(int index) {
    return (index - kSkillIndexBase) / 10000;
}

// For 61010203 the owner is 101; taking away 1010000 and the base leaves 203, so the type is 2.
int GGGameData::GetSkillTypeFromSkillIndex(int index) {
    return (index - GetSkillOwnerFromSkillIndex(index) * 10000 - kSkillIndexBase) / 100;
}

int GGGameData::GetItemIndexType(int index) {
    return (index - kItemIndexBase) / 10000;
}

// Index 52010005 has type 201 and gives slot 4. The upper end is not limited to the shop's twelve
// slots, whereas GetItemIndexBySlotNum does refuse slots past 11.
int GGGameData::GetShopItemSlotByIndex(int index) {
    return GetItemIndexType(index) == kShopItemType ? index - kFirstShopItem : -1;
}

int GGGameData::GetItemIndexBySlotNum(int slot) {
    return slot >= 0 && slot < kShopSlotCount ? kFirstShopItem + slot : 0;
}

// The level must stay below 100, or the sum runs into the next slot's indexes.
int GGGameData::GetXmanIndex(const XmanInfo& info) {
    return info.XManBaseIdx + info.XManLevel;
}

int GGGameData::GetSkillIndex(const SkillInfo& info) {
    return info.SkillBaseIdx + info.SkillLevel;
}

// The largest ranges are tested first, since an event castle is also above 10000. Castle 20000
// itself still counts as extreme, and 10000 as none.
int GGGameData::GetStageNumWithCastleNum(int castle) {
    if (castle > 20000) {
        return kStageKind_Event;
    }
    if (castle > 10000) {
        return kStageKind_Extreme;
    }
    // Castles below 1 fall under the first area's formula too (castle 0 gives 2).
    if (castle <= 100) {
        return (castle - 1) / 20 + kStageKind_FirstArea;
    }
    if (castle <= 150) {
        return kStageKind_Door;
    }
    if (castle > 1000 && castle <= 1100) {
        // Hard castles repeat the normal areas in steps of twenty: 1020 falls in the first area
        // and 1021 in the second, like 20 and 21.
        return (castle - 1001) / 20 + kStageKind_FirstArea;
    }
    if (castle > 1100 && castle <= 1150) {
        return kStageKind_Door;
    }
    return kStageKind_None;
}

// The match is exact and case-sensitive, so "en" is refused although "EN" is known.
bool GGGameData::IsKnownLanguageCode(const char* code) {
    static const char* const kCodes[] = {"EN", "CS", "BR", "FR", "IT", "DE", "SP", "RU", "KR",
                                         "JP", "PL", "TR", "CT", "VN", "TH", "ID", "HI", "MA"};
    if (code == nullptr) {
        return false;
    }
    return std::any_of(std::begin(kCodes), std::end(kCodes),
                       [code](const char* known) { return std::strcmp(code, known) == 0; });
}
