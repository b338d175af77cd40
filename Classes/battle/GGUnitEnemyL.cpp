/*
 * Runs a standing enemy that lets out others on a timer. When the appear animation ends it goes
 * idle, and only idle time counts toward the next spawn. Each new unit is placed and then handed
 * to the unit manager's list, and the spot number goes back to the same manager on destruction.
 */
#include "battle/GGUnitEnemyL.h"

#include "base/Log.h"
#include "battle/EnemyLoopSound.h"
#include "battle/EnemyStateOffset.h"
#include "battle/GGUnitManager.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Die, EnemyStateOffset::kKeep, true},
};
// Where a revenant crawls out, from the coffin's position.
constexpr float kRevenantDX = -4;

} // namespace

GGUnitEnemyL::~GGUnitEnemyL() {
    GGUnitManager::sharedUnitManager()->ReturnCoffinPos(m_nCoffinPos);
}

bool GGUnitEnemyL::init() {
    if (!GGUnit::init()) {
        return false;
    }
    m_fHeightOffset = kHeightOffset;
    return true;
}

void GGUnitEnemyL::ChangeAnim(_kAnimState state, bool loop) {
    StopEnemyLoopSound(this);
    ApplyStateOffset(this, state, kOffsets, EnemyStateOffset::kKeep);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyL::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_Appear:
        ChangeAnim(kAnimState_Idle, true);
        break;
    case kAnimState_Die:
        SetShowHPBar(false);
        break;
    default:
        break;
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyL::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (GetAnimState() == kAnimState_Idle) {
        m_fSpawnTime += dt;
        // The attack rate is the period and the attack power the limit: with 3 and 2, units come
        // after 3 and 6 idle seconds, then no more. The timer restarts before the attempt, so a
        // failed one also waits a full period.
        if (m_fSpawnTime >= m_fAttackRate && m_nSpawnCount < m_fAttackPower) {
            m_fSpawnTime = 0;
            SpawnRevenant();
        }
    }
    GGUnit::update(dt);
}

void GGUnitEnemyL::SpawnRevenant() {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    GGUnit* revenant = units->AddEnemy(kAnimChar_Enemy_K, kAnimState_Appear2, false, 0, getZOrder(), false);
    if (!revenant) {
        // AddEnemy has said why; the coffin tries again next period.
        eng::Log::printf("GGUnitEnemyL %d: no revenant this time", GetID());
        return;
    }
    revenant->setPosition(getPosition() + eng::Vec2(kRevenantDX, 0));
    units->AddUnitList(revenant);
    ++m_nSpawnCount;
}

std::string GGUnitEnemyL::describe() const {
    return "GGUnitEnemyL";
}
