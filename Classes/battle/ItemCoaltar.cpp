#include "battle/ItemCoaltar.h"

#include "battle/GGUnitManager.h"

namespace {

// The unit manager brings the game data's pile height back to its start, which the battle reads.
const ItemSwapEffect::Swap kSwap = {kUseItem_Coaltar,
                                    {kAnimEff_Fx_oil_a, 6202, 202, 0.72f},
                                    {kAnimEff_Fx_oil_b, 6203, 203, 0.78f},
                                    eng::Vec2(874, 320),
                                    2.0f,
                                    42,
                                    86,
                                    [] { GGUnitManager::sharedUnitManager()->ClearClimbEnemy(); }};

} // namespace

ItemCoaltar::ItemCoaltar() : ItemSwapEffect(kSwap) {}
