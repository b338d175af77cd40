/*
 * Fills a gauge at once and plays the visuals over it. The Refill record supplies what differs
 * between items: kind, effect, halo, height, sound and the fill function. StartAction turns the
 * item itself into the cannon effect, while the halo and shine are separate sprites that remove
 * themselves.
 */
#include "battle/ItemFullRefill.h"

#include "actions/ActionFade.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "battle/PlayScene.h"
#include "resources/SpriteFrameCache.h"

namespace {

constexpr float kEffectScale = 2.0f;
constexpr float kHandOverSeconds = 0.55f;
constexpr float kHaloFadeSeconds = 0.5f;
constexpr float kShineSeconds = 1.0f;
constexpr float kHaloX = 278;
constexpr float kShineX = 386;
constexpr int kOverlayZ = 61;

} // namespace

bool ItemFullRefill::init() {
    if (!GGItem::init()) {
        return false;
    }
    // m_Refill is a reference, so the record given to the constructor must outlive the item.
    SetInfo(m_Refill.kind, true);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("Eff/Fx_full_01.plist"));
    return true;
}

void ItemFullRefill::StartAction(eng::FiniteTimeAction* onEnd) {
    SetInfo(m_Refill.effect, 0, 0, 0);
    setScale(kEffectScale);
    PlayAnim(false);
    m_Refill.fill();
    // Queued before the battle layer is checked, so `onEnd` is still handed over after 0.55 s when
    // there is no layer for the halo and shine.
    StartAction({eng::Delay::create(kHandOverSeconds)}, onEnd);

    PlayScene* battle = Battle();
    if (!battle) {
        return;
    }
    if (eng::Sprite* halo = eng::Sprite::createWithSpriteFrameName(m_Refill.haloFrame)) {
        halo->setPosition(eng::Vec2(kHaloX, m_Refill.gaugeY));
        // Starting invisible lets the fade-in begin from nothing; both fades together last 1 s, as
        // long as the shine.
        halo->setOpacity(0);
        halo->runAction(eng::Sequence::create(eng::FadeIn::create(kHaloFadeSeconds),
                                              eng::FadeOut::create(kHaloFadeSeconds), LeaveAction()));
        battle->addChild(halo, kOverlayZ);
    }
    eng::Animate* shine =
        GGAnimationManager::sharedAnimationManager()->GetEffAnimateName("Fx_full_01", kShineSeconds);
    // The sprite is created without a picture because the animation supplies its frames.
    eng::Sprite* sprite = shine ? eng::Sprite::create() : nullptr;
    if (sprite) {
        sprite->setPosition(eng::Vec2(kShineX, m_Refill.gaugeY));
        sprite->runAction(eng::Sequence::create(shine, LeaveAction()));
        battle->addChild(sprite, kOverlayZ);
    }
    PlaySound(m_Refill.sound, false);
}
