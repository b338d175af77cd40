/*
 * Checks what the game-data lookups return once the fixture tables are loaded. A table of cases
 * pairs a small callable with the number it should give; texts, flags and null checks are turned
 * into numbers first, so one loop can compare them all. A second test changes the loaded data by
 * hand and loads again, to show that loading starts from the fixtures and not from what was left
 * in memory. Both tests must call loadAll() before they ask anything of data().
 */
#include "DataTablesTest.h"

#include <cstring>
#include <functional>

namespace {

// One case: the callable gets the loaded data and its answer is compared with expected. Everything
// is carried as a double so that ints, floats and bools share one column; the largest whole
// numbers here, such as 99999999, are far below 2^53 and so convert without loss.
struct Lookup {
    const char* what;
    std::function<double(const GGGameData&)> actual;
    double expected;
};

// Row pointers read as a field, or as -1 when the lookup gives null.
template <typename Row, typename Field> double FieldOr(const Row* row, Field field) {
    // The field is a pointer to member, so one helper serves every row type in the table. Because
    // a missing row gives -1 and not 0, it cannot pass for a row whose field is 0; a case that
    // expects -1 would lose that distinction.
    return row != nullptr ? static_cast<double>(row->*field) : -1.0;
}

// Takes const void* so that row pointers of different types, and the const char* of a banned word,
// convert to it without a cast.
double IsNull(const void* row) {
    return row == nullptr ? 1.0 : 0.0;
}

// The cases also pin what a lookup answers when it has no row. Row lookups give null, while number
// lookups have their own fallbacks: 99 for a limit level, 9999999 for a high score or an event
// price, 99999999 for experience, 1 for an enemy X-Man level, 0 for a fire-ball time or an ad
// rate. GetLevelPoint hands back its second argument, 1001. The callables reach the game data
// through their parameter alone, so building this array before the tests start needs no loaded
// tables.
const Lookup kLookups[] = {
    // Texts.
    {"text of the exit question",
     [](const GGGameData& d) {
         // The comparison is a bool and becomes 1 when the texts are equal. strcmp and strlen need
         // a real string, so the cases on missing texts also rely on GetStringData giving an empty
         // text, never null, for an unknown index.
         return std::strcmp(d.GetStringData(34010118), "Do you want to quit the game?") == 0;
     },
     1},
    {"font size of a message", [](const GGGameData& d) { return d.GetStringSizeData(40010040); }, 20},
    {"attribute name",
     [](const GGGameData& d) { return std::strcmp(d.GetSkillAttrString(1), "Attack") == 0; }, 1},
    {"missing text", [](const GGGameData& d) { return std::strlen(d.GetStringData(12345678)); }, 0},
    {"size of a missing text", [](const GGGameData& d) { return d.GetStringSizeData(12345678); }, 0},
    // Items.
    {"item price",
     [](const GGGameData& d) { return FieldOr(d.GetItemData(52010004), &ListItemData::PriceGold); }, 600},
    {"item by shop slot",
     [](const GGGameData& d) { return FieldOr(d.GetItemDataBySlotNum(10), &ListItemData::Index); }, 52010011},
    {"item skill",
     [](const GGGameData& d) { return FieldOr(d.GetItemData(52010001), &ListItemData::SkillIndex); },
     62000101},
    {"shop slots with items", [](const GGGameData& d) { return d.GetItemCount(); }, 11},
    {"missing item", [](const GGGameData& d) { return IsNull(d.GetItemData(52010012)); }, 1},
    // Skills.
    {"skill by hero and type",
     [](const GGGameData& d) {
         // Finds the row by owner and type number instead of by index, then reads back the index
         // to show which row was chosen.
         return FieldOr(d.GetSkillDataByTypeNum(kSkillOwner_You, 2), &ListSkillData::Index);
     },
     61020201},
    {"skill mana",
     [](const GGGameData& d) { return FieldOr(d.GetSkillData(61030305), &ListSkillData::ManaUse); }, 25},
    {"skill granted at level 3",
     [](const GGGameData& d) { return FieldOr(d.GetSkillDataWithGetLevel(3), &ListSkillData::Index); },
     61010301},
    {"skill granted at level 5 (lowest index first)",
     [](const GGGameData& d) { return FieldOr(d.GetSkillDataWithGetLevel(5), &ListSkillData::Index); },
     61020301},
    {"no skill granted at level 4", [](const GGGameData& d) { return IsNull(d.GetSkillDataWithGetLevel(4)); },
     1},
    // Enemies and Z-Uzi.
    {"enemy hit points",
     [](const GGGameData& d) {
         // Two lookups in a row: the animation number 14 is first turned into an enemy index, then
         // that index selects the row. A wrong index shows up as -1 or as another enemy's hit
         // points.
         return FieldOr(d.GetEnemyData(GGGameData::GetEnemyIndexByAnimchar(14)), &ListEnemyData::HP);
     },
     320},
    {"enemy with DisappearTime 0",
     [](const GGGameData& d) { return FieldOr(d.GetEnemyData(71000201), &ListEnemyData::DisappearTime); },
     20},
    {"enemy without DisappearTime",
     [](const GGGameData& d) { return FieldOr(d.GetEnemyData(71000301), &ListEnemyData::DisappearTime); },
     20},
    {"enemy with its own DisappearTime",
     [](const GGGameData& d) { return FieldOr(d.GetEnemyData(71000401), &ListEnemyData::DisappearTime); }, 3},
    {"Z-Uzi at level 5",
     [](const GGGameData& d) { return FieldOr(d.GetEnemyData(72001905), &ListEnemyData::HP); }, 350},
    {"enemy double of a Z-Uzi",
     [](const GGGameData& d) { return FieldOr(d.GetEnemyData(73000101), &ListEnemyData::HP); }, 300},
    // Upgrades.
    {"cannon level 1", [](const GGGameData& d) { return FieldOr(d.GetCannonTable(1), &CannonData::HP); }, 90},
    {"cannon level 50", [](const GGGameData& d) { return FieldOr(d.GetCannonTable(50), &CannonData::Level); },
     50},
    {"cannon level 51", [](const GGGameData& d) { return IsNull(d.GetCannonTable(51)); }, 1},
    {"cannon level 0", [](const GGGameData& d) { return IsNull(d.GetCannonTable(0)); }, 1},
    {"storage amount",
     [](const GGGameData& d) { return FieldOr(d.GetStorageTable(10), &StorageData::StorageAmount); }, 200},
    {"storage level 51", [](const GGGameData& d) { return IsNull(d.GetStorageTable(51)); }, 1},
    // Stages.
    {"normal stage experience",
     [](const GGGameData& d) { return FieldOr(d.GetNormalStageValue(2), &StageValue::Star3Exp); }, 40},
    {"limit level", [](const GGGameData& d) { return d.GetNormalStageLimitLevel(3); }, 2},
    {"limit level of a castle without a row",
     [](const GGGameData& d) { return d.GetNormalStageLimitLevel(4); }, 99},
    {"hard castle high score", [](const GGGameData& d) { return d.GetNormalStageHighScore(1001); }, 20000},
    {"high score of a castle without a row", [](const GGGameData& d) { return d.GetNormalStageHighScore(4); },
     9999999},
    {"fire-ball time", [](const GGGameData& d) { return d.GetNormalStageFireBallTime(3); }, 20},
    {"fire-ball time without a row", [](const GGGameData& d) { return d.GetNormalStageFireBallTime(4); }, 0},
    {"enemy X-Man level", [](const GGGameData& d) { return d.GetNormalStageRandomXManLevel(1001); }, 3},
    {"enemy X-Man level without a row",
     [](const GGGameData& d) { return d.GetNormalStageRandomXManLevel(4); }, 1},
    {"random X-Man without a row", [](const GGGameData& d) { return d.GetNormalStageRandomXMan(4); }, 0},
    {"event stage price", [](const GGGameData& d) { return d.GetEventStageNeedGold(20001); }, 1000},
    {"event stage price without a row", [](const GGGameData& d) { return d.GetEventStageNeedGold(20010); },
     9999999},
    {"event stage X-Man level", [](const GGGameData& d) { return d.GetEventStageXManLevel(20001); }, 2},
    {"event stage fire-ball time", [](const GGGameData& d) { return d.GetEventStageFireBallTime(20001); },
     15},
    {"event stage high score", [](const GGGameData& d) { return d.GetEventStageHighScore(20001); }, 50000},
    {"event stage enemy X-Man",
     [](const GGGameData& d) {
         // The stage is fetched as a whole row because the value wanted sits inside an array,
         // which FieldOr cannot index.
         const EventStageValue* stage = d.GetEventStageValue(20001);
         return stage != nullptr ? stage->EnemyXMan[1] : -1;
     },
     73001100},
    // Stage drops: castle 3 lists 54010003 twice and 54010005 once.
    {"drop flags of castle 3",
     [](const GGGameData& d) {
         // The flags are folded into one decimal number, so a single comparison checks their
         // values and their order: 1, 0, 1 grows as 1, 10, 101. Castle 3 names 54010003 twice, yet
         // its digit stays 1; a count would put a 2 there.
         const StageDrop* drop = d.GetStageDropInfo(3);
         // Written as -1.0 because the returns of this lambda must all deduce the same type, and
         // flags is a double.
         if (drop == nullptr)
             return -1.0;
         double flags = 0;
         for (int flag : drop->DropItem)
             flags = flags * 10 + flag;
         return flags;
     },
     101},
    {"shop item in a drop column is no drop",
     [](const GGGameData& d) {
         const StageDrop* drop = d.GetStageDropInfo(2);
         // Adds the first three flags of castle 2. The sum of 2 shows that the column holding a
         // shop item contributes nothing.
         return drop != nullptr ? drop->DropItem[0] + drop->DropItem[1] + drop->DropItem[2] : -1;
     },
     2},
    // Levels.
    {"experience at level 2", [](const GGGameData& d) { return d.GetMaxExp(2); }, 400},
    {"experience above 50 counts as 50", [](const GGGameData& d) { return d.GetMaxExp(60); }, 250000},
    {"experience of a level without a row", [](const GGGameData& d) { return d.GetMaxExp(0); }, 99999999},
    {"level AP", [](const GGGameData& d) { return d.GetLevelAP(11); }, 5},
    {"level HP is the AP column", [](const GGGameData& d) { return d.GetLevelHP(11); }, 5},
    {"level MP is the AP column", [](const GGGameData& d) { return d.GetLevelMP(11); }, 5},
    {"level gold", [](const GGGameData& d) { return d.GetLevelAddGold(3); }, 30},
    {"level point", [](const GGGameData& d) { return d.GetLevelPoint(11, 1001); }, 50},
    {"level point without a row", [](const GGGameData& d) { return d.GetLevelPoint(0, 1001); }, 1001},
    // Fusion, attributes, rewards, rates.
    {"fusion row",
     [](const GGGameData& d) { return FieldOr(d.GetXManMixInfo(72000200, 3), &XManMixInfo::NeedGold); },
     3000},
    {"fusion row replaces the level digits",
     [](const GGGameData& d) { return FieldOr(d.GetXManMixInfo(72000205, 3), &XManMixInfo::XManIdx); },
     72000203},
    {"one attribute only",
     [](const GGGameData& d) {
         const HeroSkillInfo* info = d.GetSkillAttr(72000201);
         // Packs three checks into one number: type 2 in the first place gives 2 * 1000, and the
         // second type and the fourth value must both be 0. Anything left in those unused places
         // would move the result away from 2000.
         return info != nullptr
                    ? info->AttributeType[0] * 1000 + info->AttributeType[1] + info->AttributeValue[3]
                    : -1;
     },
     2000},
    {"four attributes",
     [](const GGGameData& d) {
         const HeroSkillInfo* info = d.GetSkillAttr(72000501);
         // Reads the last type and the third value, so a row with all four places filled is
         // covered beyond its first entry. 5.5 is exact in binary, so widening it to double cannot
         // upset the comparison.
         return info != nullptr ? info->AttributeType[3] + info->AttributeValue[2] : -1;
     },
     5.5},
    {"extreme reward",
     [](const GGGameData& d) { return FieldOr(d.GetExtreamRewardData(10), &ExtreamRewardData::XManIdx); },
     72000200},
    {"extreme wave without reward", [](const GGGameData& d) { return IsNull(d.GetExtreamRewardData(11)); },
     1},
    {"ad rate", [](const GGGameData& d) { return d.GetAdmobRate(2); }, 50},
    {"ad rate without a row", [](const GGGameData& d) { return d.GetAdmobRate(9); }, 0},
    {"banned words", [](const GGGameData& d) { return d.GetFilterStringCount(); }, 3},
    {"banned word", [](const GGGameData& d) { return std::strcmp(d.GetFilterString(1), "admin") == 0; }, 1},
    {"banned word past the end", [](const GGGameData& d) { return IsNull(d.GetFilterString(3)); }, 1},
    {"banned word before the start", [](const GGGameData& d) { return IsNull(d.GetFilterString(-1)); }, 1},
    // Events: kind 11, a switched-off row and a row off in this locale are not loaded.
    {"events running", [](const GGGameData& d) { return d.IsEvent(); }, 1},
    {"event rows", [](const GGGameData& d) { return d.GetEventMap().size(); }, 10},
    {"event 17", [](const GGGameData& d) { return d.IsEventOn(17); }, 1},
    {"event kind 11", [](const GGGameData& d) { return d.IsEventOn(11); }, 0},
    {"event switched off", [](const GGGameData& d) { return d.IsEventOn(3); }, 0},
    {"event off in this locale", [](const GGGameData& d) { return d.IsEventOn(5); }, 0},
    {"event by kind", [](const GGGameData& d) { return d.IsEventTypeOn(14); }, 1},
    {"event data by kind",
     [](const GGGameData& d) {
         const EventData* event = d.GetEventDataByType(14);
         // The null check comes first, so a missing event gives 0 and a failed case instead of a
         // crash.
         return event != nullptr && event->Data == "com.example.othergame";
     },
     1},
    // Update flags.
    {"one-card offer flag", [](const GGGameData& d) { return d.m_CanBuyOneXManCard; }, 1},
    {"holiday flag", [](const GGGameData& d) { return d.m_HolidayEvent; }, 0},
    {"extreme wave", [](const GGGameData& d) { return d.m_ExtremeWave; }, 500},
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class TableLookupTest : public DataTablesTest {};

TEST_F(TableLookupTest, EveryTableAnswersItsLookupsFromTheFixtures) {
    loadAll();
    for (const Lookup& lookup : kLookups) {
        // EXPECT rather than ASSERT, so one wrong case does not hide those after it. The text in
        // what is printed on failure, since the loop gives no other hint about which case it was.
        EXPECT_DOUBLE_EQ(lookup.actual(data()), lookup.expected) << lookup.what;
    }
}

TEST_F(TableLookupTest, ReloadingReplacesTheTableAndDroppingAnEventKindRemovesItsRows) {
    loadAll();
    // Index 99 is put straight into the map, past the loader. It serves as a marker: if a second
    // load merely added to the map, this row would survive it.
    data().m_mapItemData[99] = ListItemData();
    data().EraseEventType(14);
    // Event 14 is of kind 14 in the fixtures, so dropping the kind must make it vanish from the
    // lookup by number as well as from the lookup by kind.
    EXPECT_FALSE(data().IsEventOn(14));
    EXPECT_EQ(data().GetEventDataByType(14), nullptr);
    // Event 13 stays on, which shows that the erase is limited to the kind it was given and does
    // not empty the event table.
    EXPECT_TRUE(data().IsEventOn(13));

    loadAll();
    // The second load has to do both things: discard the marker row and bring back the event that
    // was erased.
    EXPECT_EQ(data().GetItemData(99), nullptr);
    EXPECT_TRUE(data().IsEventOn(14));
}

} // namespace
