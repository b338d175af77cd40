#pragma once

namespace testing_support {

// The fixture content tables loaded, and an account with the plainest battle loadout: cannon and
// mana storage at level 1, no reward points, no skill heroes, items or Z-Uzi chosen.
void LoadBattleFixtureData();

// After a battle test: the unit and stage managers emptied, the game data's battle words back to
// "no battle", no resource search roots.
void ClearBattleState();

} // namespace testing_support
