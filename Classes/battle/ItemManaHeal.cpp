/*
 * Supplies the shared refill base with the mana's values and a callback that overwrites the
 * current mana with its maximum.
 */
#include "battle/ItemManaHeal.h"

#include "data/GGGameData.h"

namespace {

const ItemFullRefill::Refill kRefill = {
    kUseItem_ManaHeal, kAnimEff_Fx_get_03, "play_mpbarhalo_01.png", 601, 89, [] {
        GGGameData* data = GGGameData::sharedGameData();
        data->SetCurManaValue(data->GetMaxManaValue());
    }};

} // namespace

ItemManaHeal::ItemManaHeal() : ItemFullRefill(kRefill) {}
