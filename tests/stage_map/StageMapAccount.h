#pragma once

// The progress the stage map's tests play on, over the fixture account (a Korean player, for the castles'
// flags).
namespace stage_map_test {

// What the tests look at: level 10, 30 gems, 15 Bulra, the normal
// campaign opened to castle 12 and the hard one to castle 1005, nothing waiting for an unlock effect, the
// day's auto plays at 4 with today's free reset still there, and castle 3 chosen last. Castles 1 to 11 and
// hard castles 1001 to 1004 hold records of 1, 2 and 3 stars in turn (castles 1, 4, ... one star,
// castles 3, 6, ... three), with no auto play used.
void SetCampaignProgress();

} // namespace stage_map_test
