/*
 * Starts a burst on "_attack_b", advances it in update and returns to flying when it ends.
 */
#include "battle/GGUnitEnemyI.h"

namespace {

constexpr float kBurstInterval = 0.05f;
// Shots 0 to 12: thirteen in a burst.
constexpr int kLastShot = 12;

} // namespace

DragonFlight::Burst GGUnitEnemyI::s_Burst;

void GGUnitEnemyI::update(float dt) {
    // The base's own check ends only its part; without this one a hidden dragon would keep firing
    // its burst.
    if (!isVisible()) {
        return;
    }
    GGUnitEnemyDragon::update(dt);
    if (BurstFrame(s_Burst, dt, kBurstInterval, kLastShot)) {
        ChangeAnim(kAnimState_Fly, true);
    }
}

void GGUnitEnemyI::ChangeAnim(_kAnimState state, bool loop) {
    if (state == kAnimState_Attack_b && !IsDead()) {
        m_nPhase = DragonFlight::kBurst;
    }
    GGUnitEnemyDragon::ChangeAnim(state, loop);
}

// Its burst starts with "_attack_b".
void GGUnitEnemyI::Breathe() {}

std::string GGUnitEnemyI::describe() const {
    return "GGUnitEnemyI";
}
