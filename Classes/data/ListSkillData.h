#pragma once

// One row of the hero-skill table ("Data/ListSkill_All.dat"), keyed by Index = 60000000 + owner x 10000 +
// type x 100 + level (owners 101, 102, 103: the three skill heroes; the base index has level 0).
struct ListSkillData {
    unsigned Index = 0;
    unsigned NameStrIndex = 0;
    unsigned DescStrIndex = 0;
    unsigned SubDesc01Index = 0;
    float SubDesc01Value = 0;
    unsigned SubDesc02Index = 0;
    float SubDesc02Value = 0;
    unsigned SubDesc03Index = 0;
    float SubDesc03Value = 0;
    int Level = 0;
    int ManaUse = 0;
    float CoolTime = 0;
    float Heal = 0;
    float PercentDamage = 0;
    float Damage = 0;
    float DamageWeight = 0;
    float DamageDelay = 0;
    float DamageInterval = 0;
    int DamageRepeat = 0;
    float DamageDuration = 0;
    float KnockBackDuration = 0;
    int KnockBackDistance = 0;
    int NeedCard = 0;
    unsigned UpgradeGold = 0;
    int UpgradeGem = 0;
    // The player level at which the skill is granted.
    int GetLevel = 0;
};
