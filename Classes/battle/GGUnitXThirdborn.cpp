/*
 * Changes the player's mana in ticks, adding for an ally and taking for an enemy, and floats a
 * label with the amount. UpdateAttack drives it with two timers shared by the units of this class,
 * while the ticks left belong to the single unit. A tick shows the label, changes the mana, and
 * then checks whether the attack is over.
 */
#include "battle/GGUnitXThirdborn.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "battle/EffBattleLayer.h"
#include "battle/XmanSharedTimer.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"
#include "resources/LabelTTF.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLabelSize = 30;
constexpr int kLabelZOrder = 61;
constexpr eng::Color4B kLabelColour{0, 150, 255, 255};

// The attack and tick timers every kind-62 X-Man shares.
XmanSharedTimer s_AttackTimer;
XmanSharedTimer s_TickTimer;

GGUnitXAura::Style MakeStyle() {
    GGUnitXAura::Style style;
    style.heightOffset = 73;
    style.attackASound = 31;
    style.dieSound = 32;
    style.battleLoopSound = 35;
    style.auras[0].effect = 85;
    style.auras[0].tag = 235;
    style.auras[0].at = eng::Vec2(230, 430);
    style.auras[0].zOrder = 61;
    style.auras[0].allyScale = 2.6f;
    style.auras[0].allyAt = eng::Vec2(590, 433);
    style.auras[0].allyRotation = -30;
    style.auras[0].allyFlipped = true;
    style.auras[1].effect = 86;
    style.auras[1].tag = 236;
    style.auras[1].at = eng::Vec2(322, 619);
    style.auras[1].zOrder = 61;
    return style;
}

} // namespace

bool GGUnitXThirdborn::init() {
    return GGUnitXAura::init();
}

const GGUnitXAura::Style& GGUnitXThirdborn::GetStyle() const {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Style style = MakeStyle();
    return style;
}

void GGUnitXThirdborn::UpdateAttack(float dt) {
    // Both are references into the shared timers, so the changes below persist, and units alive
    // together advance the same values.
    float& attack = s_AttackTimer.LoadedValue(Skill().DamageDuration);
    float& tick = s_TickTimer.LoadedValue(m_fInterval);
    attack -= dt;
    tick += dt;
    // The attack's end is checked only on a tick. With ticks every second, a time that runs out at
    // 3.2 s ends the attack at 4 s.
    if (tick < m_fInterval) {
        return;
    }
    tick = 0;
    --m_nTicksLeft;
    if (EffBattleLayer::FindLayerNode()) {
        ShowManaChange();
        GGGameData* data = GGGameData::sharedGameData();
        const float damage = Skill().Damage;
        // Kept between 0 and the maximum: 95 + 10 with a maximum of 100 gives 100, and 4 - 10
        // gives 0.
        const float mana = m_bAlliance ? std::min(data->GetCurManaValue() + damage, data->GetMaxManaValue())
                                       : std::max(data->GetCurManaValue() - damage, 0.0f);
        data->SetCurManaValue(mana);
    }
    if (m_nTicksLeft <= 0) {
        // A full interval is preloaded, so the next call ticks at once and a new series starts
        // without a pause.
        tick = m_fInterval;
        m_nTicksLeft = Skill().DamageRepeat;
    }
    if (attack < 0) {
        attack = Skill().DamageDuration;
        EndAttack();
    }
}

void GGUnitXThirdborn::ShowManaChange() {
    eng::Node* parent = getParent();
    if (!parent) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    char text[32];
    // Shows the skill's damage cut to a whole number, 7.5 as 7, even when the limits let less mana
    // change.
    std::snprintf(text, sizeof text, m_bAlliance ? "+%d" : "-%d", static_cast<int>(Skill().Damage));
    eng::LabelTTF* label =
        data->CreateTTF(text, data->m_AccountInfo.BoldFontName, kLabelSize, kLabelColour,
                        eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, eng::Size(50, 50));
    if (!label) {
        return;
    }
    label->setPosition(m_bAlliance ? eng::Vec2(250, 590) : eng::Vec2(250, 600));
    parent->addChild(label, kLabelZOrder);
    // The steps add up to 1.5 s, the same as the move. The fade takes 1 s, so the label is already
    // invisible when the callback removes it.
    eng::FiniteTimeAction* pulse = eng::Sequence::create(
        eng::ScaleTo::create(0.15f, 1.3f), eng::ScaleTo::create(0.15f, 1.0f), eng::Delay::create(1.2f));
    eng::FiniteTimeAction* rise = eng::MoveBy::create(1.5f, eng::Vec2(0, m_bAlliance ? 50 : -50));
    label->runAction(eng::Sequence::create(
        eng::Spawn::create(pulse, rise, eng::FadeOut::create(1.0f)),
        eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(true); })));
}

std::string GGUnitXThirdborn::describe() const {
    return "GGUnitXThirdborn";
}
