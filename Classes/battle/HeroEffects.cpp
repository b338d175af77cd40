/*
 * Creates effect sprites on the battle layer and schedules how they end, and starts and stops
 * battle sounds. Callers create a sprite with Add, start its frames themselves or through
 * PlayOnceFor, and must arrange its removal, since Add sets none up.
 */
#include "battle/HeroEffects.h"

#include "actions/ActionMove.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGSoundManager.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/PlayScene.h"

namespace HeroEffects {

EffAnim* Add(const Spec& spec) {
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    EffAnim* eff = layer ? EffAnim::create() : nullptr;
    if (!eff) {
        return nullptr;
    }
    eff->SetInfo(spec.effect, spec.id, spec.damage, spec.percent);
    eff->setTag(spec.tag);
    eff->setPosition(spec.at);
    eff->setScale(spec.scale);
    layer->addChild(eff, spec.zOrder, spec.tag);
    return eff;
}

void PlayOnceFor(EffAnim* eff, float seconds, eng::FiniteTimeAction* end) {
    if (!eff) {
        return;
    }
    // This also cancels a move or a removal scheduled earlier on the sprite, so `end` has to cover
    // what should follow.
    eff->stopAllActions();
    eng::FiniteTimeAction* timed = eng::Sequence::create(eng::Delay::create(seconds), end);
    const GGEffAnimationData* record = eff->CopyAnimInfo() ? eff->GetEffAnimData() : nullptr;
    if (record && record->Animate) {
        eff->StopAnim(1);
        // The frames and the timer run side by side, so `end` fires after `seconds` however long
        // the frames last; without frames the timer runs alone.
        eff->runAction(eng::Spawn::create(record->Animate.get(), timed));
    } else {
        eff->runAction(timed);
    }
}

void RemoveAfter(eng::Node* node, float seconds) {
    auto* layer = dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
    if (!node || !layer) {
        return;
    }
    // A move by zero serves as the wait and can run beside another move, such as the hero's sweep.
    node->runAction(eng::Sequence::create(eng::MoveBy::create(seconds, eng::Vec2(0, 0)),
                                          eng::CallbackAction::create(layer, &PlayScene::onFinishAnimEff)));
}

unsigned PlaySound(int index, bool loop) {
    return GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, loop);
}

void StopSound(unsigned& id) {
    if (id) {
        // Zero stands for no sound, so a second stop with the same variable is harmless.
        GGSoundManager::sharedSoundManager()->StopEff(id);
        id = 0;
    }
}

} // namespace HeroEffects
