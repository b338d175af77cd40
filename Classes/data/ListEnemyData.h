#pragma once

// One row of the enemy and Z-Uzi table ("Data/ListEnemy_All.dat"), keyed by Index: enemy kind k (1 to 14)
// is 71000001 + k x 100; an allied X-Man 72000100 + slot x 100 + level, its enemy double + 1000000.
struct ListEnemyData {
    // Seconds a dead unit stays when the row gives none.
    static constexpr float kDefaultDisappearTime = 20.0f;

    unsigned Index = 0;
    unsigned NameStrIndex = 0;
    unsigned SkillIndex = 0;
    unsigned DescStrIndex = 0;
    unsigned SubDesc01Index = 0;
    float SubDesc01Value = 0;
    unsigned SubDesc02Index = 0;
    float SubDesc02Value = 0;
    unsigned StateIcon01 = 0;
    unsigned StateIcon02 = 0;
    int Level = 0;
    int Stamina = 0;
    int HP = 0;
    int Damage = 0;
    int Speed = 0;
    float KnockbackRate = 0;
    int NeedExp = 0;
    int UpgradeGem = 0;
    int EnemyScore = 0;
    float DisappearTime = kDefaultDisappearTime;
};
