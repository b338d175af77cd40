#include "battle/GGUnitXFirstborn.h"

#include "battle/BuffType.h"
#include "battle/XmanSharedTimer.h"
#include "data/ListSkillData.h"

namespace {

// The tick timer every kind-60 X-Man shares.
XmanSharedTimer s_TickTimer;

GGUnitXAura::Style MakeStyle() {
    GGUnitXAura::Style style;
    style.heightOffset = 73;
    style.attackBSound = 27;
    style.disappearSound = 28;
    style.dieSound = 28;
    style.battleLoopSound = 34;
    style.auras[0].effect = 81;
    style.auras[0].tag = 231;
    style.auras[0].at = eng::Vec2(455, 122);
    style.auras[0].zOrder = 18;
    style.auras[0].moveToStart = true;
    style.auras[1].effect = 82;
    style.auras[1].tag = 232;
    style.auras[1].at = eng::Vec2(455, 122);
    style.auras[1].zOrder = 41;
    return style;
}

} // namespace

bool GGUnitXFirstborn::init() {
    return GGUnitXAura::init();
}

const GGUnitXAura::Style& GGUnitXFirstborn::GetStyle() const {
    static const Style style = MakeStyle();
    return style;
}

// Damage over time to the enemies in the ally's aura, healing over time to those in an enemy's.
void GGUnitXFirstborn::UpdateAttack(float dt) {
    TickBuffAura(dt, s_TickTimer, 232, kBuffType_OverTime, Skill().Heal, Skill().Heal);
}

std::string GGUnitXFirstborn::describe() const {
    return "GGUnitXFirstborn";
}
