/*
 * Searches the X-Man slots from 0 upwards and deals overwhelming damage to the first unit found,
 * so one card takes at most one X-Man.
 */
#include "battle/ItemRedCard.h"

#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"

namespace {

constexpr long kRedCardEffect = 1;
constexpr float kSendOff = 99999;

} // namespace

bool ItemRedCard::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_RedCard, true);
    return true;
}

void ItemRedCard::StartAction(eng::FiniteTimeAction*) {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (int slot = 0; slot < GGUnitManager::kXmanSlots; ++slot) {
        // Slot order decides, not the place on the field; empty slots are passed over.
        if (GGUnitXBase* xman = units->GetXmanUnit(slot)) {
            xman->AddDamageEffect(kRedCardEffect);
            xman->SetDamage(kSendOff, 0);
            return;
        }
    }
}
