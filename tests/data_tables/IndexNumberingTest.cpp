/*
 * Pins the fixed numbering that ties castles to modes and item, skill, enemy and X-Man indexes to
 * slots, characters and levels. The conversions are static functions that work on the number
 * alone, so no table is loaded first. Those that take one int are listed as rows and run in a
 * single loop; the others are checked one by one after it. A second test covers which language
 * codes are accepted.
 */
#include "data/GGGameData.h"

#include <gtest/gtest.h>

namespace {

// Static member functions are plain function pointers, so one type holds them all. The text in
// `what` names the row when it fails.
struct Conversion {
    const char* what;
    int (*convert)(int);
    int input;
    int expected;
};

// Castles 1 to 100 go twenty to a mode, starting at mode 2: castle 41 gives 40 / 20 + 2 = 4, and
// hard castle 1041 gives the same. Numbers between the ranges give 0. In an X-Man index the last
// two digits are the level and the hundreds are the slot plus one: 72002005 is slot 19 at level 5.
// Characters are the slot plus 52, so slot 19 is character 71. Ally and enemy indexes differ by
// 1000000. Skill owner and item type are the second to fourth digits: 61030405 gives 103 and
// 52010005 gives 201.
const Conversion kConversions[] = {
    {"mode of an event castle", &GGGameData::GetStageNumWithCastleNum, 20001, 100},
    {"mode of the extreme castle", &GGGameData::GetStageNumWithCastleNum, 10001, 1},
    {"mode of the last extreme number", &GGGameData::GetStageNumWithCastleNum, 20000, 1},
    {"mode of the first door castle", &GGGameData::GetStageNumWithCastleNum, 101, 7},
    {"mode of the last door castle", &GGGameData::GetStageNumWithCastleNum, 150, 7},
    {"mode of the first hard door castle", &GGGameData::GetStageNumWithCastleNum, 1101, 7},
    {"mode of the last hard door castle", &GGGameData::GetStageNumWithCastleNum, 1150, 7},
    {"mode of castle 1", &GGGameData::GetStageNumWithCastleNum, 1, 2},
    {"mode of castle 20", &GGGameData::GetStageNumWithCastleNum, 20, 2},
    {"mode of castle 21", &GGGameData::GetStageNumWithCastleNum, 21, 3},
    {"mode of castle 100", &GGGameData::GetStageNumWithCastleNum, 100, 6},
    {"mode of hard castle 1001", &GGGameData::GetStageNumWithCastleNum, 1001, 2},
    {"mode of hard castle 1041", &GGGameData::GetStageNumWithCastleNum, 1041, 4},
    {"mode of hard castle 1100", &GGGameData::GetStageNumWithCastleNum, 1100, 6},
    {"mode of castle 0", &GGGameData::GetStageNumWithCastleNum, 0, 2},
    {"mode past the door", &GGGameData::GetStageNumWithCastleNum, 151, 0},
    {"mode between the campaigns", &GGGameData::GetStageNumWithCastleNum, 1000, 0},
    {"mode past the hard door", &GGGameData::GetStageNumWithCastleNum, 1151, 0},
    {"slot of the last X-Man at level 5", &GGGameData::GetXmanSlotNumByIndex, 72002005, 19},
    {"slot of the first X-Man base", &GGGameData::GetXmanSlotNumByIndex, 72000100, 0},
    {"slot below the X-Man range", &GGGameData::GetXmanSlotNumByIndex, 72000099, -1},
    {"slot of an enemy X-Man", &GGGameData::GetEnemyXmanSlotNumByIndex, 73000305, 2},
    {"slot below the enemy X-Man range", &GGGameData::GetEnemyXmanSlotNumByIndex, 72002005, -1},
    {"X-Man base index", &GGGameData::GetXmanBaseIndexByIndex, 72000304, 72000300},
    {"ally base of slot 3", &GGGameData::GetAllienceXmanBaseIndexBySlot, 3, 72000400},
    {"ally base of a negative slot", &GGGameData::GetAllienceXmanBaseIndexBySlot, -1, 0},
    {"enemy base of slot 3", &GGGameData::GetEnemyXmanBaseIndexBySlot, 3, 73000400},
    {"enemy base of a negative slot", &GGGameData::GetEnemyXmanBaseIndexBySlot, -1, 0},
    {"enemy base of character 55", &GGGameData::GetEnemyXmanBaseIndexByAnimChar, 55, 73000400},
    {"slot of character 71", &GGGameData::GetXmanSlotNumByAnimchar, 71, 19},
    {"character of slot 0", &GGGameData::GetXmanAnimcharBySlotNum, 0, 52},
    {"character of a negative slot", &GGGameData::GetXmanAnimcharBySlotNum, -1, 0},
    {"ally character of an index", &GGGameData::GetAllienceXmanAnimcharByIndex, 72000503, 56},
    {"enemy character of an index", &GGGameData::GetEnemyXmanAnimcharByIndex, 73002005, 71},
    {"enemy X-Man to ally", &GGGameData::ConvertEnemyXmanIndexToAllianceXmanIndex, 73000203, 72000203},
    {"ally X-Man to enemy", &GGGameData::ConvertAllianceXmanIndexToEnemyXmanIndex, 72000203, 73000203},
    {"enemy of character kind 1", &GGGameData::GetEnemyIndexByAnimchar, 1, 71000101},
    {"enemy of character kind 14", &GGGameData::GetEnemyIndexByAnimchar, 14, 71001401},
    {"skill base index", &GGGameData::GetSkillBaseIndexByIndex, 61020307, 61020300},
    {"skill owner", &GGGameData::GetSkillOwnerFromSkillIndex, 61030405, 103},
    {"skill type", &GGGameData::GetSkillTypeFromSkillIndex, 61030405, 4},
    {"item index type of a shop item", &GGGameData::GetItemIndexType, 52010005, 201},
    {"shop slot of a shop item", &GGGameData::GetShopItemSlotByIndex, 52010005, 4},
    {"shop slot of a drop item", &GGGameData::GetShopItemSlotByIndex, 54010001, -1},
    {"item of the first shop slot", &GGGameData::GetItemIndexBySlotNum, 0, 52010001},
    {"item of the last shop slot", &GGGameData::GetItemIndexBySlotNum, 11, 52010012},
    {"item past the shop slots", &GGGameData::GetItemIndexBySlotNum, 12, 0},
    {"item of a negative shop slot", &GGGameData::GetItemIndexBySlotNum, -1, 0},
};

TEST(IndexNumberingTest, ConversionsFollowTheNumbering) {
    for (const Conversion& conversion : kConversions) {
        EXPECT_EQ(conversion.convert(conversion.input), conversion.expected) << conversion.what;
    }
    // Type 5 fills the hundreds and the level digits stay 00, which makes this a base index.
    EXPECT_EQ(GGGameData::GetSkillBaseIndexByTypeNum(kSkillOwner_Lee, 5), 61030500);
    // A full index is the base plus the level: 72000300 + 4. Skills are put together in the same
    // way on the next line.
    EXPECT_EQ(GGGameData::GetXmanIndex(XmanInfo{72000300, 4, 0, 0, 0, 0}), 72000304);
    EXPECT_EQ(GGGameData::GetSkillIndex(SkillInfo{61010200, 7, 0, 0}), 61010207);
}

TEST(IndexNumberingTest, OnlyKnownLanguageCodesNameATextTable) {
    for (const char* code : {"EN", "KR", "CS", "BR", "MA"}) {
        EXPECT_TRUE(GGGameData::IsKnownLanguageCode(code)) << code;
    }
    // Matching is exact: lower case, extra letters and path characters are refused, as are an
    // empty and a null code. The cast gives the null the same type as the literals, without which
    // the list's type could not be deduced.
    for (const char* code :
         {"", "en", "CN", "PT", "ENG", "../EN", "EN/", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(GGGameData::IsKnownLanguageCode(code)) << (code ? code : "null");
    }
}

} // namespace
