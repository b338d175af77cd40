#include "CannonTest.h"
#include "battle/GGBullet.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <cmath>
#include <set>
#include <vector>

using testing_support::BattleReplay;
using testing_support::ReplayInput;

namespace {

constexpr double kDt = 1.0 / 64;
constexpr float kRad = 0.01745328888888889f;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

int BallsInUse(const PlayScene& layer) {
    int n = 0;
    for (int i = 0; i < PlayScene::kBulletCount; ++i) {
        n += layer.GetBullet(i) && layer.GetBullet(i)->IsUse();
    }
    return n;
}

} // namespace

struct RateCase {
    int level;
    int shotsInEightSeconds;
};

// The cannon fires on its own from the first frame of play, at the delay of its level's row
// (0.795 s, 0.7 s, 0.55 s), one ball per volley, each from the next ball of the pool.
TEST_F(CannonTest, FiresAtTheRateOfItsLevel) {
    const RateCase cases[] = {{1, 11}, {20, 12}, {50, 15}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.level);
        PlayScene* layer = StartAtLevel(c.level);
        ASSERT_NE(nullptr, layer);
        ASSERT_EQ(kPlayState_Play, Data()->PlayState);
        EXPECT_EQ(0, layer->lastBulletIndex) << "the first ball leaves on the first frame of play";
        // 511 more frames: 8 s of updates in all after the one that fired the first ball.
        Frames(511);
        EXPECT_EQ(c.shotsInEightSeconds, layer->lastBulletIndex + 1);
        TearDown();
        SetUp();
    }
}

// One volley per update at most, the remainder of the timer carried over; overclock halves the delay.
TEST_F(CannonTest, FireTimerCarriesItsRemainderAndNeverFiresTwiceInOneUpdate) {
    ASSERT_NE(nullptr, StartAtLevel(1));
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& layer) {
               Data()->m_CannonInfo.FireDelay = 0.5f;
               eng::RefPtr<GGUnitKim> kim(GGUnitKim::create());
               const int first = layer.lastBulletIndex;
               const auto shots = [&] { return layer.lastBulletIndex - first; };
               // Starts full: the first update fires.
               kim->update(0.75f);
               EXPECT_EQ(1, shots());
               EXPECT_FLOAT_EQ(0.75f, kim->GetFireTimer());
               kim->update(0.75f);
               EXPECT_EQ(2, shots()) << "1.5 s in the timer still gives one volley";
               EXPECT_FLOAT_EQ(1.0f, kim->GetFireTimer());
               kim->update(0);
               kim->update(0);
               EXPECT_EQ(4, shots());
               kim->update(0.25f);
               EXPECT_EQ(4, shots());
               kim->update(0.25f);
               EXPECT_EQ(5, shots());

               Data()->m_CannonInfo.FireDelay = 0.8f;
               kim->SetOverClock(true);
               EXPECT_FLOAT_EQ(0.4f, kim->GetFireDelay());
               kim->update(0.375f);
               EXPECT_EQ(5, shots());
               kim->update(0.0625f);
               EXPECT_EQ(6, shots());
           })});
}

// A multiple-shot volley takes three consecutive balls at -30, -20 and -40 degrees, red while tuned,
// with the ball value of the moment.
TEST_F(CannonTest, MultipleVolleyTakesThreeConsecutiveBallsOfTheSpread) {
    ASSERT_NE(nullptr, StartAtLevel(1));
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& layer) {
               GGUnitKim* kim = layer.cannon;
               ASSERT_NE(nullptr, kim);
               kim->SetMultiple(true, 5);
               kim->SetTuning(true, 5);
               kim->SetBallValue(1.5f);
               const int before = layer.lastBulletIndex;
               kim->update(10);
               ASSERT_EQ(before + 3, layer.lastBulletIndex);
               const float angles[] = {-30, -20, -40};
               for (int n = 0; n < 3; ++n) {
                   const GGBullet* ball = layer.GetBullet(before + 1 + n);
                   ASSERT_TRUE(ball->IsUse());
                   EXPECT_EQ(n, ball->GetSpread());
                   EXPECT_NEAR(angles[n] * kRad, ball->GetAngle(), 1e-6);
                   EXPECT_TRUE(ball->IsRed());
                   EXPECT_FLOAT_EQ(1.5f, ball->GetValue());
                   EXPECT_EQ(kim->getPosition() + eng::Vec2(-30, 5), ball->GetLaunchPoint());
               }
           })});
}

// The pool is made once: 100 balls, the same ones however much the cannon fires, and a shot finding
// its ball still in flight is lost rather than taking the ball back.
TEST_F(CannonTest, PoolOfOneHundredNeverGrowsAndNoBallIsTakenBackInFlight) {
    PlayScene* layer = StartAtLevel(50);
    ASSERT_NE(nullptr, layer);
    std::set<const eng::Node*> pool;
    const auto countBalls = [layer] {
        int n = 0;
        for (const eng::Node* child : layer->getChildren()) {
            n += child->getTag() == GGBullet::kTag;
        }
        return n;
    };
    for (int i = 0; i < PlayScene::kBulletCount; ++i) {
        ASSERT_NE(nullptr, layer->GetBullet(i));
        EXPECT_EQ(i, layer->GetBullet(i)->GetIndex());
        pool.insert(layer->GetBullet(i));
    }
    EXPECT_EQ(PlayScene::kBulletCount, countBalls());
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& l) { l.cannon->SetOverClock(true); })});
    Frames(64 * 30, {CallAt(replay.Frame() + 1, [](PlayScene& l) { l.cannon->SetMultiple(true, 30); })});
    EXPECT_GT(layer->lastBulletIndex, -1);
    EXPECT_EQ(PlayScene::kBulletCount, countBalls());
    for (int i = 0; i < PlayScene::kBulletCount; ++i) {
        EXPECT_EQ(1u, pool.count(layer->GetBullet(i)));
    }

    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& l) {
               // High and steep: none lands before the next frame.
               for (int i = 0; i < PlayScene::kBulletCount; ++i) {
                   l.GetBullet(i)->SetUse(false, false, 1, eng::Vec2(), 0, 0);
               }
               l.lastBulletIndex = -1;
               for (int i = 0; i < PlayScene::kBulletCount; ++i) {
                   l.Fire(eng::Vec2(700, 600), false, 1, 0);
               }
               EXPECT_EQ(PlayScene::kBulletCount, BallsInUse(l));
               const std::size_t children = l.getChildren().size();
               l.Fire(eng::Vec2(100, 300), true, 2, 0);
               const GGBullet* first = l.GetBullet(0);
               EXPECT_EQ(0, l.lastBulletIndex);
               EXPECT_EQ(eng::Vec2(700, 600), first->GetLaunchPoint());
               EXPECT_FALSE(first->IsRed());
               EXPECT_EQ(children + 1, l.getChildren().size()) << "the lost shot still shows its smoke";
           })});
}

// The arc: x = v cos(a) T - D T + x0, y = v sin(a) T - 4.9 T^2 + y0 with T = 10 t and the drift D
// = ((y0 - 220) / 380 x 0.9 - 0.5) x 40 plus the spread term; higher launches drift further left.
TEST_F(CannonTest, BallFliesItsBallisticArc) {
    ASSERT_NE(nullptr, StartAtLevel(1));
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& layer) {
               struct Case {
                   eng::Vec2 from;
                   int n;
                   float drift;
               } cases[] = {
                   {{767, 220}, 0, -20}, {{767, 600}, 0, 16}, {{767, 220}, 1, -30}, {{767, 220}, 2, -10}};
               for (const Case& c : cases) {
                   GGBullet* ball = layer.GetBullet(50);
                   ball->SetUse(false, false, 1, eng::Vec2(), 0, 0);
                   const float angle = -30 - GGBullet::SpreadTerm(c.n);
                   ball->SetUse(true, false, 1, c.from, angle, c.n);
                   ball->update(0.1f);
                   const float a = angle * kRad;
                   EXPECT_NEAR(-45 * std::cos(a) - c.drift + c.from.x, ball->getPositionX(), 1e-3) << c.n;
                   EXPECT_NEAR(-45 * std::sin(a) - 4.9f + c.from.y, ball->getPositionY(), 1e-3) << c.n;
               }
           })});
}

struct FrameCase {
    int level;
    int frame;
};

TEST(BulletFrameTest, FrameNumberByBulletLevel) {
    const FrameCase cases[] = {{1, 1}, {2, 1}, {3, 1}, {40, 20}, {41, 21}, {50, 30}};
    for (const FrameCase& c : cases) {
        EXPECT_EQ(c.frame, GGBullet::FrameNumber(c.level)) << c.level;
    }
}

// The rental cannon's exchange: a new cannon of level 50 back at the lift's start with its HP refilled,
// the old one gone, every ball on the new frame.
TEST_F(CannonTest, ChangeCannonReplacesTheCannonAtItsStartWithFullHP) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& l) {
               l.cannon->setPosition(eng::Vec2(797, 500));
               Data()->m_PlayInfo.bInvincible = false;
               Data()->SetCannonHP(10);
               eng::RefPtr<GGUnitKim> old(l.cannon);
               l.ChangeCannon(50);
               ASSERT_NE(nullptr, l.cannon);
               EXPECT_NE(old.get(), l.cannon);
               EXPECT_EQ(nullptr, old->getParent());
               EXPECT_EQ(&l, l.cannon->getParent());
               EXPECT_EQ(eng::Vec2(797, 320), l.cannon->getPosition());
               EXPECT_EQ(eng::Vec2(797, 320), Data()->m_CannonPos);
               EXPECT_EQ(6, Data()->m_CannonInfo.BulletTier);
               EXPECT_EQ(24, l.cannon->getTag());
               EXPECT_EQ(kAnimChar_Kim_Lv6, l.cannon->GetCharType());
               EXPECT_FLOAT_EQ(Data()->GetCannonHPMax(), Data()->GetCannonHP());
               EXPECT_FLOAT_EQ(0.55f, Data()->m_CannonInfo.FireDelay);
               for (int i = 0; i < PlayScene::kBulletCount; ++i) {
                   EXPECT_EQ("Tr_cannonball_30.png", l.GetBullet(i)->GetFrameName());
               }
           })});
}

// Balls in flight: one meeting an enemy hurts it by the cannon's damage and goes back to the pool; one
// reaching y 100 lands and goes back too.
TEST_F(CannonTest, BallsHitEnemiesOrTheGroundAndReturnToThePool) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    GGUnit* enemy = nullptr;
    float lifeBefore = 0;
    Frames(1, {CallAt(replay.Frame() + 1, [&](PlayScene& l) {
               for (int i = 0; i < PlayScene::kBulletCount; ++i) {
                   l.GetBullet(i)->SetUse(false, false, 1, eng::Vec2(), 0, 0);
               }
               enemy = GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Idle, true,
                                                                    0, 0, false);
               ASSERT_NE(nullptr, enemy);
               enemy->setPosition(eng::Vec2(400, 300));
               // The fixture art has no size; the collision boxes come from these.
               enemy->setContentSize(eng::Size(100, 100));
               l.GetBullet(10)->setContentSize(eng::Size(20, 20));
               lifeBefore = enemy->GetLife();
               l.cannon->SetOverClock(false);
               l.GetBullet(10)->SetUse(true, false, 1, eng::Vec2(400, 300), -30, 0);
               // Aimed downwards.
               l.GetBullet(11)->SetUse(true, false, 1, eng::Vec2(100, 100.5f), 30, 0);

               // Far from anything and high: still flying next frame.
               l.GetBullet(12)->SetUse(true, false, 1, eng::Vec2(900, 630), -30, 0);
           })});
    ASSERT_NE(nullptr, enemy);
    EXPECT_FALSE(layer->GetBullet(10)->IsUse());
    EXPECT_FLOAT_EQ(lifeBefore - Data()->GetCannonDamage(), enemy->GetLife());
    EXPECT_FALSE(layer->GetBullet(11)->IsUse());
    EXPECT_FALSE(layer->GetBullet(11)->isVisible());
    EXPECT_TRUE(layer->GetBullet(12)->IsUse());
    EXPECT_TRUE(layer->GetBullet(12)->isVisible());
}
