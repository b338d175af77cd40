#pragma once

// One player level ("Data/ListLevel_All.dat"), keyed by "Level".
struct ExpValue {
    // Experience needed at that level.
    int Exp = 0;
    // Percent bonus on a result's total.
    float LevelAddParam = 0;
    // The attack, hit-point and mana bonuses: the level file has the one column "LevelAP" for all three.
    float LevelAP = 0;
    float LevelHP = 0;
    float LevelMP = 0;
    int LevelAddGold = 0;
};
