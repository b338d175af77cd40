/*
 * Passes the whole job to the battle layer; without a battle, using the item does nothing.
 */
#include "battle/ItemRecycle.h"

#include "battle/PlayScene.h"

bool ItemRecycle::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Recycle, true);
    return true;
}

void ItemRecycle::StartAction(eng::FiniteTimeAction*) {
    if (PlayScene* battle = Battle()) {
        battle->RecycleAllianceXman();
    }
}
