/*
 * Wraps the base unit's update and animation events in the shared dragon flight steps, with
 * m_nPhase as the state between them, and leaves the shot pattern to Breathe.
 */
#include "battle/GGUnitEnemyDragon.h"

void GGUnitEnemyDragon::Attack(int n) {
    DragonFlight::Fire(*this, n);
}

void GGUnitEnemyDragon::update(float dt) {
    if (!isVisible()) {
        return;
    }
    DragonFlight::Before(*this, m_nPhase, m_fHoverTime, dt);
    GGUnit::update(dt);
    DragonFlight::After(*this, m_nPhase, m_fTimer1, dt);
}

void GGUnitEnemyDragon::ChangeAnim(_kAnimState state, bool loop) {
    DragonFlight::OnChangeAnim(*this, state, m_nPhase);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyDragon::onFinishAnim(eng::Node* node) {
    DragonFlight::OnFinishAnim(*this, m_nPhase, [this] { Breathe(); });
    GGUnit::onFinishAnim(node);
}

bool GGUnitEnemyDragon::BurstFrame(DragonFlight::Burst& burst, float dt, float interval, int lastShot) {
    // The phase is tested first, so outside the burst phase the counter and timer in burst stay
    // untouched.
    return m_nPhase == DragonFlight::kBurst &&
           DragonFlight::BurstStep(burst, dt, interval, lastShot, [this] { Attack(1); });
}
