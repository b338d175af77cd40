/*
 * Confuses the other side for the length of an attack. ChangeAnim sets the phase and the sounds
 * for each animation, while CastSpell and EndSpell supply the effect that GGUnitXSpell builds on.
 * Confusion of the enemies is handed over with a duration; confusion of the cannon is a switch on
 * the battle that has to be turned off again.
 */
#include "battle/GGUnitXGhost.h"

#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "battle/XmanField.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kHeightOffset = 85;

void ConfuseCannon(bool on) {
    // Without a running battle there is nothing to switch.
    if (PlayScene* battle = XmanField::Battle()) {
        battle->SetConfuseKim(on);
    }
}

} // namespace

float GGUnitXGhost::HeightOffset() const {
    return kHeightOffset;
}

void GGUnitXGhost::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanAppear:
        PlayXmanSound(21);
        break;
    case kAnimState_XmanIdle:
        StartXmanLoopSound(22);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(23);
        break;
    case kAnimState_XmanAttack_b:
        StartXmanLoopSound(24);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 26);
        if (state == kAnimState_XmanDisappear) {
            PlayXmanSound(25);
        }
        // Leaving in mid-attack must also end the spell, or the cannon would stay confused.
        EndSpell();
        break;
    default:
        break;
    }
    GGUnitXSpell::ChangeAnim(state, loop);
}

void GGUnitXGhost::CastSpell() {
    if (m_bAlliance) {
        GGUnitManager::sharedUnitManager()->ConfuseEnemy(Skill().DamageDuration);
    } else {
        ConfuseCannon(true);
    }
}

// The enemies' confusion runs out by itself; the cannon's is lifted here.
void GGUnitXGhost::EndSpell() {
    if (!m_bAlliance) {
        ConfuseCannon(false);
    }
}

std::string GGUnitXGhost::describe() const {
    return "GGUnitXGhost";
}
