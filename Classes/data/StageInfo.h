#pragma once

#include <cstdint>

// The account's record of one castle or event stage.
struct StageInfo {
    int Castle = 0;
    // The battle mode of the castle (100 for event stages).
    int Stage = 0;
    // 0 to 3.
    int Star = 0;
    int HighScore = 0;
    int MaxCombo = 0;
    // Auto plays used on the castle today.
    int AutoPlayCount = 0;
    std::uint8_t IsClear = 0;
    std::uint8_t IsNew = 0;
};
