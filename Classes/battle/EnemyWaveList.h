#pragma once

#include "app/ResourceEnums.h"

#include <list>

// The enemies of one wave in spawn order (already shuffled when a stage loads).
using EnemyWaveList = std::list<_kAnimChar>;

// Waves of a campaign, event or training stage, and of one extreme or combo block.
constexpr int kStageWaveCount = 10;
