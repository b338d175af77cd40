/*
 * Checks what must be brought back between battles, and how pausing and the mission line work.
 * Spoil fills the scene and the shared game data with left-over values; one test then calls Reset
 * on the same scene, another builds a second battle instead. The pause test follows nested calls.
 * The mission tests put their own labels into the scene, call DataInit again and read the text,
 * and hand the built labels back at the end.
 */
#include "BattleSetupTest.h"

#include "battle/EffAnim.h"
#include "battle/GGObject.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"

#include <string>

namespace {

// Every value the last battle may leave behind, spoilt.
void Spoil(PlayScene* play) {
    // Each value written here differs from the one expected after a reset, so a forgotten field
    // shows up. A new field that can outlast a battle belongs here and in the checks of the reset
    // test.
    GGGameData* data = GGGameData::sharedGameData();
    data->PlayState = kPlayState_End;
    data->m_PlayInfo.Score = 999;
    data->m_PlayInfo.KillCount[0] = 7;
    data->m_GenDelay = 0.2f;
    data->m_ExtraBirdCount = 5;
    data->m_NextExtraBirdTime = 12;
    data->SetCannonHP(1);
    // This array is global and not part of the scene, so building a new scene does not replace it
    // by itself.
    g_XMan[0] = kAnimChar_Enemy_A;
    g_XMan[2] = kAnimChar_Enemy_B;
    play->playTime = 40;
    play->comboCount = 9;
    play->lastScoredCombo = 8;
    play->lastBulletIndex = 55;
    play->dragTouchId = 3;
    play->dragBaseY = 100;
    play->regrabPending = true;
    play->spawnHold = false;
    play->spawnHoldDelay = 3;
    play->autoItemPending = false;
    play->autoItemRunning = true;
    play->enemyXmanChosen = true;
    play->enemyXmanIndex = 2;
    play->cannonConfused = true;
    play->skillRestricted = true;
    play->exitRequested = true;
    play->fireballCount = 4;
    play->spawnTimer = 0.05f;
    play->countdownTimer = 2;
    play->waveSpawnCount = 6;
    play->holdTimer = 1;
    play->shownScore = 999;
    play->gameEnded = true;
    // Paused twice because pauses nest: a reset that undid only one level would leave the battle
    // paused.
    play->PausePlay(false);
    play->PausePlay(false);
}

} // namespace

TEST_F(BattleSetupTest, ResetBringsEveryCrossBattleValueBack) {
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    Spoil(play);
    // Shot, warning and field object are each put on the layer and in their list, because Reset
    // has to clear both places.
    EffAnim* shot = EffAnim::create();
    play->addChild(shot);
    play->enemyFires.emplace_back(shot);
    EffAnim* warning = EffAnim::create();
    play->addChild(warning);
    play->fireballWarnings.emplace_back(warning);
    GGObject* barrier = GGObject::create();
    play->addChild(barrier);
    play->objects.emplace_back(barrier);

    play->Reset();

    GGGameData* data = GGGameData::sharedGameData();
    EXPECT_EQ(kPlayState_Ready, data->PlayState);
    EXPECT_EQ(0, data->m_PlayInfo.Score);
    EXPECT_EQ(0, data->m_PlayInfo.KillCount[0]);
    EXPECT_FLOAT_EQ(data->GetCannonHPMax(), data->GetCannonHP());
    // Goes through the whole array, including the entries Spoil did not touch.
    for (_kAnimChar ch : g_XMan) {
        EXPECT_EQ(kAnimChar_UnDefined, ch);
    }
    // The shot is spent and off the layer; the lists are empty.
    EXPECT_TRUE(shot->IsRemove());
    EXPECT_EQ(nullptr, shot->getParent());
    EXPECT_EQ(nullptr, warning->getParent());
    EXPECT_TRUE(play->enemyFires.empty());
    EXPECT_TRUE(play->fireballWarnings.empty());
    // A field object is told it is removed, so whoever still holds it (its owner) lets it go.
    EXPECT_TRUE(barrier->IsRemove());
    EXPECT_EQ(nullptr, barrier->getParent());
    EXPECT_TRUE(play->objects.empty());

    EXPECT_EQ(0, play->playTime);
    EXPECT_EQ(0, play->comboCount);
    EXPECT_EQ(0, play->lastScoredCombo);
    EXPECT_EQ(-1, play->lastBulletIndex);
    EXPECT_EQ(-1, play->dragTouchId);
    EXPECT_EQ(0, play->dragBaseY);
    EXPECT_FALSE(play->regrabPending);
    EXPECT_TRUE(play->spawnHold);
    EXPECT_FLOAT_EQ(0.1f, play->spawnHoldDelay);
    EXPECT_TRUE(play->autoItemPending);
    EXPECT_FALSE(play->autoItemRunning);
    EXPECT_FALSE(play->enemyXmanChosen);
    EXPECT_EQ(0, play->enemyXmanIndex);
    EXPECT_FALSE(play->cannonConfused);
    EXPECT_FALSE(play->skillRestricted);
    EXPECT_FALSE(play->exitRequested);
    EXPECT_EQ(0, play->fireballCount);
    // The spawn timer starts from the spawn interval of a fresh battle, not the last battle's.
    EXPECT_FLOAT_EQ(1.42f, play->spawnTimer);
    EXPECT_EQ(0, play->countdownTimer);
    EXPECT_EQ(0, play->holdTimer);
    EXPECT_EQ(0, play->waveSpawnCount);
    // Birds still to come in the last battle stay there.
    EXPECT_EQ(0, data->m_ExtraBirdCount);
    EXPECT_EQ(0, data->m_NextExtraBirdTime);
    // Not 0 but -1, which differs from the score of 0 that the battle starts with.
    EXPECT_EQ(-1, play->shownScore);
    EXPECT_FALSE(play->gameEnded);
    // Both pauses made by Spoil must be undone, not just the last.
    EXPECT_FALSE(play->m_bPause);
}

// Reset is not called here: building the next battle must clean the shared values by itself.
TEST_F(BattleSetupTest, ANewBattleStartsFromTheProcessWideValuesReset) {
    PlayScene* first = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, first);
    Spoil(first);
    // The second battle is a new layer, so members spoilt on the first cannot reach it; only
    // global and shared values could.
    PlayScene* second = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(kAnimChar_UnDefined, g_XMan[0]);
    EXPECT_EQ(kAnimChar_UnDefined, g_XMan[2]);
    EXPECT_FLOAT_EQ(1.42f, second->spawnTimer);
    EXPECT_EQ(0, GGGameData::sharedGameData()->m_ExtraBirdCount);
    EXPECT_EQ(kPlayState_Ready, GGGameData::sharedGameData()->PlayState);
}

TEST_F(BattleSetupTest, PauseNestsAndOnlyTheOutermostResumePlays) {
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    // Two pauses need two resumes: after the first one pause is still open, and the second ends
    // it. The argument differs between the calls, but the nesting counts them all alike.
    play->PausePlay(true);
    play->PausePlay(false);
    play->ResumePlay(false);
    EXPECT_TRUE(play->m_bPause);
    play->ResumePlay(true);
    EXPECT_FALSE(play->m_bPause);
    // An unmatched resume does not leave the next pause half undone.
    play->ResumePlay(true);
    // If the extra resume had pushed the depth to -1, this pause would only bring it back to 0 and
    // the battle would run on.
    play->PausePlay(true);
    EXPECT_TRUE(play->m_bPause);
}

namespace {

// A mission with the line it must show. The clock is null where the time label has to stay hidden.
struct MissionCase {
    MissionData mission;
    const char* line;
    const char* clock;
};

// The first number is the mission type. For type 1 the second number chooses the wording and the
// third does not appear; types 2 and 3 show the third number. Type 3 also uses it as seconds, so
// 90 reads "01:30". Type 11 gets the bare prefix, and type 0 no text at all.
const MissionCase kMissions[] = {
    {{1, 0, 5}, "Mission : Clear without losing the wall", nullptr},
    {{1, 2, 5}, "Mission : Keep the pile very low", nullptr},
    {{1, 5, 5}, "Mission : Perfect wall", nullptr},
    {{1, 6, 5}, "Mission : Clear the waves", nullptr},
    {{2, 0, 30}, "Mission : 30 kills", nullptr},
    {{3, 0, 90}, "Mission : 90 combo", "01:30"},
    {{4, 0, 0}, "Mission : Use no items", nullptr},
    {{7, 0, 0}, "Mission : Defeat the boss", nullptr},
    {{10, 0, 0}, "Mission : Win without damage", nullptr},
    {{11, 0, 0}, "Mission : ", nullptr},
    {{0, 0, 0}, "", nullptr},
};

} // namespace

TEST_F(BattleSetupTest, TheMissionLineFollowsTheMissionType) {
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    // Kept so the scene can have its own labels back at the end; the labels made in the loop are
    // never added to the layer.
    eng::LabelTTF* const builtLine = play->missionLabel;
    eng::LabelTTF* const builtClock = play->timeLabel;
    for (const MissionCase& c : kMissions) {
        SCOPED_TRACE(c.line);
        eng::LabelTTF* line = eng::LabelTTF::create("", "Fonts/NotoSans-Regular.ttf", 20);
        eng::LabelTTF* clock = eng::LabelTTF::create("", "Fonts/NotoSans-Regular.ttf", 20);
        // Hidden beforehand, so a visible clock can only come from DataInit.
        clock->setVisible(false);
        play->missionLabel = line;
        play->timeLabel = clock;
        play->mission = c.mission;
        // Cleared in each round, so the 90 seconds checked below cannot be left from an earlier
        // one.
        GGGameData::sharedGameData()->m_PlayInfo.RemainTime = 0;

        play->DataInit();

        EXPECT_EQ(c.line, line->getString());
        // The anchor is checked only where there is a mission; without one the label just has to
        // stay empty.
        if (c.mission.Type != 0) {
            EXPECT_EQ(eng::Vec2(0, 1), line->getAnchorPoint());
        }
        EXPECT_EQ(c.clock != nullptr, clock->isVisible());
        if (c.clock) {
            EXPECT_EQ(c.clock, clock->getString());
            EXPECT_FLOAT_EQ(90, GGGameData::sharedGameData()->m_PlayInfo.RemainTime);
        }
    }
    play->missionLabel = builtLine;
    play->timeLabel = builtClock;
}

TEST_F(BattleSetupTest, AnExtremeBattleHasNoMissionLine) {
    PlayScene* play = StartBattle(kStageKind_Extreme, 10001);
    ASSERT_NE(nullptr, play);
    eng::LabelTTF* const builtLine = play->missionLabel;
    eng::LabelTTF* line = eng::LabelTTF::create("", "Fonts/NotoSans-Regular.ttf", 20);
    play->missionLabel = line;
    // In a normal battle this mission gives "Mission : 30 kills", as the table above shows, so the
    // empty line here is due to the extreme mode and not to a missing mission.
    play->mission = MissionData{2, 0, 30};
    play->DataInit();
    EXPECT_EQ("", line->getString());
    play->missionLabel = builtLine;
}
