#pragma once

#include <string>
#include <vector>

class PlayScene;

// A battle of fixture castle 1 for the benchmarks: a plain account, the countdown run, the field kept
// full. Tear down with eng::Director::instance().reset().
namespace BattleBench {

// The enciphered tables alone (no unit or ball has a size, so nothing ever hits) ...
std::vector<std::string> TablesOnly();
// ... or with the fixture art too: the enemies' and effects' frames and the ball sheet, at real sizes.
std::vector<std::string> TablesAndArt();

// The battle layer of the started battle, or null when it did not start.
PlayScene* StartBattle(const std::vector<std::string>& searchRoots);

// Keeps the field as dense as the heaviest wave outside the timing: `targets` enemies A spread over
// the field (the dead replaced), the units at the castle wall walked back out, the climbing pile and
// the cannon mended, and every landed ball of the pool launched again.
void KeepFieldFull(PlayScene* layer, int targets);

// Units that balls and effects can touch now.
int CountTargets();
// Balls that came down on a unit (not the ground) in the last frame; call after the frame, before
// KeepFieldFull launches them again.
int CountHits(PlayScene* layer);
// Enemies killed since the battle started.
int CountKills();

} // namespace BattleBench
