/*
 * Checks the values a battle starts from and the setters that change them while it runs.
 * PlayInfoClear zeroes the battle counters, then takes cannon and storage values from the upgrade
 * tables by the account's levels and adds the level bonuses. Clear resets the cannon to basic
 * values and drops the stage choice. Everything lives in the one shared GGGameData, so SetUp
 * resets account, tables and battle, and tests fill the tables only when they need rows.
 */
#include "EngineTest.h"

#include "data/GGGameData.h"

namespace {

// Upgrade rows whose values name their level, so a test sees which row was used.
float RowHP(int level) {
    return 100.0f + level;
}
float RowAP(int level) {
    return 20.0f + level;
}
float RowDelay(int level) {
    // Falls from 0.99 at level 1 to 0.5 at level 50, so it stays positive for all rows.
    return 1.0f - level / 100.0f;
}
int RowStorage(int level) {
    return 50 + 2 * level;
}

class PlayValuesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The account and the tables are emptied before Clear, so a test starts with levels of 0,
        // no upgrade rows and a basic cannon.
        data().m_AccountInfo = AccountInfo();
        data().m_mapCannonData.clear();
        data().m_mapStorageData.clear();
        data().m_PlayInfo = PlayInfo();
        data().Clear();
    }

    static GGGameData& data() { return *GGGameData::sharedGameData(); }

    static void FillUpgradeTables() {
        // Rows run from 1 to 50 without gaps; 50 is therefore the highest level a lookup can end
        // on.
        for (int level = 1; level <= 50; ++level) {
            CannonData cannon;
            cannon.Level = level;
            cannon.HP = RowHP(level);
            cannon.AP = RowAP(level);
            cannon.LevelFireDelay = RowDelay(level);
            data().m_mapCannonData[level] = cannon;
            StorageData storage;
            storage.Level = level;
            storage.StorageAmount = RowStorage(level);
            data().m_mapStorageData[level] = storage;
        }
    }

    // Attack comes before hit points in the argument order; all three are floats, so a swap would
    // compile.
    static void SetLevelBonuses(float ap, float hp, float mp) {
        data().m_AccountInfo.LevelAP = ap;
        data().m_AccountInfo.LevelHP = hp;
        data().m_AccountInfo.LevelMP = mp;
    }

    // Every counter PlayInfoClear resets, set to something else.
    static void DirtyTheBattle() {
        PlayInfo& play = data().m_PlayInfo;
        play.bInvincible = 1;
        // Set although PlayInfoClear leaves it alone, so that the test can see it survive.
        play.MissionIndex = 4;
        play.XManGrade = 3;
        play.WaveCount = 7;
        play.GenEnemyCount = 40;
        play.RemoveUnitCount = 30;
        play.Score = 1234;
        play.ComboScore = 99;
        play.Gold = 55;
        play.Reserve = 2;
        for (int& kills : play.KillCount) {
            kills = 6;
        }
        play.MaxCombo = 12;
        play.RemainTime = 33.5f;
        play.UseItemCount = 1;
        play.SummonXManCount = 2;
        play.UseKangSkillCount = 3;
        play.UseLeeSkillCount = 4;
        play.UseYouSkillCount = 5;
        play.DiceNum = 6;
        data().PlayState = kPlayState_End;
        data().m_FrameKillCount = 3;
        data().m_LobbyLeft = 1;
        data().m_BattleLeft = 1;
        data().m_BattleSuccess = 1;
        data().m_GenDelay = 0.3f;
        data().m_ClimbHeight = 400;
        // Sets the maximum and the current value together.
        data().SetManaValue(999);
    }
};

TEST_F(PlayValuesTest, ClearResetsTheCannonAndTheStageChoice) {
    data().m_CannonPos = eng::Vec2(797, 320);
    // Values are given by position and differ from the basic ones, so a field that Clear skips
    // keeps a visible wrong value.
    data().SetCannonInfo(CannonInfo{6, 50, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    data().m_PlayInfo.MissionIndex = 3;
    data().m_NextExtraBirdTime = 12.5;
    data().m_ExtraBirdCount = 2;
    data().StageKind = kStageKind_Extreme;
    data().StageKey = 10001;
    data().m_StageWaveCount = 30;
    data().m_ReadyPage = 2;
    data().m_ReadyXmanRefresh = 1;
    data().m_ShowOffers = 0;
    data().m_vecFilter = {"bad", "worse"};

    data().Clear();

    const CannonInfo& cannon = data().m_CannonInfo;
    EXPECT_EQ(data().m_CannonPos, eng::Vec2(0, 0));
    EXPECT_EQ(cannon.BulletTier, 1);
    EXPECT_EQ(cannon.BulletLevel, 1);
    // 80 hit points, 10 attack and a delay of 0.8 are also what a battle gets when there is no
    // cannon table.
    EXPECT_FLOAT_EQ(cannon.CannonHP, 80);
    EXPECT_FLOAT_EQ(cannon.CannonBaseHP, 80);
    EXPECT_FLOAT_EQ(cannon.CannonAP, 10);
    EXPECT_FLOAT_EQ(cannon.FireDelay, 0.8f);
    EXPECT_FLOAT_EQ(cannon.BaseFireDelay, 0.8f);
    EXPECT_FLOAT_EQ(cannon.BallDrift, 40);
    EXPECT_FLOAT_EQ(cannon.BallAngle, -30);
    EXPECT_FLOAT_EQ(cannon.HeightDrift, 0.9f);
    EXPECT_FLOAT_EQ(cannon.BallTimeScale, 10);
    EXPECT_EQ(data().m_PlayInfo.MissionIndex, 0);
    EXPECT_EQ(data().m_NextExtraBirdTime, 0);
    EXPECT_EQ(data().m_ExtraBirdCount, 0);
    EXPECT_EQ(data().StageKind, 0);
    EXPECT_EQ(data().StageKey, 0);
    EXPECT_EQ(data().m_StageWaveCount, 0);
    EXPECT_EQ(data().m_ReadyPage, 0);
    EXPECT_EQ(data().m_ReadyXmanRefresh, 0);
    // The one switch here that Clear turns on and not off.
    EXPECT_EQ(data().m_ShowOffers, 1);
    EXPECT_EQ(data().GetFilterStringCount(), 0);
}

TEST_F(PlayValuesTest, PlayInfoClearStartsTheBattleFromTheAccountsLevels) {
    FillUpgradeTables();
    data().m_AccountInfo.CanonLevel = 12;
    data().m_AccountInfo.StorageLevel = 3;
    SetLevelBonuses(2, 5, 7);
    DirtyTheBattle();

    // At cannon level 12 the row gives 112 hit points and 32 attack, which the bonuses raise to
    // 117 and 34. Storage level 3 gives 56, or 63 with the bonus. The delay of 0.88 has no bonus.
    data().PlayInfoClear();

    const PlayInfo& play = data().m_PlayInfo;
    EXPECT_EQ(play.bInvincible, 0);
    EXPECT_EQ(play.XManGrade, 0);
    EXPECT_EQ(play.WaveCount, 0);
    EXPECT_EQ(play.GenEnemyCount, 0);
    EXPECT_EQ(play.RemoveUnitCount, 0);
    EXPECT_EQ(play.Score, 0);
    EXPECT_EQ(play.ComboScore, 0);
    EXPECT_EQ(play.Gold, 0);
    EXPECT_EQ(play.Reserve, 0);
    for (int kills : play.KillCount) {
        EXPECT_EQ(kills, 0);
    }
    EXPECT_EQ(play.MaxCombo, 0);
    EXPECT_EQ(play.RemainTime, 0);
    // The five counters were all set above 0, so a single one left over makes the sum differ.
    EXPECT_EQ(play.UseItemCount + play.SummonXManCount + play.UseKangSkillCount + play.UseLeeSkillCount +
                  play.UseYouSkillCount,
              0);
    EXPECT_EQ(play.DiceNum, 1);
    // Only Clear resets the mission.
    EXPECT_EQ(play.MissionIndex, 4);
    EXPECT_EQ(data().PlayState, kPlayState_Idle);
    EXPECT_EQ(data().m_FrameKillCount, 0);
    EXPECT_EQ(data().m_LobbyLeft, 0);
    EXPECT_EQ(data().m_BattleLeft, 0);
    EXPECT_EQ(data().m_BattleSuccess, 0);
    EXPECT_FLOAT_EQ(data().m_GenDelay, 1.42f);
    EXPECT_FLOAT_EQ(data().m_ClimbHeight, 70);

    const CannonInfo& cannon = data().m_CannonInfo;
    EXPECT_EQ(data().GetBulletLevel(), 12);
    EXPECT_EQ(cannon.BulletTier, 2);
    // The base value stays free of the bonus; only the current and the maximum hit points include
    // it.
    EXPECT_FLOAT_EQ(cannon.CannonBaseHP, RowHP(12));
    EXPECT_FLOAT_EQ(data().GetCannonHP(), RowHP(12) + 5);
    EXPECT_FLOAT_EQ(data().GetCannonHPMax(), RowHP(12) + 5);
    EXPECT_FLOAT_EQ(data().GetCannonDamage(), RowAP(12) + 2);
    EXPECT_FLOAT_EQ(cannon.FireDelay, RowDelay(12));
    EXPECT_FLOAT_EQ(cannon.BaseFireDelay, RowDelay(12));
    EXPECT_FLOAT_EQ(data().GetMaxManaValue(), RowStorage(3) + 7);
    EXPECT_FLOAT_EQ(data().GetCurManaValue(), RowStorage(3) + 7);
}

// A new account has levels 0, and a missing or broken upgrade file leaves the tables empty: the battle
// must still start, on the first row or on the basic values.
TEST_F(PlayValuesTest, LevelsWithoutATableRowStartOnBasicValues) {
    // The expected columns leave the bonuses out; the checks add them.
    struct Case {
        bool tables;
        int cannonLevel;
        int storageLevel;
        int bulletTier;
        float baseHP;
        float ap;
        float delay;
        float storage;
    };
    // With tables, levels below 1 use row 1 and 75 uses row 50. Without tables the values are
    // basic and storage is 0, but the bullet tier still follows the level: 30 gives tier 3 with 80
    // hit points.
    const Case cases[] = {
        {true, 0, 0, 1, RowHP(1), RowAP(1), RowDelay(1), float(RowStorage(1))},
        {true, -4, -4, 1, RowHP(1), RowAP(1), RowDelay(1), float(RowStorage(1))},
        {true, 75, 75, 6, RowHP(50), RowAP(50), RowDelay(50), float(RowStorage(50))},
        {false, 0, 0, 1, 80, 10, 0.8f, 0},
        {false, 30, 30, 3, 80, 10, 0.8f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tables " << c.tables << " levels " << c.cannonLevel);
        data().m_mapCannonData.clear();
        data().m_mapStorageData.clear();
        if (c.tables) {
            FillUpgradeTables();
        }
        data().m_AccountInfo.CanonLevel = c.cannonLevel;
        data().m_AccountInfo.StorageLevel = c.storageLevel;
        // Bonuses apply in the fallback cases too, so a battle without a storage table starts with
        // 0 + 3 mana.
        SetLevelBonuses(1, 2, 3);
        eng::Log::clear();

        data().PlayInfoClear();

        const CannonInfo& cannon = data().m_CannonInfo;
        EXPECT_EQ(cannon.BulletTier, c.bulletTier);
        EXPECT_FLOAT_EQ(cannon.CannonBaseHP, c.baseHP);
        EXPECT_FLOAT_EQ(data().GetCannonHP(), c.baseHP + 2);
        EXPECT_FLOAT_EQ(data().GetCannonDamage(), c.ap + 1);
        EXPECT_FLOAT_EQ(cannon.FireDelay, c.delay);
        EXPECT_FLOAT_EQ(cannon.BaseFireDelay, c.delay);
        EXPECT_FLOAT_EQ(data().GetMaxManaValue(), c.storage + 3);
        // The message appears exactly when the table is empty; a level that is only moved into the
        // range 1 to 50 is not logged.
        EXPECT_EQ(eng::Log::contains("no cannon row"), !c.tables);
        EXPECT_EQ(eng::Log::contains("no storage row"), !c.tables);
    }
}

TEST_F(PlayValuesTest, CannonLevelPicksTheBulletTier) {
    FillUpgradeTables();
    // A tier covers ten levels up to 40, so 10 is tier 1 and 11 is tier 2. Tier 5 ends at 49
    // because 50 alone has tier 6.
    const struct {
        int level;
        int tier;
    } cases[] = {{1, 1},  {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 4},
                 {40, 4}, {41, 5}, {49, 5}, {50, 6}, {75, 6}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        data().SetCannonLevel(c.level);
        EXPECT_EQ(data().m_CannonInfo.BulletTier, c.tier);
    }
    // Above 50 is 50.
    data().SetCannonLevel(75);
    EXPECT_FLOAT_EQ(data().m_CannonInfo.CannonBaseHP, RowHP(50));
    // The bullet level has its own setter and is capped at 50 there as well.
    data().SetBulletLevel(75);
    EXPECT_EQ(data().GetBulletLevel(), 50);
}

TEST_F(PlayValuesTest, CannonHPStaysWithinZeroAndTheMaximum) {
    FillUpgradeTables();
    // Only the hit point bonus is set, so the maximum is 105 + 15 = 120.
    SetLevelBonuses(0, 15, 0);
    data().SetCannonLevel(5);
    const float max = RowHP(5) + 15;

    data().SetCannonHP(-5);
    EXPECT_FLOAT_EQ(data().GetCannonHP(), 0);
    data().SetCannonHP(1e9f);
    EXPECT_FLOAT_EQ(data().GetCannonHP(), max);
    data().SetCannonHP(42);
    EXPECT_FLOAT_EQ(data().GetCannonHP(), 42);

    // While invincible, any value set turns into the maximum: 3 and -100 both give 120 and not the
    // given or the clamped value.
    data().m_PlayInfo.bInvincible = 1;
    data().SetCannonHP(3);
    EXPECT_FLOAT_EQ(data().GetCannonHP(), max);
    data().SetCannonHP(-100);
    EXPECT_FLOAT_EQ(data().GetCannonHP(), max);
}

TEST_F(PlayValuesTest, CurrentManaIsCappedOnlyFromAbove) {
    data().SetManaValue(100);
    EXPECT_FLOAT_EQ(data().GetMaxManaValue(), 100);
    EXPECT_FLOAT_EQ(data().GetCurManaValue(), 100);
    data().SetCurManaValue(250);
    EXPECT_FLOAT_EQ(data().GetCurManaValue(), 100);
    // There is no lower bound: -20 is stored as it is, so code that spends mana has to check the
    // amount first. The maximum does not move.
    data().SetCurManaValue(-20);
    EXPECT_FLOAT_EQ(data().GetCurManaValue(), -20);
    EXPECT_FLOAT_EQ(data().GetMaxManaValue(), 100);
}

TEST_F(PlayValuesTest, ScoreComboAndGoldCountUpFromWhatWasSet) {
    // Negative amounts are allowed: 100 + 25 - 5 = 120. The combo score is counted apart, so its
    // 10 does not enter the score.
    data().SetScore(100);
    data().AddScore(25);
    data().AddScore(-5);
    data().SetComboScore(7);
    data().AddComboScore(3);
    data().SetGold(0);
    data().AddGold(40);
    data().AddGold(2);
    EXPECT_EQ(data().m_PlayInfo.Score, 120);
    EXPECT_EQ(data().m_PlayInfo.ComboScore, 10);
    EXPECT_EQ(data().m_PlayInfo.Gold, 42);
}

} // namespace
