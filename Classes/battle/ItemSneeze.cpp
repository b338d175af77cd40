/*
 * Fills in the swap table for the sneeze: the first effect shows for 0.6 s, then enemies are
 * cleared and the field shakes as the second takes over for 0.75 s, 1.35 s in all.
 */
#include "battle/ItemSneeze.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"

namespace {

// The base keeps only a reference to this table, so it must outlive every item.
const ItemSwapEffect::Swap kSwap = {kUseItem_Sneeze,
                                    {kAnimEff_Fx_attack_jobs_a, 6205, 205, 0.6f},
                                    {kAnimEff_Fx_attack_jobs_b, 6206, 206, 0.75f},
                                    eng::Vec2(697, 336),
                                    1.0f,
                                    8,
                                    94,
                                    [] {
                                        GGUnitManager::sharedUnitManager()->ClearAllEnemyExceptClimb();
                                        GGStageManager::sharedStageManager()->EarthQuake(0.5f, 3, 3);
                                    }};

} // namespace

ItemSneeze::ItemSneeze() : ItemSwapEffect(kSwap) {}
