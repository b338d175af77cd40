#pragma once

// The signed-in account the stage map and its page read, set straight on the game data: level 10,
// 30 gems, 15 Bulra, Korea, the normal campaign opened to castle 12 and the hard one to castle 1005, the
// day's auto plays at 4 with today's free reset still there, and castle 3 chosen last. Castles 1 to 11
// and hard castles 1001 to 1004 hold records of 1, 2 and 3 stars in turn (castles 1, 4, ... one star,
// castles 3, 6, ... three); tests set the rest of what they look at.
namespace stage_map_test {

void SignInStageMapAccount();

} // namespace stage_map_test
