#pragma once

#include <cstdint>

// Where the battle is: GGGameData::PlayState holds one of these.
enum _kPlayState : int {
    kPlayState_Idle = 0,
    kPlayState_Ready = 1, // the countdown before the first wave
    kPlayState_Play = 2,
    kPlayState_End = 3,
};

// The battle mode, GGGameData::StageKind. Campaign castles give the area 2 to 6 or the door castle 7
// (GGGameData::GetStageNumWithCastleNum); the last two are set by their popups.
enum _kStageKind : int {
    kStageKind_None = 0,
    kStageKind_Extreme = 1,
    kStageKind_FirstArea = 2,
    kStageKind_LastArea = 6,
    kStageKind_Door = 7,
    kStageKind_Event = 100,
    kStageKind_Training = 101,
    kStageKind_Combo = 102,
};

// Kill counters are kept for enemy kinds 1 to 10.
constexpr int kPlayKillKinds = 10;

// The counters of the battle being played or just finished. GGGameData::PlayInfoClear resets them at
// every battle set-up; the result scene reads them afterwards.
struct PlayInfo {
    // The cannon's hit points cannot drop while set.
    std::uint8_t bInvincible = 0;
    // Names the stage's mission and quest in the stage manager's lookups; only Clear writes it.
    int MissionIndex = 0;
    // Shown in a diagnostic log line only.
    int XManGrade = 0;
    // Waves started, counting from 1.
    int WaveCount = 0;
    int GenEnemyCount = 0;
    // Units removed after dying.
    int RemoveUnitCount = 0;
    int Score = 0;
    int ComboScore = 0;
    // Gold picked up in the battle.
    int Gold = 0;
    int Reserve = 0;
    // Index = enemy character kind - 1.
    int KillCount[kPlayKillKinds] = {};
    int MaxCombo = 0;
    // Seconds left of a time mission.
    float RemainTime = 0;
    int UseItemCount = 0;
    int SummonXManCount = 0;
    int UseKangSkillCount = 0;
    int UseLeeSkillCount = 0;
    int UseYouSkillCount = 0;
    // The face the dice item rolled last.
    int DiceNum = 1;
};
