#include "battle/GGUnitEnemyJ.h"

#include "battle/EnemyLoopSound.h"

namespace {

constexpr float kBurstInterval = 0.2f;
// Shots 0 to 3: four in a burst.
constexpr int kLastShot = 3;

} // namespace

DragonFlight::Burst GGUnitEnemyJ::s_Burst;

void GGUnitEnemyJ::update(float dt) {
    if (!isVisible()) {
        return;
    }
    GGUnitEnemyDragon::update(dt);
    if (BurstFrame(s_Burst, dt, kBurstInterval, kLastShot)) {
        m_nPhase = DragonFlight::kHover;
    }
}

void GGUnitEnemyJ::ChangeAnim(_kAnimState state, bool loop) {
    // Its roar stops even when it is already down.
    StopEnemyLoopSound(this);
    GGUnitEnemyDragon::ChangeAnim(state, loop);
}

void GGUnitEnemyJ::Breathe() {
    m_nPhase = DragonFlight::kBurst;
}

std::string GGUnitEnemyJ::describe() const {
    return "GGUnitEnemyJ";
}
