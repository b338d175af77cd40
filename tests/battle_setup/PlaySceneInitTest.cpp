/*
 * Checks the state a battle has right after it is built, before any frame runs. A table covers the
 * start values of each mode: mission, reward points, fireball times, cannon and mana. The single
 * tests cover a stage that fails to load, the animations a rental cannon needs, values that must
 * not carry over from an earlier battle, and the threshold of a notice. Account values and
 * resource files must be set before StartBattle, because building the scene already reads them.
 */
#include "BattleSetupTest.h"

#include "app/GGAnimationManager.h"
#include "base/Log.h"
#include "battle/GGStageManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One mode with the stage to start and the values expected right after set-up.
struct ModeCase {
    const char* name;
    int stageKind;
    int stageKey;
    int missionType;
    // The stage's reward points, added to the account.
    int rewardPoints;
    // The fireball period and first time; a negative first time is the extreme's draw of 1 to 10.
    float fireballPeriod;
    float firstFireball;
    // Seconds of the time mission, 0 without one.
    float remainTime;
};

// Where the first fireball time is fixed it is the period plus 1: a period of 20 gives 21, and a
// period of 0 gives 1.
const ModeCase kModes[] = {
    {"normal", kStageKind_FirstArea, 1, 1, 10, 0, 1, 0},
    {"normal time mission", kStageKind_FirstArea, 2, 3, 12, 0, 1, 90},
    {"normal with fireballs", kStageKind_FirstArea, 3, 2, 14, 20, 21, 0},
    {"hard", kStageKind_FirstArea, 1001, 5, 20, 30, 31, 0},
    {"door castle", kStageKind_Door, 101, 4, 16, 0, 1, 0},
    {"event", kStageKind_Event, 20001, 6, 30, 15, 16, 0},
    // The training stage file carries a time mission, but training reads none.
    {"training", kStageKind_Training, 1, 0, 0, 0, 1, 0},
    {"combo", kStageKind_Combo, 1, 0, 0, 0, 1, 0},
    {"extreme", kStageKind_Extreme, 10001, 0, 0, 10, -1, 0},
};

class PlaySceneModeTest : public BattleSetupTest, public testing::WithParamInterface<ModeCase> {};

} // namespace

TEST_P(PlaySceneModeTest, SetUpLeavesTheStartValues) {
    const ModeCase& mode = GetParam();
    GGGameData* data = GGGameData::sharedGameData();
    // Starts from 5 instead of 0, so that adding the stage's points can be told from overwriting
    // the total: the time mission row must end at 5 + 12 = 17.
    data->m_AccountInfo.RewardPoint = 5;

    PlayScene* play = StartBattle(mode.stageKind, mode.stageKey);
    ASSERT_NE(nullptr, play);
    EXPECT_TRUE(play->IsStageLoaded());
    EXPECT_EQ(4, play->SceneKind);
    EXPECT_EQ(kSceneLayerPlay, play->getTag());
    EXPECT_EQ(mode.stageKind, GGStageManager::sharedStageManager()->GetStageKind());

    EXPECT_EQ(kPlayState_Ready, data->PlayState);
    EXPECT_EQ(mode.missionType, play->mission.Type);
    EXPECT_FLOAT_EQ(mode.remainTime, data->m_PlayInfo.RemainTime);
    EXPECT_EQ(5 + mode.rewardPoints, data->m_AccountInfo.RewardPoint);
    // Cannon and mana are compared with their own maximum, so the test holds for whatever maximum
    // the fixture tables give.
    EXPECT_FLOAT_EQ(data->GetCannonHPMax(), data->GetCannonHP());
    EXPECT_FLOAT_EQ(data->GetMaxManaValue(), data->GetCurManaValue());
    EXPECT_EQ(eng::Vec2(797, 320), data->m_CannonPos);

    // Both ends of the period are equal at the start, so the interval does not vary yet.
    EXPECT_FLOAT_EQ(mode.fireballPeriod, play->fireballPeriod);
    EXPECT_FLOAT_EQ(mode.fireballPeriod, play->fireballPeriodEnd);
    if (mode.firstFireball < 0) {
        EXPECT_GE(play->nextFireballTime, 1);
        EXPECT_LE(play->nextFireballTime, 10);
        // The drawn time must be a whole number: 3 passes, 3.5 would not.
        EXPECT_EQ(std::floor(play->nextFireballTime), play->nextFireballTime);
    } else {
        EXPECT_FLOAT_EQ(mode.firstFireball, play->nextFireballTime);
    }

    EXPECT_EQ(0, play->playTime);
    EXPECT_EQ(-1, play->lastBulletIndex);
    EXPECT_EQ(-1, play->dragTouchId);
    EXPECT_TRUE(play->spawnHold);
    EXPECT_FLOAT_EQ(0.1f, play->spawnHoldDelay);
    EXPECT_TRUE(play->autoItemPending);
    EXPECT_FALSE(play->enemyXmanChosen);
    EXPECT_TRUE(play->enemyFires.empty());
    EXPECT_TRUE(play->objects.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlaySceneModeTest, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             // The rows are named with spaces, which GoogleTest does not accept in
                             // a test name, so "normal time mission" becomes
                             // "normal_time_mission".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(BattleSetupTest, AFailedStageLoadLeavesAnUnstartedBattle) {
    // Hard castle 1003 has no waves.
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1003);
    // The scene still has its battle layer after a failed load, so a caller has to ask
    // IsStageLoaded; a null check alone does not tell.
    ASSERT_NE(nullptr, play);
    EXPECT_FALSE(play->IsStageLoaded());
    EXPECT_NE(kPlayState_Ready, GGGameData::sharedGameData()->PlayState);
    EXPECT_NE(kPlayState_Play, GGGameData::sharedGameData()->PlayState);
    EXPECT_TRUE(eng::Log::contains("failed to load, the battle does not start"));
}

namespace {

// A sheet of `count` 8 x 8 frames named "<prefix>_01.png" on, as a patched resource under `root`.
void WriteSheet(const std::string& root, const std::string& sheet, const std::string& prefix, int count) {
    // Builds the plist as text. Each frame is unrotated, has no offset and fills its whole source
    // size, so nothing is trimmed.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "<key>frames</key>\n<dict>\n";
    for (int i = 1; i <= count; ++i) {
        char name[128];
        // Numbers start at 01 with two digits: a prefix of "Fx_buff_06" and a count of 4 give
        // "Fx_buff_06_01.png" to "Fx_buff_06_04.png".
        std::snprintf(name, sizeof name, "%s_%02d.png", prefix.c_str(), i);
        text += std::string("<key>") + name +
                "</key>\n<dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceColorRect</key><string>{{0,0},{8,8}}</string>"
                "<key>sourceSize</key><string>{8,8}</string></dict>\n";
    }
    text += "</dict>\n</dict>\n</plist>\n";
    const std::string path = root + "/Resources/" + sheet;
    // The folders have to be made first, since an ofstream does not create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a battle reads it.
    std::ofstream(path) << text;
}

} // namespace

TEST_F(BattleSetupTest, ARentalCannonInAnySlotLoadsTheSixthTierAndItsEffect) {
    WriteSheet(writable.path(), "Anims/Play/SkillType/Ch_Kim/Ch_kimLv6_idle.plist", "Ch_kimLv6_idle", 4);
    WriteSheet(writable.path(), "Eff/Fx_buff_06.plist", "Fx_buff_06", 4);
    GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
    // Slot -1 is the round without a rental cannon, in which neither animation may be loaded; the
    // other rounds put the item in each of the three slots in turn.
    for (int slot = -1; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        // The animation manager is shared by all rounds. Without unloading, an animation left by
        // one round would make the next one pass without loading anything.
        anims->UnloadAnimation(kAnimChar_Kim_Lv6, kAnimState_Idle);
        anims->UnLoadEffAnimation(kAnimEff_Fx_buff_06);
        int* items = GGGameData::sharedGameData()->m_AccountInfo.ItemSlotIndex;
        // Empties the three slots, so only the slot of this round holds the item.
        std::fill(items, items + 3, 0);
        if (slot >= 0) {
            // Shop slot 9: the item of kind 10.
            items[slot] = 52010010;
        }
        ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
        // Checks both directions at once: loaded when an item is set, and not loaded when none is.
        EXPECT_EQ(slot >= 0, anims->GetAnimationData(kAnimChar_Kim_Lv6, kAnimState_Idle) != nullptr);
        EXPECT_EQ(slot >= 0, anims->GetEffAnimationData(kAnimEff_Fx_buff_06) != nullptr);
    }
}

TEST_F(BattleSetupTest, ATimeMissionDoesNotCarryIntoTrainingOrCombo) {
    const int modes[][2] = {{kStageKind_Training, 1}, {kStageKind_Combo, 1}, {kStageKind_Extreme, 10001}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode[0]);
        // Each round starts the time mission stage first, so there is a mission of type 3 and a
        // remaining time that could carry over.
        ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 2));
        ASSERT_EQ(3, GGStageManager::sharedStageManager()->GetMissionData()->Type);
        // Read after the first battle, which has already added its own points, and before the
        // second, which must add none.
        const int points = GGGameData::sharedGameData()->m_AccountInfo.RewardPoint;
        PlayScene* play = StartBattle(mode[0], mode[1]);
        ASSERT_NE(nullptr, play);
        EXPECT_EQ(0, play->mission.Type);
        EXPECT_FLOAT_EQ(0, GGGameData::sharedGameData()->m_PlayInfo.RemainTime);
        // Nor do the last stage's reward points.
        EXPECT_EQ(points, GGGameData::sharedGameData()->m_AccountInfo.RewardPoint);
    }
}

TEST_F(BattleSetupTest, TheEnemyXmanNoticeNeedsMoreThan31RewardPoints) {
    // Castle 2 gives 12 points.
    const struct {
        int before;
        bool notice;
    } cases[] = {{19, false}, {20, true}, {0, false}};
    for (const auto& c : cases) {
        // Set before the battle is built, because set-up adds the stage's points and decides on
        // the notice.
        GGGameData::sharedGameData()->m_AccountInfo.RewardPoint = c.before;
        PlayScene* play = StartBattle(kStageKind_FirstArea, 2);
        ASSERT_NE(nullptr, play);
        EXPECT_EQ(c.notice, play->firstXmanNotice) << c.before;
    }
}
