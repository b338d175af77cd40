#pragma once

// The nineteen counters the achievements watch, in the order of the account reply.
struct AchieveParam {
    int MonsterA = 0;
    int MonsterB = 0;
    int MonsterC = 0;
    int MonsterD = 0;
    int MonsterE = 0;
    int MonsterF = 0;
    int MonsterDragon = 0;
    int TotalItemCount = 0;
    int TotalStageGold = 0;
    int TotalExtreamGold = 0;
    int XManCount = 0;
    // Z-Uzi at level 5 or more.
    int MaxXManCount = 0;
    int SkillCount = 0;
    // Skills at level 10 or more.
    int MaxSkillCount = 0;
    int CanonLevel = 0;
    int StorageLevel = 0;
    // Stages cleared with at least one, at least two, and three stars.
    int StarStage1 = 0;
    int StarStage2 = 0;
    int StarStage3 = 0;
};
