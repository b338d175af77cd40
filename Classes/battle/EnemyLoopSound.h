#pragma once

class GGUnit;

// Stops the unit's looping sound, if one plays.
void StopEnemyLoopSound(GGUnit* unit);
