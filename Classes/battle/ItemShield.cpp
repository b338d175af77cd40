/*
 * Puts a timed shield on the cannon whose state lives on the effect node in the battle layer, not
 * on the item. A later use finds that node by its tag and takes it over instead of adding another.
 * The timer on the node ends in a static function, which needs no item to undo the shield.
 */
#include "battle/ItemShield.h"

#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "battle/GGUnitKim.h"
#include "battle/PlayScene.h"

#include <cstdint>

namespace {

constexpr int kShieldTag = 204;
constexpr float kShieldSeconds = 10;
constexpr float kEffectScale = 2.0f;
constexpr int kSound = 95;

// The shield effect carries the id of its looping sound, so that whichever use ends the shield stops
// the one sound that plays.
unsigned SoundOf(const eng::Node* effect) {
    // The pointer slot holds the number itself, so it must not be followed or freed; 0 means no
    // sound.
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(effect->getUserData()));
}

void SetSoundOf(eng::Node* effect, unsigned soundId) {
    effect->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(soundId)));
}

} // namespace

bool ItemShield::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Shield, true);
    return true;
}

void ItemShield::StartAction(eng::FiniteTimeAction*) {
    PlayScene* battle = Battle();
    GGUnitKim* cannon = battle ? battle->cannon : nullptr;
    if (!cannon) {
        return;
    }
    auto* shield = dynamic_cast<EffAnim*>(battle->getChildByTag(kShieldTag));
    if (shield) {
        // Playing again restarts the node's actions, which drops the old timer. A second use at 6
        // s therefore ends the shield at 16 s, not at 10 or 20.
        shield->PlayAnim(true);
    } else {
        shield = AddLoopingEffect(kAnimEff_Fx_shieldtype1, 6204, kShieldTag, kEffectScale,
                                  cannon->getPosition(), cannon->getZOrder() + 1);
    }
    if (!shield) {
        return;
    }
    // A shield taken over still has its loop playing; starting another would overwrite the only id
    // that can stop the first.
    if (SoundOf(shield) == 0) {
        SetSoundOf(shield, PlaySound(kSound, true));
    }
    shield->runAction(
        eng::Sequence::create(eng::Delay::create(kShieldSeconds), eng::CallbackAction::create(&EndShield)));
    cannon->SetImmortal(true);
    cannon->ShowImmortalGauge(true, kShieldSeconds);
}

void ItemShield::EndShield(eng::Node* effect) {
    // Removal may drop the last reference while the node is still running this callback.
    eng::RefPtr<eng::Node> keep(effect);
    if (const unsigned sound = SoundOf(effect)) {
        GGSoundManager::sharedSoundManager()->StopEff(sound);
        SetSoundOf(effect, 0);
    }
    effect->stopAllActions();
    effect->removeFromParent(true);
    if (PlayScene* battle = Battle()) {
        if (GGUnitKim* cannon = battle->cannon) {
            cannon->SetImmortal(false);
            cannon->ShowImmortalGauge(false, 0);
        }
    }
}
