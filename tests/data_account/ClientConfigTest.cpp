/*
 * Exercises loading and saving the client settings file, through real files in a temporary folder.
 * A load returns 1 when it has read a file; it returns 0 both when there was none, in which case
 * defaults are written, and when the text could not be used, in which case file and account stay
 * as they were. A save is refused until a load has succeeded or created the file, so the tests
 * that save first load. Many tests reset or spoil the account in memory before a load, so that the
 * values checked afterwards can only come from the load.
 */
#include "AccountFixture.h"
#include "FileSizeLimit.h"

#include "base/Log.h"
#include "data/JsonRead.h"

#include <cstring>
#include <filesystem>

namespace data_account_test {
namespace {

constexpr const char* kConfig = "ClientConfig.txt";

class ClientConfigTest : public AccountTest {
protected:
    Json::Value SavedConfig() const {
        Json::Value root;
        EXPECT_TRUE(JsonRead::Parse(ReadFile(kConfig).c_str(), root)) << ReadFile(kConfig);
        return root;
    }
    std::size_t FilesInFolder() const {
        // Counts the directory's entries, so that a partial or temporary file left behind by a
        // save is noticed.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(temp.path()),
                                                      std::filesystem::directory_iterator()));
    }
};

TEST_F(ClientConfigTest, FreshInstallOnAPortugueseDeviceWritesTheDefaults) {
    // Never passed to anything: the load finds the device's language through the application
    // object, so this must exist before the load.
    DeviceWithLanguage device(11);
    // A name other than the default, to show that the load itself puts the standard font back.
    account().SetRegularFontName("Other.ttf");

    // Zero although the defaults were written: the result says whether a file was read, not
    // whether the settings are usable.
    EXPECT_EQ(data->LoadClientConfigFile(), 0);

    const std::string text = ReadFile(kConfig);
    EXPECT_NE(text.find("\"Language\": \"BR\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"LoginType\":-1,\n"), std::string::npos) << text;
    EXPECT_STREQ(account().Language, "BR");
    EXPECT_STREQ(account().Nation, "PRT");
    EXPECT_EQ(account().LoginType, -1);
    EXPECT_EQ(account().LastNormalCastle, 1);
    EXPECT_EQ(account().LastHardCastle, 1001);
    // A newly constructed account has KangSkill 0, so these skill values are set by the
    // fresh-install path and not by the constructor.
    EXPECT_EQ(account().KangSkill, 2);
    EXPECT_EQ(account().YouSkill, 2);
    EXPECT_EQ(account().LeeSkill, 3);
    EXPECT_EQ(account().BGMOn, 1);
    EXPECT_FLOAT_EQ(account().EffecVolume, 1.0f);
    EXPECT_STREQ(account().RegularFontName, "NotoSans-Regular.ttf");
}

TEST_F(ClientConfigTest, DeviceLanguagesMapToTheTextTables) {
    struct Case {
        int device;
        const char* language;
    };
    // Chinese and Portuguese have tables of other names; Dutch, Hungarian and Arabic have none.
    const Case cases[] = {{0, "EN"},  {1, "CS"}, {11, "BR"}, {8, "KR"},  {15, "CT"},
                          {20, "MA"}, {6, "EN"}, {10, "EN"}, {12, "EN"}, {99, "EN"}};
    for (const Case& c : cases) {
        DeviceWithLanguage device(c.device);
        // Without this, the second pass would read the file written by the first and keep its
        // language instead of asking the device.
        std::filesystem::remove(temp.file(kConfig));
        data->LoadClientConfigFile();
        EXPECT_STREQ(account().Language, c.language) << c.device;
        EXPECT_EQ(JsonRead::String(SavedConfig(), "Language"), c.language) << c.device;
    }
}

TEST_F(ClientConfigTest, EverySavedSettingRoundTrips) {
    // With no file present this writes the defaults, which also allows the save further down.
    data->LoadClientConfigFile();
    // Nearly every value below differs from its default, zeros included, so a setting left out of
    // the file or skipped by the load shows up as a mismatch.
    AccountInfo& a = account();
    a.LastNormalCastle = 37;
    a.LastHardCastle = 1042;
    a.KangSkill = 5;
    a.YouSkill = 4;
    a.LeeSkill = 1;
    a.XmanSlotIndex[0] = 72000700;
    a.XmanSlotIndex[2] = 72001200;
    a.ItemSlotIndex[1] = 52010003;
    a.BGMOn = 0;
    a.EffectOn = 0;
    a.BGMVolume = 0.0f;
    a.EffecVolume = 0.0f;
    a.NoticeDate = 20240317;
    a.FirstBillingPopupDate = 1700000123;
    // Whole and below 2^24, so a float holds it exactly and it survives being written as an
    // integer.
    a.RankingNationNoticeDate = 1234567.0f;
    a.MarketingPush = 1;
    a.NightMarketingPush = 1;
    a.Push = 0;
    a.LoginType = 2;
    a.NextLoginType = 3;
    a.SetNation("KOR");
    a.SetLanguage("JP");
    a.ItemIndex = 7;
    a.SkillIndex = 14;
    a.XmanIndex = 9;
    a.Reserve1 = 0;
    // A copy, not a reference: the account is overwritten before the comparison.
    const AccountInfo saved = a;
    ASSERT_TRUE(data->SaveClientConfigFile());

    account() = AccountInfo();
    EXPECT_EQ(data->LoadClientConfigFile(), 1);

    const AccountInfo& b = account();
    EXPECT_EQ(b.LastNormalCastle, saved.LastNormalCastle);
    EXPECT_EQ(b.LastHardCastle, saved.LastHardCastle);
    EXPECT_EQ(b.KangSkill, saved.KangSkill);
    EXPECT_EQ(b.YouSkill, saved.YouSkill);
    EXPECT_EQ(b.LeeSkill, saved.LeeSkill);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.XmanSlotIndex[i], saved.XmanSlotIndex[i]) << i;
        EXPECT_EQ(b.ItemSlotIndex[i], saved.ItemSlotIndex[i]) << i;
    }
    EXPECT_EQ(b.BGMOn, 0);
    EXPECT_EQ(b.EffectOn, 0);
    EXPECT_FLOAT_EQ(b.BGMVolume, 0.0f);
    EXPECT_FLOAT_EQ(b.EffecVolume, 0.0f);
    EXPECT_EQ(b.NoticeDate, saved.NoticeDate);
    EXPECT_EQ(b.FirstBillingPopupDate, saved.FirstBillingPopupDate);
    EXPECT_FLOAT_EQ(b.RankingNationNoticeDate, saved.RankingNationNoticeDate);
    EXPECT_EQ(b.MarketingPush, 1);
    EXPECT_EQ(b.NightMarketingPush, 1);
    EXPECT_EQ(b.Push, 0);
    EXPECT_EQ(b.LoginType, 2);
    EXPECT_EQ(b.NextLoginType, 3);
    EXPECT_STREQ(b.Nation, "KOR");
    EXPECT_STREQ(b.Language, "JP");
    EXPECT_EQ(b.ItemIndex, saved.ItemIndex);
    EXPECT_EQ(b.SkillIndex, saved.SkillIndex);
    EXPECT_EQ(b.XmanIndex, saved.XmanIndex);
    EXPECT_EQ(b.Reserve1, 0);
}

TEST_F(ClientConfigTest, TheFileKeepsItsLineFormat) {
    data->LoadClientConfigFile();
    account().XmanSlotIndex[1] = 72000300;
    // The date is written as a whole number, rounded to nearest: 1500.75 becomes 1501.
    account().RankingNationNoticeDate = 1500.75f;
    account().BGMVolume = 0.5f;
    ASSERT_TRUE(data->SaveClientConfigFile());
    const std::string text = ReadFile(kConfig);

    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and the order of the first key.
    EXPECT_EQ(text.rfind("{\n\"LastNormalCastle\":1,\n", 0), 0u) << text;
    for (const char* line :
         {"\"XmanSlotIndex\":{\"0\":0, \"1\":72000300, \"2\":0},\n", "\"BGMVolume\":0.500000,\n",
          "\"RankingNationNoticeDate\":1501,\n", "\"Nation\": \"USA\",\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    const std::string ending = "\"Reserve1\":1\n}";
    // Guards the subtraction below, which would wrap around for a text shorter than the ending.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST_F(ClientConfigTest, AbsentKeysReadAsAFreshInstallHasThem) {
    // Each is set to the opposite of its default, so a load that merely skipped absent keys would
    // leave the wrong value in place.
    account().Push = 0;
    account().MarketingPush = 1;
    account().NightMarketingPush = 1;
    WriteFile(kConfig, "{\"XmanIndex\":-3, \"LastNormalCastle\":12}");

    EXPECT_EQ(data->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().Push, 1);
    EXPECT_EQ(account().MarketingPush, 0);
    EXPECT_EQ(account().NightMarketingPush, 0);
    // The key is present here but negative, and is read as 0.
    EXPECT_EQ(account().XmanIndex, 0);
    EXPECT_EQ(account().LastNormalCastle, 12);
    EXPECT_EQ(account().LastHardCastle, 1001);
    EXPECT_EQ(account().LoginType, -1);
    EXPECT_EQ(account().SkillIndex, 1);
}

TEST_F(ClientConfigTest, TheNoticeDateIsHeldInSinglePrecision) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it rounds to 16777216,
    // which is then also what the save writes.
    WriteFile(kConfig, "{\"RankingNationNoticeDate\":16777217}");
    ASSERT_EQ(data->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().RankingNationNoticeDate, 16777216.0f);
    ASSERT_TRUE(data->SaveClientConfigFile());
    EXPECT_NE(ReadFile(kConfig).find("\"RankingNationNoticeDate\":16777216,\n"), std::string::npos);
}

TEST_F(ClientConfigTest, AnUnreadableFileChangesNothingAndIsNotRewritten) {
    // An object cut short, valid JSON that is not an object, and an empty file: all three count as
    // a failed parse.
    for (const char* text : {"{\"LoginType\": 2,", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        WriteFile(kConfig, text);
        account() = AccountInfo();
        account().LastNormalCastle = 44;
        // Cleared on each pass, so the message has to come from this load and not from the one
        // before.
        eng::Log::clear();

        EXPECT_EQ(data->LoadClientConfigFile(), 0);
        EXPECT_TRUE(eng::Log::contains("Json Parsing Failed : ClientConfig.txt"));
        EXPECT_EQ(account().LastNormalCastle, 44);
        EXPECT_EQ(account().LoginType, -1);
        EXPECT_EQ(ReadFile(kConfig), text);
    }
}

// Settings that were never read (the file not loaded yet, or its read failed) are not the player's.
TEST_F(ClientConfigTest, ASaveOfSettingsNotReadLeavesThePlayersFileAlone) {
    const std::string players = R"({"LoginType": 2, "BGMOn": 0})";
    // "nothing" stands for no load at all, with a good file on disk; the other text is itself
    // written to disk and its load fails. Both must leave saving blocked.
    for (const char* before : {"nothing", R"({"LoginType": 2,)"}) {
        SCOPED_TRACE(before);
        account() = AccountInfo();
        WriteFile(kConfig, before == std::string("nothing") ? players : before);
        if (before != std::string("nothing")) {
            EXPECT_EQ(data->LoadClientConfigFile(), 0);
        }
        const std::string onDisk = ReadFile(kConfig);
        // A value that would replace the player's 2 if the save went through.
        account().LoginType = 0;

        EXPECT_FALSE(data->SaveClientConfigFile());
        EXPECT_EQ(ReadFile(kConfig), onDisk);
        EXPECT_TRUE(eng::Log::contains("ClientConfig.txt not saved"));
    }
    // A successful load lifts the block, even after the failed one above.
    WriteFile(kConfig, players);
    ASSERT_EQ(data->LoadClientConfigFile(), 1);
    account().BGMOn = 1;
    EXPECT_TRUE(data->SaveClientConfigFile());
    EXPECT_EQ(JsonRead::Int(SavedConfig(), "BGMOn"), 1);
    // The 0 set in memory earlier is gone: the load replaced it with the file's 2, and the save
    // kept that.
    EXPECT_EQ(JsonRead::Int(SavedConfig(), "LoginType"), 2);
}

TEST_F(ClientConfigTest, CodesThatAreNoCodesFallBackAndTheFileStaysValid) {
    DeviceWithLanguage device(9);
    WriteFile(kConfig, R"({"Language": "../../EN", "Nation": "K\"R", "LoginType": 1})");

    EXPECT_EQ(data->LoadClientConfigFile(), 1);
    // Device language 9 supplies both replacements, JP and JPN. The rejected codes do not fail the
    // load, and the valid LoginType beside them is kept.
    EXPECT_STREQ(account().Language, "JP");
    EXPECT_STREQ(account().Nation, "JPN");
    EXPECT_TRUE(eng::Log::contains("language code"));
    EXPECT_TRUE(eng::Log::contains("nation code"));

    // A bad code set directly is not written into the file either.
    std::strcpy(account().Language, "A\"");
    ASSERT_TRUE(data->SaveClientConfigFile());
    // The save falls back to EN, not to the device's language. Written as it stands, the quote in
    // the code would have ended the JSON string early.
    EXPECT_EQ(JsonRead::String(SavedConfig(), "Language"), "EN");
    EXPECT_EQ(JsonRead::Int(SavedConfig(), "LoginType"), 1);
}

// The file-size limit cuts the write short half-way, as a full disk would (and binds root too).
TEST_F(ClientConfigTest, AFailedWriteLeavesTheOldFileWhole) {
    data->LoadClientConfigFile();
    account().LastNormalCastle = 21;
    ASSERT_TRUE(data->SaveClientConfigFile());
    const std::string before = ReadFile(kConfig);

    account().LastNormalCastle = 22;
    // 64 bytes is far less than the whole file needs, so the write starts and then fails. The
    // limit wraps only the save; the checks after it run without it.
    const bool written = testing_support::WithFileSizeLimit(64, [&] { return data->SaveClientConfigFile(); });

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(kConfig), before);
    // Only the settings file remains, so the interrupted write left nothing beside it.
    EXPECT_EQ(FilesInFolder(), 1u);
    // Reset first, so that 21 must come from the old file; the 22 that failed to save is lost.
    account() = AccountInfo();
    EXPECT_EQ(data->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().LastNormalCastle, 21);
}

} // namespace
} // namespace data_account_test
