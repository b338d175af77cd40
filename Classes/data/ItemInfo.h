#pragma once

#include <cstdint>

// One battle item the account owns.
struct ItemInfo {
    int ItemIdx = 0;
    int ItemNum = 0;
    // Set while the ready scene has not shown the item since it arrived or its count rose.
    std::uint8_t IsNew = 0;
};
