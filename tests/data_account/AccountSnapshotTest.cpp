/*
 * Saves the account as a JSON snapshot and parses the written file back to see what it holds. The
 * tests fill the shared game data's account, call the save, and read the result from the temporary
 * folder rather than from memory. Covered are a filled account whose records were inserted out of
 * order, a new account with no records, and a folder that cannot be written to.
 */
#include "AccountFixture.h"

#include "base/Log.h"
#include "data/JsonRead.h"

#include <filesystem>

namespace data_account_test {
namespace {

constexpr const char* kSnapshot = "userdata.dat";

class AccountSnapshotTest : public AccountTest {
protected:
    Json::Value Saved() const {
        Json::Value root;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void. On a parse failure the raw text is printed and the caller still gets
        // root.
        EXPECT_TRUE(JsonRead::Parse(ReadFile(kSnapshot).c_str(), root)) << ReadFile(kSnapshot);
        return root;
    }
};

TEST_F(AccountSnapshotTest, TheSnapshotHoldsTheAccountAndItsRecordsInKeyOrder) {
    AccountInfo& a = account();
    a.UIDX = 123456;
    // Close to the top of a 32-bit int (2147483647), so the amount must be written as a plain
    // whole number to read back equal.
    a.Gold = 2000000000;
    a.Gem = 55;
    a.Bulra = 19;
    // Zero differs from the default of 1, so the saved value cannot be mistaken for an untouched
    // setting.
    a.EffecVolume = 0.0f;
    a.OpenedNormalCastle = 41;
    a.RewardPoint = 9;
    a.XmanSlotIndex[1] = 72000500;
    a.ItemSlotIndex[2] = 52010002;
    a.CanonLevel = 12;
    a.StorageLevel = 8;
    a.LeeSkill = 4;
    // Inserted out of order on purpose; the snapshot must list them ascending. Level and
    // experience are derived from the index so that each record is recognisable: 72001900 gives
    // 720019 % 10 = 9 and 900, 72000700 gives 7 and 700.
    for (int base : {72001900, 72000100, 72000700}) {
        a.XmanInfoMap[base] = XmanInfo{base, base / 100 % 10, 0, base % 1000, 0, 0};
    }
    a.ItemInfoMap[52010005] = ItemInfo{52010005, 3, 1};
    a.ItemInfoMap[52010001] = ItemInfo{52010001, 7, 0};
    a.SkillInfoMap[60101100] = SkillInfo{60101100, 2, 5, 0};
    a.StageInfoMap[2] = StageInfo{2, 2, 3, 9100, 40, 0, 1, 0};
    a.StageInfoMap[1] = StageInfo{1, 2, 1, 800, 4, 0, 1, 0};
    a.EventStageInfoMap[20001] = StageInfo{20001, 100, 2, 1, 1, 0, 1, 0};
    ASSERT_TRUE(data->SaveAccountInfo());

    const Json::Value root = Saved();
    // The fallback of -1 keeps a missing key from passing as the expected 0; the reads below use
    // it for the same reason.
    EXPECT_EQ(JsonRead::Int(root, "ErrorCode", -1), 0);
    const Json::Value& user = JsonRead::Member(root, "UserInfo");
    const struct {
        const char* key;
        int value;
    } fields[] = {{"UIDX", 123456},
                  {"Gold", 2000000000},
                  {"Gem", 55},
                  {"Bulra", 19},
                  {"OpenedNormalCastle", 41},
                  {"OpenedHardCastle", 1001},
                  {"rewardPoint", 9},
                  {"LastNormalCastle", 1},
                  {"LastHardCastle", 1001},
                  {"CLevel", 12},
                  {"SLevel", 8},
                  {"KangSkill", 0},
                  {"LeeSkill", 4}};
    for (const auto& f : fields) {
        EXPECT_EQ(JsonRead::Int(user, f.key, -1), f.value) << f.key;
    }
    EXPECT_DOUBLE_EQ(JsonRead::Double(user, "Effect", -1), 0.0);
    EXPECT_DOUBLE_EQ(JsonRead::Double(user, "BGM", -1), 1.0);
    // The slots are saved as an object keyed by the slot number as text, not as an array.
    EXPECT_EQ(JsonRead::Int(JsonRead::Member(user, "XmanSlotIndex"), "1"), 72000500);
    EXPECT_EQ(JsonRead::Int(JsonRead::Member(user, "ItemSlotIndex"), "2"), 52010002);

    const Json::Value& xmen = JsonRead::Array(root, "XManInfo");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(xmen.size(), 3u);
    EXPECT_EQ(JsonRead::Int(xmen[0], "XManBaseIdx"), 72000100);
    EXPECT_EQ(JsonRead::Int(xmen[1], "XManBaseIdx"), 72000700);
    EXPECT_EQ(JsonRead::Int(xmen[1], "XManLevel"), 7);
    EXPECT_EQ(JsonRead::Int(xmen[2], "XManExp"), 900);
    const Json::Value& items = JsonRead::Array(root, "ItemInfo");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(JsonRead::Int(items[0], "ItemIdx"), 52010001);
    EXPECT_EQ(JsonRead::Int(items[1], "ItemNum"), 3);
    const Json::Value& skills = JsonRead::Array(root, "SkillInfo");
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(JsonRead::Int(skills[0], "SkillCardNum"), 5);
    // Event stages are not part of it.
    const Json::Value& stages = JsonRead::Array(root, "StageInfo");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(JsonRead::Int(stages[0], "Castle"), 1);
    EXPECT_EQ(JsonRead::Int(stages[1], "HighScore"), 9100);
    EXPECT_EQ(JsonRead::Int(stages[1], "Star"), 3);
}

TEST_F(AccountSnapshotTest, ANewAccountGivesEmptyLists) {
    ASSERT_TRUE(data->SaveAccountInfo());
    const Json::Value root = Saved();
    // A list without records must still be present as an array; checking the size alone would not
    // tell an empty array from another empty value.
    for (const char* list : {"XManInfo", "ItemInfo", "SkillInfo", "StageInfo"}) {
        EXPECT_TRUE(JsonRead::Member(root, list).isArray()) << list;
        EXPECT_EQ(JsonRead::Member(root, list).size(), 0u) << list;
    }
}

TEST_F(AccountSnapshotTest, AFailedWriteReportsItAndLeavesNoFile) {
    eng::FileUtils::getInstance().setWritablePath(temp.file("gone/"));
    // Removed after the path is set, so the folder is absent at the time of the save whether or
    // not setting the path creates it.
    std::filesystem::remove_all(temp.file("gone"));
    EXPECT_FALSE(data->SaveAccountInfo());
    EXPECT_TRUE(eng::Log::contains("cannot write"));
    // The save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(temp.file("gone")));
}

} // namespace
} // namespace data_account_test
