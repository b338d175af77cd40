/*
 * Changes the cannon's fire delay while its spell lasts. CastSpell and EndSpell write to the
 * global game data, so the change would outlive the unit if nothing undid it; both ChangeAnim and
 * destroy therefore end the spell.
 */
#include "battle/GGUnitXNoton.h"

#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kHeightOffset = 65;

} // namespace

void GGUnitXNoton::destroy() {
    // Covers a unit that is torn down without a disappear or die animation.
    EndSpell();
    GGUnitXSpell::destroy();
}

float GGUnitXNoton::HeightOffset() const {
    return kHeightOffset;
}

// Back to the base value, not to the value before the change.
void GGUnitXNoton::EndSpell() {
    CannonInfo& cannon = GGGameData::sharedGameData()->m_CannonInfo;
    cannon.FireDelay = cannon.BaseFireDelay;
}

void GGUnitXNoton::CastSpell() {
    CannonInfo& cannon = GGGameData::sharedGameData()->m_CannonInfo;
    // The share is taken from the current delay: with a delay of 2 and 25 percent it is 0.5,
    // giving 1.5 for an ally and 2.5 for an enemy.
    const float share = cannon.FireDelay * Skill().PercentDamage / 100;
    cannon.FireDelay += m_bAlliance ? -share : share;
}

void GGUnitXNoton::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(62);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(63);
        break;
    case kAnimState_XmanAttack_b:
        StartXmanLoopSound(64);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 65);
        EndSpell();
        break;
    default:
        break;
    }
    GGUnitXSpell::ChangeAnim(state, loop);
}

std::string GGUnitXNoton::describe() const {
    return "GGUnitXNoton";
}
