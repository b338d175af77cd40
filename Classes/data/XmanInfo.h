#pragma once

#include <cstdint>

// One Z-Uzi of the account, folded from its cards: the best card's level and experience.
struct XmanInfo {
    int XManBaseIdx = 0;
    int XManLevel = 0;
    // The level before the last rise; the showcase plays the change and then copies the level here.
    int XManPrevLevel = 0;
    int XManExp = 0;
    // Failed fusions so far, which raise the next fusion's success rate.
    int AddRate = 0;
    std::uint8_t IsNew = 0;
};
