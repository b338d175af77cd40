/*
 * Checks ReadCastlePreview, which fills a preview with the enemy letters of a castle's first three
 * waves and with its mission. Parameterised rows cover castles that have an entry; two further
 * tests cover a castle past the end of the file and a file that cannot be read. The return value
 * tells whether the file could be read, not whether the castle was found in it.
 */
#include "StageTest.h"

#include "platform/FileUtils.h"

#include <ostream>

namespace {

using Letters = std::vector<std::string>;

struct PreviewCase {
    const char* name;
    int castle;
    Letters letters;
    MissionData mission;
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.name;
}

class CastlePreviewTest : public StageTest, public ::testing::WithParamInterface<PreviewCase> {};

// One letter is listed per enemy entry, not per copy: castle 1's waves load as AAA, AAB and BB,
// yet its preview is A, A, B, B.
TEST_P(CastlePreviewTest, ReadsTheFirstThreeWavesAndTheMissionOfTheCastlesEntry) {
    const PreviewCase& c = GetParam();
    CastlePreview preview;
    ASSERT_TRUE(GGStageManager::ReadCastlePreview(c.castle, preview));
    EXPECT_EQ(preview.EnemyLetters, c.letters);
    EXPECT_EQ(preview.Mission.Type, c.mission.Type);
    EXPECT_EQ(preview.Mission.Condition, c.mission.Condition);
    EXPECT_EQ(preview.Mission.Value, c.mission.Value);
    EXPECT_EQ(stages().GetStageKind(), 0) << "the battle's stage is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Castles, CastlePreviewTest,
    ::testing::Values(
        PreviewCase{"ThreeWaves", 1, {"A", "A", "B", "B"}, {1, 0, 5}},
        PreviewCase{"TenWavesOfWhichThree", 2, {"A", "B", "C"}, {3, 0, 90}},
        PreviewCase{"DragonUnknownLetterAndAnEmptyWave", 3, {"RandomDragon", "B", "Z", "C"}, {2, 0, 30}},
        PreviewCase{"HardCastle", 1001, {"C", "C", "C"}, {5, 0, 0}},
        PreviewCase{"ValuesOfTheWrongTypes", 1002, {"A", ""}, {0, 0, 0}},
        PreviewCase{"NoWaves", 1003, {}, {0, 0, 0}},
        PreviewCase{"KindsBoundedByTheirCountAndList",
                    1005,
                    {"A", "B", "C", "D", "F", "K", "L", "M", "N"},
                    {1, 7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, ACastlePastTheFilesEndPreviewsEmpty) {
    CastlePreview preview;
    // The entry index is the castle less one, so 103 asks for entry 102; the file itself reads,
    // hence true along with a logged miss.
    EXPECT_TRUE(GGStageManager::ReadCastlePreview(103, preview));
    EXPECT_TRUE(preview.EnemyLetters.empty());
    EXPECT_EQ(preview.Mission.Type, 0);
    EXPECT_EQ(logLines("No stage entry 102 in Data/Stage/NewStage_Normal.dat"), 1);
}

TEST_F(StageTest, AStageFileThatCannotBeReadPreviewsNothing) {
    patchDataFile("Data/Stage/NewStage_Hard.dat", "{\"QuestData\": [");
    CastlePreview preview;
    // Filled beforehand to show that a failed read also empties the list.
    preview.EnemyLetters = {"A"};
    EXPECT_FALSE(GGStageManager::ReadCastlePreview(1001, preview));
    EXPECT_TRUE(preview.EnemyLetters.empty());
    EXPECT_EQ(logLines("Json Parsing Failed : Data/Stage/NewStage_Hard.dat"), 1);

    // The writable folder holds just the patched hard file, so the normal file that castle 5 needs
    // is not found.
    eng::FileUtils::getInstance().setSearchRoots({writable.path()});
    EXPECT_FALSE(GGStageManager::ReadCastlePreview(5, preview));
}

} // namespace
