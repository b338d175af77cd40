/*
 * Checks the page that a tap on a castle opens: the record, rewards, drops, mission, enemies and
 * preview it fills in, and what its buttons do. Tests change the account, the chosen key or a data
 * file first and call openPage afterwards, because the page is filled from them when it opens.
 * What it shows is read back as visible texts, icon positions and the picture's file name. The
 * ready button is followed further, through the scene change to the settings saved on disk.
 */
#include "StageMapScreenTest.h"

#include "DataFilePatch.h"

#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/Texture2D.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>

namespace stage_map_test {
namespace {

using ::testing::Contains;
using ::testing::Not;

GGGameData& Data() {
    return *GGGameData::sharedGameData();
}

class StageSelectPageTest : public StageMapScreenTest {
protected:
    // The texts the player can read on the page.
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (eng::LabelTTF* label : visibleLabels(page()->GetPanel())) {
            shown.push_back(label->getString());
        }
        return shown;
    }
    // The enemy icons shown, by icon, in the order they stand from the left.
    std::vector<int> enemyIcons() const {
        // Pairs compare by their first member, so keeping x in front makes the sort below order
        // the icons from left to right.
        std::vector<std::pair<float, int>> shown;
        for (int icon = 0; icon < NewStageSelectPage::kEnemyIcons; ++icon) {
            eng::Sprite* sprite = page()->GetEnemyIcon(icon);
            if (sprite && sprite->isVisibleInTree()) {
                shown.emplace_back(sprite->getPositionX(), icon);
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> icons;
        for (const auto& [x, icon] : shown) {
            icons.push_back(icon);
        }
        return icons;
    }
    // The preview picture's file name, empty without one.
    std::string preview() const {
        auto* picture =
            dynamic_cast<eng::Sprite*>(page()->GetPanel()->getChildByTag(NewStageSelectPage::kPreviewTag));
        if (!picture || !picture->getTexture()) {
            return "";
        }
        const std::string& path = picture->getTexture()->getPath();
        // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps
        // to 0, so the whole path is kept.
        return path.substr(path.rfind('/') + 1);
    }
    static void setRecord(int castle, int highScore, int maxCombo, int autoPlays) {
        // Needs a castle the account already has a record for, such as castle 3; the values are
        // written into that record.
        StageInfo* record = Data().GetStageInfoWithCastleNum(castle);
        record->HighScore = highScore;
        record->MaxCombo = maxCombo;
        record->AutoPlayCount = autoPlays;
    }
    // Opens every castle of the wide map to the player.
    static void openWholeMap() {
        // m_NewMap01 raises the map to 150 castles, and level 99 is above the (150 - 1) / 5 + 1 =
        // 30 that the last one needs.
        Data().m_NewMap01 = true;
        Data().m_AccountInfo.OpenedNormalCastle = 150;
        Data().m_AccountInfo.Level = 99;
    }
    // The flag sits in the shared game data and would otherwise carry over to later tests.
    // Resetting it here also covers a test that an ASSERT ended early.
    void TearDown() override {
        Data().m_NewMap01 = false;
        StageMapScreenTest::TearDown();
    }
};

TEST_F(StageSelectPageTest, AClearedCastleShowsItsRecordRewardsDropsAndPreview) {
    setRecord(3, 1234567, 89, 1);
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_EQ(Data().StageKind, 2);
    EXPECT_EQ(Data().StageKey, 3);
    const std::vector<std::string> shown = texts();
    // The last three are castle 3's experience from the table, 100 * 3, 150 * 3 and 2000 * 3, with
    // commas between thousands. "1 / 3" is one auto play used of three.
    for (const char* text : {"Green Hills-03", "1,234,567", "89", "1 / 3", "300", "450", "6,000"}) {
        EXPECT_THAT(shown, Contains(text));
    }
    EXPECT_FALSE(page()->GetPlusButton()->isVisible());
    // Castle 3 drops items 54010003 (twice) and 54010005: their icons, left to right.
    for (int kind : {0, 1, 3}) {
        EXPECT_FALSE(page()->GetDropIcon(kind)->isVisible());
    }
    EXPECT_TRUE(page()->GetDropIcon(2)->isVisible());
    // Item 54010003 fills icon 2 and 54010005 icon 4. Icons stand by their order among those
    // shown, 54 apart, so icon 4 takes the second place and no gap is left; the item dropped twice
    // has one icon.
    EXPECT_EQ(page()->GetDropIcon(2)->getPosition(), eng::Vec2(388, 136));
    EXPECT_TRUE(page()->GetDropIcon(4)->isVisible());
    EXPECT_EQ(page()->GetDropIcon(4)->getPosition(), eng::Vec2(442, 136));
    EXPECT_EQ(preview(), "map_preview_01.png");
    EXPECT_TRUE(page()->GetReadyButton()->isEnabled());
    EXPECT_TRUE(page()->GetAutoButton()->isEnabled());
}

TEST_F(StageSelectPageTest, ACastleNeverPlayedShowsAnEmptyRecordWithoutThePlusButton) {
    ASSERT_NE(openPage(12), nullptr);
    const std::vector<std::string> shown = texts();
    // One "0" is the high score and the other the best combo, so a single one would mean a field
    // left out.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "0"), 2);
    EXPECT_THAT(shown, Contains("0 / 3"));
    for (const char* text : {"1,200", "1,800", "24,000"}) {
        EXPECT_THAT(shown, Contains(text));
    }
    EXPECT_FALSE(page()->GetPlusButton()->isVisible());
    for (int kind = 0; kind < NewStageSelectPage::kDropIcons; ++kind) {
        EXPECT_FALSE(page()->GetDropIcon(kind)->isVisible()) << "castle 12 drops nothing";
    }
    EXPECT_EQ(preview(), "") << "no picture of the area of castles 11 to 15";
}

TEST_F(StageSelectPageTest, ACastleWithItsAutoPlaysUsedUpOffersThePlusButton) {
    setRecord(3, 0, 0, 3);
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_THAT(texts(), Contains("3 / 3"));
    EXPECT_TRUE(page()->GetPlusButton()->isVisible());
}

struct StageFileCase {
    const char* name;
    int castle;
    const char* title;
    const char* mission;
    std::vector<int> icons;
};

void PrintTo(const StageFileCase& c, std::ostream* out) {
    *out << c.name;
}

class StageSelectPageFileTest : public StageSelectPageTest,
                                public ::testing::WithParamInterface<StageFileCase> {};

TEST_P(StageSelectPageFileTest, TheMissionAndEnemyKindsComeFromTheCastlesStageFile) {
    const StageFileCase& c = GetParam();
    // The map opens in the campaign of StageKey, so a hard key has to be set before a hard castle
    // can be tapped right away.
    Data().StageKey = StageMapLayout::IsHardCastle(c.castle) ? 1001 : 1;
    ASSERT_NE(openPage(c.castle), nullptr);
    EXPECT_THAT(texts(), Contains(c.title));
    EXPECT_THAT(texts(), Contains(c.mission));
    EXPECT_EQ(enemyIcons(), c.icons);
    for (std::size_t k = 0; k < c.icons.size(); ++k) {
        // The place follows from k, the position in the row, and not from the icon's number: icon
        // 8 as second of {0, 8, 11} stands at x 44 + 45 = 89.
        EXPECT_EQ(page()->GetEnemyIcon(c.icons[k])->getPosition(),
                  eng::Vec2(44 + 45 * static_cast<float>(k), 45));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Castles, StageSelectPageFileTest,
    ::testing::Values(
        StageFileCase{"KillMission", 1, "Green Hills-01", "Mission : Clear without losing the wall", {0, 1}},
        StageFileCase{"ComboMissionAndOnlyThreeWaves", 2, "Green Hills-02", "Mission : 90 combo", {0, 1, 2}},
        StageFileCase{"KillCountAndUnknownLetters", 3, "Green Hills-03", "Mission : 30 kills", {0, 1, 2}},
        StageFileCase{
            "HardDragonsShareTheNinthIcon", 1004, "Green Hills-04", "Mission : Defeat the boss", {0, 8, 11}},
        StageFileCase{"HardElementFourWithSevenIconsAtMost",
                      1005,
                      "Green Hills-05",
                      "Mission : Clear the waves",
                      {0, 1, 2, 3, 5, 6, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PreviewCase {
    int castle;
    const char* title;
    const char* preview;
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.castle;
}

class StageSelectPagePreviewTest : public StageSelectPageTest,
                                   public ::testing::WithParamInterface<PreviewCase> {};

// The two cases sit on either side of the change: castle 100 ends the last group of five, (100 -
// 1) / 5 + 1 = 20, and castle 101 starts picture 21.
TEST_P(StageSelectPagePreviewTest, FiveCastlesShareAPreviewUpToCastleHundredAndTenFromThere) {
    openWholeMap();
    Data().StageKey = GetParam().castle;
    ASSERT_NE(openPage(GetParam().castle), nullptr);
    EXPECT_EQ(preview(), GetParam().preview);
    EXPECT_THAT(texts(), Contains(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Castles, StageSelectPagePreviewTest,
                         ::testing::Values(PreviewCase{100, "Ice Peaks-100", "map_preview_20.png"},
                                           PreviewCase{101, "The Door-101", "map_preview_21.png"}),
                         [](const auto& info) { return std::to_string(info.param.castle); });

TEST_F(StageSelectPageTest, AStageFileThatDoesNotParseLeavesMissionAndEnemiesEmpty) {
    // The text breaks off in the middle, so the parse fails. It has to be in place before
    // openPage, since the page reads the stage file when it opens.
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/Stage/NewStage_Normal.dat",
                                                      "{\"QuestData\": [{\"Wave1\":"));
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_THAT(texts(), Not(Contains(::testing::HasSubstr("Mission"))));
    EXPECT_TRUE(enemyIcons().empty());
    EXPECT_EQ(testing_support::CountLogLines("Json Parsing Failed : Data/Stage/NewStage_Normal.dat"), 1);
    EXPECT_THAT(texts(), Contains("Green Hills-03")) << "the rest of the page is filled";
    EXPECT_TRUE(page()->GetReadyButton()->isEnabled());
}

struct ReadyCase {
    const char* name;
    int castle;
};

void PrintTo(const ReadyCase& c, std::ostream* out) {
    *out << c.name;
}

class StageSelectPageReadyTest : public StageSelectPageTest,
                                 public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(StageSelectPageReadyTest, ReadyLeadsToTheReadySceneWithTheCastleChosenAndSaved) {
    const int castle = GetParam().castle;
    const bool hard = StageMapLayout::IsHardCastle(castle);
    Data().StageKey = hard ? 1001 : 1;
    Data().m_AccountInfo.AutoPlayResult = 1;
    ASSERT_NE(runMap(), nullptr);
    // AutoPlayResult of 1 brings the page up on entry, where it keeps touches from the map, so it
    // is closed before another castle is tapped. Ready must later reset the value to 0.
    tap(page()->GetCloseButton());
    tapCastle(castle);
    ASSERT_TRUE(page()->IsShown());
    tap(page()->GetReadyButton());
    frames(3);
    ASSERT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back(), "ReadyScene");
    EXPECT_EQ(Data().StageKind, 2);
    EXPECT_EQ(Data().StageKey, castle);
    EXPECT_EQ(Data().m_AccountInfo.AutoPlayResult, 0);
    const Json::Value saved = savedConfig();
    // Choosing a castle saves it for its own campaign alone; the other keeps the fixture's value,
    // 3 for normal and 1001 for hard.
    EXPECT_EQ(saved.get(hard ? "LastHardCastle" : "LastNormalCastle", 0).asInt(), castle);
    EXPECT_EQ(saved.get(hard ? "LastNormalCastle" : "LastHardCastle", 0).asInt(), hard ? 3 : 1001);
}

INSTANTIATE_TEST_SUITE_P(Campaigns, StageSelectPageReadyTest,
                         ::testing::Values(ReadyCase{"Normal", 7}, ReadyCase{"Hard", 1002}),
                         [](const auto& info) { return std::string(info.param.name); });

class StageSelectPageBulraTest : public StageSelectPageTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageSelectPageBulraTest, TheAutoButtonNeedsBulraOtherThanNone) {
    Data().m_AccountInfo.Bulra = GetParam();
    ASSERT_NE(openPage(3), nullptr);
    // Bulra decides about the auto button only; the ready button has to work at 0 as well.
    EXPECT_EQ(page()->GetAutoButton()->isEnabled(), GetParam() != 0);
    EXPECT_TRUE(page()->GetReadyButton()->isEnabled());
}

// Any count but 0 (the page's own rule), should one below 0 ever reach the account.
INSTANTIATE_TEST_SUITE_P(Counts, StageSelectPageBulraTest, ::testing::Values(0, 1, 15, -1));

TEST_F(StageSelectPageTest, TheCloseButtonGivesTheMapItsTouchBack) {
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_FALSE(map->m_pMainMenu->isTouchEnabled());
    tap(page()->GetCloseButton());
    EXPECT_FALSE(page()->IsShown());
    EXPECT_EQ(map->m_nChildPopupCount, 0);
    EXPECT_TRUE(map->m_pMainMenu->isTouchEnabled());
    // Castle 5 answers a tap only if the map itself takes touches again, which goes beyond the
    // menu's flag.
    tapCastle(5);
    EXPECT_EQ(page()->GetCastle(), 5);
}

TEST_F(StageSelectPageTest, TheReadySwitchTakesTheWholeMenuWithIt) {
    ASSERT_NE(openPage(3), nullptr);
    page()->SetEnableReadyButton(false);
    EXPECT_FALSE(page()->GetReadyButton()->isEnabled());
    // The switch disables the menu that holds the buttons, so even the close button is dead until
    // it is turned on again.
    tap(page()->GetCloseButton());
    EXPECT_TRUE(page()->IsShown()) << "no button of the page answers";
    page()->SetEnableReadyButton(true);
    tap(page()->GetCloseButton());
    EXPECT_FALSE(page()->IsShown());

    eng::Node* finished = eng::Node::create();
    page()->addChild(finished);
    // onFinishAnim takes the node it is given off its parent.
    page()->onFinishAnim(finished);
    EXPECT_EQ(finished->getParent(), nullptr);
}

} // namespace
} // namespace stage_map_test
