/*
 * Has the battle layer change the cannon and clears its running flag at once, as no animation has
 * to finish first.
 */
#include "battle/ItemRentalCannon.h"

#include "battle/PlayScene.h"

namespace {

constexpr int kRentalLevel = 50;
constexpr int kSound = 87;

} // namespace

bool ItemRentalCannon::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_RentalCannon, true);
    return true;
}

void ItemRentalCannon::StartAction(eng::FiniteTimeAction*) {
    if (PlayScene* battle = Battle()) {
        battle->ChangeCannon(kRentalLevel);
        battle->autoItemRunning = false;
    }
    // Outside the check, so it sounds even without a battle.
    PlaySound(kSound, false);
}
