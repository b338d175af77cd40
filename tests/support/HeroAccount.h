#pragma once

#include <string>
#include <vector>

class GGGameData;

namespace testing_support {

// The account's skill heroes for a battle: one chosen skill type per hero (0 for none), each owned at
// skill level 1.
void EquipHeroes(GGGameData& data, int kangType, int youType, int leeType);

// Placeholder art in the patch folder under `writable`, 40 x 40 frames: the skill board with its
// buttons and the cool-time overlay, plus `extraFrames` of the same sheet (other boards' art).
void WriteSkillBoardSheet(const std::string& writable, const std::vector<std::string>& extraFrames = {});

// Placeholder sheets of the three heroes' animations, field objects and effects for every skill type, so
// that their attack animations, exploding traps and effects end as in the game and each skill runs its
// whole course.
void WriteHeroSheets(const std::string& writable);

} // namespace testing_support
