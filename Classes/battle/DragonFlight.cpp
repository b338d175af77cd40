/*
 * Drives a dragon's flight using a phase and timers that the caller owns and passes in. Before
 * moves the unit and changes phase by position or time, After starts attacks during the hover,
 * OnChangeAnim fits the phase to a new animation, and OnFinishAnim chains the two attack halves
 * and returns to flying.
 */
#include "battle/DragonFlight.h"

#include "app/GGSoundManager.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/GGUnit.h"
#include "battle/PlayScene.h"

namespace DragonFlight {

namespace {

constexpr float kDeathScale = 2;
constexpr int kSoundDeath = 9;
constexpr int kSoundBreath = 14;

} // namespace

void Before(GGUnit& unit, int& phase, float& hoverTime, float dt) {
    const _kAnimState state = unit.GetAnimState();
    if (state != kAnimState_Fly) {
        if (state < kAnimState_Attack_a || state > kAnimState_Attack_b) {
            unit.SetHeightOffset(0);
        }
        return;
    }
    const float x = unit.getPositionX();
    switch (phase) {
    case kFlyIn:
        if (x < kHoverX) {
            unit.setPositionX(x + unit.GetSpeed() * dt);
            // The position is read again after the step, so hovering starts in the same frame:
            // from x 224, a step of 5 ends at 229, and the overshoot is kept.
            if (unit.getPositionX() >= kHoverX) {
                phase = kHover;
            }
        }
        break;
    case kLeave:
        if (x > kGoneX) {
            unit.setFlippedX(true);
            unit.setPositionX(x - unit.GetSpeed() * dt);
            if (unit.getPositionX() <= kGoneX) {
                unit.SetRemove(true);
            }
        }
        break;
    case kHover:
        // Reached only in the fly state, so time spent in attack animations does not count towards
        // the 20 seconds.
        hoverTime += dt;
        if (hoverTime >= kHoverSeconds) {
            hoverTime = 0;
            phase = kLeave;
        }
        break;
    default:
        break;
    }
}

void After(GGUnit& unit, int phase, float& attackTimer, float dt) {
    if (phase != kHover || unit.IsRemove()) {
        return;
    }
    attackTimer += dt;
    if (attackTimer >= kAttackPeriod) {
        unit.ChangeAnim(kAnimState_Attack_a, false);
        // Subtracting keeps the excess, so attacks do not drift later: a timer at 2.15 restarts
        // from 0.05.
        attackTimer -= kAttackPeriod;
    }
}

void OnChangeAnim(GGUnit& unit, _kAnimState state, int& phase) {
    // The death branch below therefore runs only if the unit does not yet count as dead when its
    // state changes to dying.
    if (unit.IsDead()) {
        return;
    }
    unit.SetShowHPBar(true);
    if (state != kAnimState_Fly && state != kAnimState_Die &&
        (state < kAnimState_Attack_a || state > kAnimState_Attack_b)) {
        unit.SetHeightOffset(0);
    }
    if (state == kAnimState_Fly) {
        // A dragon already at or past x 226 resumes its hover instead of flying in again.
        phase = unit.getPositionX() >= kHoverX ? kHover : kFlyIn;
    } else if (state == kAnimState_Die) {
        unit.setScale(kDeathScale);
        unit.SetShowHPBar(false);
        phase = kDead;
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundDeath, false);
    }
}

void OnFinishAnim(GGUnit& unit, int& phase, const std::function<void()>& breath) {
    switch (unit.GetAnimState()) {
    case kAnimState_Attack_a:
        breath();
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundBreath, false);
        unit.ChangeAnim(kAnimState_Attack_b, false);
        break;
    case kAnimState_Attack_b:
        unit.ChangeAnim(kAnimState_Fly, true);
        // Set after the change to flying, so the hover stands whatever phase that change chose.
        phase = kHover;
        break;
    default:
        break;
    }
}

void Fire(GGUnit& unit, int n) {
    if (PlayScene* battle = FindBattleScene()) {
        battle->AddEnemyDragonFire(&unit, n);
    }
}

bool BurstStep(Burst& burst, float dt, float interval, int lastShot, const std::function<void()>& fire) {
    if (burst.shots <= lastShot) {
        burst.timer += dt;
        // One long frame can fire several times: with an interval of 0.1, a dt of 0.25 from an
        // empty timer fires twice and leaves 0.05. Shots count from 0, so a lastShot of 2 means
        // three fires.
        while (burst.timer >= interval && burst.shots <= lastShot) {
            burst.timer -= interval;
            fire();
            ++burst.shots;
        }
    }
    if (burst.shots <= lastShot) {
        return false;
    }
    // After this reset another call would begin a new burst, so the caller has to stop calling
    // once it gets true.
    burst = Burst();
    return true;
}

} // namespace DragonFlight
