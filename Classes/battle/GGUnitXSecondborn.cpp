#include "battle/GGUnitXSecondborn.h"

#include "battle/BuffType.h"
#include "battle/XmanSharedTimer.h"
#include "data/ListSkillData.h"

namespace {

// The tick timer every kind-61 X-Man shares.
XmanSharedTimer s_TickTimer;

GGUnitXAura::Style MakeStyle() {
    GGUnitXAura::Style style;
    style.heightOffset = 74;
    style.attackASound = 29;
    style.dieSound = 30;
    style.battleLoopSound = 33;
    style.auras[0].effect = 83;
    style.auras[0].tag = 233;
    style.auras[0].at = eng::Vec2(455, 122);
    style.auras[0].zOrder = 18;
    style.auras[0].moveToStart = true;
    style.auras[1].effect = 84;
    style.auras[1].tag = 234;
    style.auras[1].at = eng::Vec2(455, 122);
    style.auras[1].zOrder = 41;
    return style;
}

} // namespace

bool GGUnitXSecondborn::init() {
    return GGUnitXAura::init();
}

const GGUnitXAura::Style& GGUnitXSecondborn::GetStyle() const {
    static const Style style = MakeStyle();
    return style;
}

// Slows the enemies in the ally's aura to Damage %, hastens those in an enemy's to 100 + Damage %.
void GGUnitXSecondborn::UpdateAttack(float dt) {
    const float damage = Skill().Damage;
    TickBuffAura(dt, s_TickTimer, 234, kBuffType_Speed, damage / 100, (damage + 100) / 100);
}

std::string GGUnitXSecondborn::describe() const {
    return "GGUnitXSecondborn";
}
