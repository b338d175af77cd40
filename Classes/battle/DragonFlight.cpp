#include "battle/DragonFlight.h"

#include "app/GGSoundManager.h"
#include "battle/GGUnit.h"

namespace DragonFlight {

namespace {

constexpr float kDeathScale = 2;
constexpr int kSoundDeath = 9;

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
        attackTimer -= kAttackPeriod;
    }
}

void OnChangeAnim(GGUnit& unit, _kAnimState state, int& phase) {
    if (unit.IsDead()) {
        return;
    }
    unit.SetShowHPBar(true);
    if (state != kAnimState_Fly && state != kAnimState_Die &&
        (state < kAnimState_Attack_a || state > kAnimState_Attack_b)) {
        unit.SetHeightOffset(0);
    }
    if (state == kAnimState_Fly) {
        phase = unit.getPositionX() >= kHoverX ? kHover : kFlyIn;
    } else if (state == kAnimState_Die) {
        unit.setScale(kDeathScale);
        unit.SetShowHPBar(false);
        phase = kDead;
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundDeath, false);
    }
}

bool BurstStep(int& shots, float& timer, float dt, float interval, int lastShot,
               const std::function<void()>& fire) {
    if (shots <= lastShot) {
        timer += dt;
        while (timer >= interval && shots <= lastShot) {
            timer -= interval;
            fire();
            ++shots;
        }
    }
    if (shots <= lastShot) {
        return false;
    }
    shots = 0;
    timer = 0;
    return true;
}

} // namespace DragonFlight
