/*
 * Sends one big pig across the field and, from a timer on the same node, a group of small ones
 * behind it. The big pig only pushes, as its damage is 0; the small pigs carry the skill damage
 * and are registered with the battle layer as allied weapons. Each small pig moves on its own and
 * ends with the item's finish callback.
 */
#include "battle/ItemPig.h"

#include "actions/ActionMove.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/PlayScene.h"

namespace {

constexpr float kRunSeconds = 5.5f;
constexpr float kSmallPigDelay = 2.5f;
constexpr int kSmallPigs = 10;
constexpr int kSmallPigTag = 183;
constexpr int kFieldZ = 37;
constexpr int kRunSound = 83;
constexpr int kSmallPigSound = 84;

} // namespace

bool ItemPig::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Pig, true);
    return true;
}

void ItemPig::StartAction(eng::FiniteTimeAction* onEnd) {
    SetInfo(kAnimEff_Fx_attack_bigpig, 6182, 0, 0);
    PlayAnim(true);
    setPosition(eng::Vec2(1010, 126));
    // The clean-up comes after the handler: leaving the layer first would cancel the rest of the
    // sequence, and the handler is what shows the gate again and lets go of the item.
    StartAction({eng::MoveTo::create(kRunSeconds, eng::Vec2(-50, 126))}, onEnd,
                eng::CallbackAction::create(this, &GGItem::onFinishEffAnim));
    // This timer runs beside the move on the same node, so its 2.5 s must stay below the 5.5 s
    // run: the clean-up at the end would cancel it.
    runAction(eng::Sequence::create(eng::Delay::create(kSmallPigDelay),
                                    eng::CallbackAction::create(this, &ItemPig::ReleaseSmallPigs)));
    PlaySound(kRunSound, false);
}

void ItemPig::ReleaseSmallPigs(eng::Node*) {
    PlayScene* battle = Battle();
    if (!battle) {
        return;
    }
    for (int i = 0; i < kSmallPigs; ++i) {
        EffAnim* pig = EffAnim::create();
        if (!pig) {
            continue;
        }
        // The start height is 115 to 139, and the same y is used for the target, so each pig runs
        // level.
        const float y = 115 + static_cast<float>(eng::Random::next() % 25);
        // A draw of 0 to 59 gives 3.0 to 8.9 s, so the pigs spread out although they start
        // together.
        const float seconds = static_cast<float>(eng::Random::next() % 60 + 30) * 0.1f;
        pig->SetInfo(kAnimEff_Fx_attack_bombpig_a, 6183, SkillDamage(), 0);
        pig->setTag(kSmallPigTag);
        pig->setPosition(eng::Vec2(1010, y));
        pig->SetAllienceWeapon(true);
        battle->addChild(pig, kFieldZ);
        pig->PlayAnim(true);
        pig->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, eng::Vec2(-50, y)),
                                             eng::CallbackAction::create(this, &GGItem::onFinishEffAnim)));
        battle->AddAllienceWeapon(pig);
    }
    PlaySound(kSmallPigSound, false);
}
