#pragma once

// One cannon upgrade level ("Data/UpgradeTable_Cannon.dat"), keyed by its row position from 1.
struct CannonData {
    int Level = 0;
    float AP = 0;
    float HP = 0;
    // Always 0.
    int Reserved = 0;
    unsigned UpgradeGold = 0;
    unsigned NameStrIndex = 0;
    unsigned DescStrIndex = 0;
    unsigned SubDesc01Index = 0;
    float SubDesc01Value = 0;
    unsigned SubDesc02Index = 0;
    float SubDesc02Value = 0;
    // Seconds between shots.
    float LevelFireDelay = 0;
};
