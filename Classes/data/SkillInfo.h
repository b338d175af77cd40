#pragma once

#include <cstdint>

// One hero skill the account owns, keyed by its base index (level digits 0).
struct SkillInfo {
    int SkillBaseIdx = 0;
    // 0 while only cards of the skill are held.
    int SkillLevel = 0;
    int SkillCardNum = 0;
    std::uint8_t IsNew = 0;
};
