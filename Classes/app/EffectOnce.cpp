/*
 * Plays a named effect on a temporary sprite that removes itself from the parent when its action
 * sequence ends.
 */
#include "app/EffectOnce.h"

#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "resources/Sprite.h"

eng::Sprite* PlayEffectOnce(eng::Node* parent, const std::string& name, float seconds, const eng::Vec2& at,
                            float scale, float delay, int zOrder) {
    // The animation is fetched before the sprite is made, so a failure leaves the parent
    // untouched.
    eng::Animate* animate = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds);
    if (!animate || !parent) {
        return nullptr;
    }
    eng::Sprite* effect = eng::Sprite::create();
    effect->setPosition(at);
    effect->setScale(scale);
    parent->addChild(effect, zOrder);
    // The sprite has no picture of its own, so nothing shows during the delay.
    effect->runAction(eng::Sequence::create(
        eng::Delay::create(delay), animate,
        eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(); })));
    return effect;
}
