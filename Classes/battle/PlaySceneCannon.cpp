// The cannon's side of the battle layer: the pool of cannon balls, their launch and flight, and the
// exchange of the cannon for one of another level.
#include "battle/PlayScene.h"

#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGBullet.h"
#include "battle/GGObject.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"

#include <algorithm>

namespace {

constexpr float kBallSpeed = -45;
// One below the cannon's order, so the balls are drawn behind the cannon.
constexpr int kBallZ = 43;
constexpr int kCannonZ = 44;
constexpr int kCannonId = 30001;
// The bullet tier is added to both bases: tier 2 gives character 18 and tag 20.
constexpr int kCannonCharBase = 16;
constexpr int kCannonTagBase = 18;
constexpr int kMaxCannonLevel = 50;
const eng::Vec2 kCannonStart(797, 320);
const eng::Vec2 kSmokeOffset(-45, 25);
constexpr float kGroundY = 100;
// Landing blasts are shown at this fixed height, however far below the ground line the ball moved
// in its last step.
constexpr float kFloorExplosionY = 114;
constexpr int kFloorSoundFirst = 54;
constexpr int kExplosionKinds = 6;

void PlaySound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

// Gives the ball back to the pool by clearing its use flag. The node stays a child of the layer,
// so the next launch needs no allocation.
void Park(GGBullet* ball) {
    ball->SetUse(false, false, 1.0f, eng::Vec2(0, 0), -50, 0);
}

} // namespace

// Null for an index outside 0 to 99, and also for a slot whose ball could not be made.
GGBullet* PlayScene::GetBullet(int index) const {
    return index >= 0 && index < kBulletCount ? bullets[index].get() : nullptr;
}

void PlayScene::BuildBullets() {
    for (int i = 0; i < kBulletCount; ++i) {
        GGBullet* ball = GGBullet::create();
        if (!ball) {
            GGCommonUtil::LOG("PlayScene: cannon ball %d could not be made", i);
            // The slot stays null, so every walk over the pool has to test its entry first.
            continue;
        }
        ball->SetInfo(i, kBallSpeed);
        const long x = eng::Random::next() % 960;
        const long y = eng::Random::next() % 640;
        ball->setPosition(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
        ball->setTag(GGBullet::kTag);
        addChild(ball, kBallZ);
        bullets[i] = ball;
    }
}

void PlayScene::ParkBullets() {
    for (const eng::RefPtr<GGBullet>& ball : bullets) {
        if (ball) {
            Park(ball.get());
        }
    }
}

// Overwrites the `cannon` pointer without releasing it, so a previous cannon must be let go first,
// as ChangeCannon does. The tier and the maximum HP come from the game data, which must already
// hold the new level; only the table lookup is capped here.
void PlayScene::PlaceNewCannon(int level) {
    GGGameData* data = GGGameData::sharedGameData();
    const CannonData* row = data->GetCannonTable(std::min(level, kMaxCannonLevel));
    if (!row) {
        GGCommonUtil::LOG("PlayScene: no cannon row for level %d; cannon AP 0", level);
    }
    cannon = GGUnitKim::create();
    if (!cannon) {
        return;
    }
    // The member is a plain pointer, so this reference keeps the cannon alive apart from the
    // layer's own; ChangeCannon releases it.
    cannon->retain();
    const int tier = data->m_CannonInfo.BulletTier;
    cannon->SetInfo(static_cast<_kAnimChar>(kCannonCharBase + tier), kCannonId, data->GetCannonHPMax(),
                    row ? row->AP : 0, 0);
    cannon->setTag(kCannonTagBase + tier);
    cannon->ChangeAnim(kAnimState_Idle, false);
    cannon->StopAnim(1);
    cannon->setPosition(kCannonStart);
    // Shared with the rest of the battle; Fire places its muzzle smoke from it.
    data->m_CannonPos = cannon->getPosition();
    addChild(cannon, kCannonZ);
}

void PlayScene::ChangeCannon(int level) {
    if (!cannon) {
        return;
    }
    cannon->stopAllActions();
    cannon->removeFromParent(true);
    cannon->release();
    cannon = nullptr;

    GGGameData* data = GGGameData::sharedGameData();
    // Both levels are set before the balls change and the new cannon is built, because
    // PlaceNewCannon reads the tier and the maximum HP back from the game data.
    data->SetBulletLevel(level);
    data->SetCannonLevel(level);
    for (const eng::RefPtr<GGBullet>& ball : bullets) {
        if (ball) {
            ball->ChangeBullet();
        }
    }
    PlaceNewCannon(level);
}

void PlayScene::Fire(eng::Vec2 from, bool red, float value, int n) {
    // Walks the pool as a ring: -1 gives 0, 41 gives 42 and 99 wraps to 0. The index moves on even
    // when the slot is empty.
    lastBulletIndex = lastBulletIndex < 0 || lastBulletIndex + 1 >= kBulletCount ? 0 : lastBulletIndex + 1;
    if (GGBullet* ball = bullets[lastBulletIndex].get()) {
        const float angle = GGGameData::sharedGameData()->m_CannonInfo.BallAngle - GGBullet::SpreadTerm(n);
        ball->SetUse(true, red, value, from, angle, n);
    }
    EffAnim* smoke = EffAnim::create();
    if (!smoke) {
        return;
    }
    smoke->SetInfo(kAnimEff_Fx_smoke_01, 0, 0, 0);
    // Follows the cannon's stored position, not `from`: at the start position (797, 320) the smoke
    // appears at (752, 345).
    smoke->setPosition(GGGameData::sharedGameData()->m_CannonPos + kSmokeOffset);
    addChild(smoke, cannon ? cannon->getZOrder() : kCannonZ);
    smoke->PlayAnim(false);
}

void PlayScene::CannonEffectCallback(eng::Node* node) {
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}

void PlayScene::ShowBallExplosion(int firstEffect, eng::Vec2 at, int zOrder) {
    EffAnim* blast = EffAnim::create();
    if (!blast) {
        return;
    }
    // Adds 0 to 5 to the first effect, so the six variants must have consecutive enum values.
    blast->SetInfo(static_cast<_kAnimEff>(firstEffect + eng::Random::next() % kExplosionKinds), 0, 0, 0);
    blast->setPosition(at);
    addChild(blast, zOrder);
    blast->PlayAnim(false);
}

void PlayScene::UpdateBullets(float dt) {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (const eng::RefPtr<GGBullet>& entry : bullets) {
        GGBullet* ball = entry.get();
        // Parked balls must be skipped: Park hands them the position (0, 0), which the ground test
        // would take for a landing.
        if (!ball || !ball->IsUse()) {
            continue;
        }
        ball->update(dt);
        // Copied before any Park call, since parking resets the position the explosion needs.
        const eng::Vec2 at = ball->getPosition();
        // One outcome per ball and frame: the ground wins over an obstacle, and an obstacle over a
        // unit.
        if (at.y <= kGroundY) {
            Park(ball);
            ShowBallExplosion(kAnimEff_Fx_explosion_floor_01, eng::Vec2(at.x, kFloorExplosionY),
                              ball->getZOrder());
            PlaySound(kFloorSoundFirst + static_cast<int>(eng::Random::next() % kExplosionKinds));
        } else if (GGObject* obstacle = CollisionObstacleObject(ball)) {
            obstacle->ChangeAnim(kAnimState_ObjAttack, false);
            Park(ball);
            // The blast sits halfway between the two: a ball at (400, 300) and an obstacle at
            // (380, 340) give (390, 320).
            ShowBallExplosion(kAnimEff_Fx_explosion_character_01, (at + obstacle->getPosition()) * 0.5f,
                              obstacle->getZOrder());
        } else if (GGUnit* unit = units->CollisionUnit(ball, false)) {
            Park(ball);
            ShowBallExplosion(kAnimEff_Fx_explosion_character_01, (at + unit->getPosition()) * 0.5f,
                              unit->getZOrder());
        }
    }
}
