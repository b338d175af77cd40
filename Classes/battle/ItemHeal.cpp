/*
 * Supplies the shared refill base with the heal's values and a callback that sets the cannon's hit
 * points to their maximum.
 */
#include "battle/ItemHeal.h"

#include "data/GGGameData.h"

namespace {

const ItemFullRefill::Refill kRefill = {
    kUseItem_Heal, kAnimEff_Fx_get_02, "play_hpbarhalo_01.png", 625, 88, [] {
        GGGameData* data = GGGameData::sharedGameData();
        data->SetCannonHP(data->GetCannonHPMax());
    }};

} // namespace

ItemHeal::ItemHeal() : ItemFullRefill(kRefill) {}
