/*
 * Finds the battle layer for units and pushes walking enemies back with a timed move, using the
 * unit's pushing flag to refuse a second push meanwhile.
 */
#include "battle/UnitBattleLayer.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGUnit.h"
#include "nodes/Node.h"

namespace {

constexpr float kPushDistance = 150;
constexpr float kPushSeconds = 1;

bool IsPushable(int kind) {
    return (kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_F) || kind == kAnimChar_Enemy_K ||
           kind == kAnimChar_Enemy_N;
}

} // namespace

UnitBattleLayer* UnitBattleLayer::Find() {
    // The cast gives null both for a missing layer and for one without this interface.
    return dynamic_cast<UnitBattleLayer*>(EffBattleLayer::FindLayerNode());
}

void UnitBattleLayer::PushBack(GGUnit* unit) {
    if (!unit || unit->IsPushing() || !IsPushable(unit->GetCharType())) {
        return;
    }
    eng::Action* push =
        eng::Sequence::create({eng::MoveBy::create(kPushSeconds, eng::Vec2(-kPushDistance, 0)),
                               eng::CallbackAction::create([unit] { unit->SetPushing(false); })});
    if (!push) {
        return;
    }
    push->setTag(GGUnit::kTagPushMove);
    // Set only once the action exists, since its last step is what clears the flag.
    unit->SetPushing(true);
    unit->runAction(push);
}
