/*
 * Takes a trap through its moving, idle and attack states. The end of the slide calls
 * onFinishAnim, which makes the trap idle; update() then counts m_fTrapTime and, once it is long
 * enough, lets a touching unit set off the attack state. The end of that animation knocks enemies
 * back and marks the trap removed.
 */
#include "battle/GGObjectBombTrap.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/GGUnitManager.h"
#include "battle/UnitBattleLayer.h"

namespace {

constexpr int kArmSound = 106;
constexpr int kExplodeSound = 38;
constexpr int kExplodedZOrder = 22;
constexpr float kArmingSeconds = 1;

void PlaySound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

} // namespace

const float GGObjectBombTrap::TRAP_POSX[5] = {450, 350, 250, 150, 50};

bool GGObjectBombTrap::init() {
    m_fTrapTime = 0;
    return GGObject::init();
}

void GGObjectBombTrap::destroy() {
    GGObject::destroy();
}

void GGObjectBombTrap::ChangeAnim(_kAnimState state, bool loop) {
    // Comes first because it stops all actions and would cancel the slide started below.
    GGObject::ChangeAnim(state, loop);
    if (state == kAnimState_ObjMove) {
        // An id outside 0 to 4 uses spot 0. Id 3 goes to x 150 in 0.3 + 0.3 = 0.6 s.
        const int slot = m_nID >= 0 && m_nID < 5 ? m_nID : 0;
        const eng::Vec2 spot(TRAP_POSX[slot], static_cast<float>(90 + eng::Random::next() % 30));
        runAction(eng::Sequence::create(eng::MoveTo::create(0.3f + 0.1f * static_cast<float>(slot), spot),
                                        eng::CallbackAction::create(this, &GGObjectBombTrap::onFinishAnim)));
    } else if (state == kAnimState_ObjAttack) {
        setScale(2);
        if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
            layer->ReorderZSort(this, kExplodedZOrder);
        }
    }
}

void GGObjectBombTrap::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_ObjMove) {
        PlaySound(kArmSound);
        ChangeAnim(kAnimState_ObjIdle, true);
    } else if (state == kAnimState_ObjAttack) {
        if (m_pSkillData) {
            GGUnitManager::sharedUnitManager()->KnockbackEnemy(this, m_pSkillData);
        }
        m_bRemove = true;
    }
    GGObject::onFinishAnim(node);
}

void GGObjectBombTrap::update(float dt) {
    GGObject::update(dt);
    if (m_bRemove || GetAnimState() != kAnimState_ObjIdle) {
        return;
    }
    m_fTrapTime += dt;
    // The time test comes first, so units are not searched until the trap is armed.
    if (m_fTrapTime > kArmingSeconds && GGUnitManager::sharedUnitManager()->CollisionUnit(this, false)) {
        PlaySound(kExplodeSound);
        ChangeAnim(kAnimState_ObjAttack, false);
    }
}
