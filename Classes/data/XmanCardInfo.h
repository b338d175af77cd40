#pragma once

#include <cstdint>

// One hero card the account owns; DBIdx is the server's card number.
struct XmanCardInfo {
    int DBIdx = 0;
    int XManBaseIdx = 0;
    // 1 to 5.
    int XManLevel = 0;
    // The level before the last rise, so the showcase can play the change once.
    int XManPrevLevel = 0;
    int XManExp = 0;
    std::uint8_t IsNew = 0;
};
