#pragma once

// One mana-storage upgrade level ("Data/UpgradeTable_Storage.dat"), keyed by its row position from 1.
struct StorageData {
    int Level = 0;
    // The mana the storage holds.
    int StorageAmount = 0;
    float ChargeAmount = 0;
    unsigned UpgradeGold = 0;
    unsigned NameStrIndex = 0;
    unsigned DescStrIndex = 0;
    unsigned SubDesc01Index = 0;
    float SubDesc01Value = 0;
    unsigned SubDesc02Index = 0;
    float SubDesc02Value = 0;
};
