#include "EnemyFieldTest.h"

#include "battle/GGUnitEnemyL.h"
#include "battle/GGUnitManager.h"

#include <string>

// The coffin lets out as many revenants as its attack power, one per attack-rate period, and only
// while it idles.
class EnemyCoffinTest : public EnemyFieldTest {
protected:
    static constexpr int kSecond = 64;

    // A coffin of the every-kind castle idling with `power` revenants in it, one a second.
    GGUnitEnemyL* Coffin(float power) {
        auto* coffin = static_cast<GGUnitEnemyL*>(Spawn(kAnimChar_Enemy_L, kAnimState_Idle, -1));
        if (!coffin) {
            return nullptr;
        }
        coffin->SetInfo(kAnimChar_Enemy_L, coffin->GetID(), coffin->GetMaxLife(), power, coffin->GetSpeed());
        coffin->SetImmortal(true);
        coffin->SetAttackRate(1);
        coffin->ChangeAnim(kAnimState_Idle, true);
        return coffin;
    }

    // The revenants in the unit list standing where a coffin at `at` lets them out, in its layer.
    static int RevenantsAt(const eng::Vec2& at, int coffinZ) {
        int count = 0;
        for (GGUnit* unit : GGUnitManager::sharedUnitManager()->GetUnitList()) {
            count += unit->GetCharType() == kAnimChar_Enemy_K &&
                     unit->getPosition() == at + eng::Vec2(-4, 0) && unit->getZOrder() == coffinZ;
        }
        return count;
    }
};

TEST_F(EnemyCoffinTest, SpawnsItsAttackPowerOfRevenantsOnePerPeriod) {
    const struct {
        float power;
        int seconds;
        int spawned;
    } cases[] = {{0, 5, 0}, {1, 5, 1}, {3, 2, 2}, {3, 6, 3}};
    StartField();
    for (const auto& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power) + ", " + std::to_string(c.seconds) + " s");
        GGUnitEnemyL* coffin = Coffin(c.power);
        ASSERT_NE(nullptr, coffin);
        int seen = 0;
        bool joining = false;
        for (int frame = 0; frame < c.seconds * kSecond + 2; ++frame) {
            Frames(1);
            if (joining) {
                // The new revenant joined the list a frame later, crawling out at the coffin's foot.
                EXPECT_EQ(1, RevenantsAt(coffin->getPosition(), coffin->getZOrder()));
                joining = false;
            }
            if (coffin->GetSpawnCount() > seen) {
                seen = coffin->GetSpawnCount();
                joining = true;
                // A period is 64 frames of 1/64 s; the timer reaches it on the 64th.
                EXPECT_EQ(seen * kSecond - 1, frame);
            }
        }
        EXPECT_EQ(c.spawned, coffin->GetSpawnCount());
        coffin->SetRemove(true);
        Frames(1);
    }
}

// Knocked back (or in any state but "_idle") it lets nothing out and its spawn timer stands still: back
// in "_idle" it goes on from where the timer stopped.
TEST_F(EnemyCoffinTest, KnockedBackCoffinSpawnsNothingAndItsTimerWaits) {
    StartField();
    GGUnitEnemyL* coffin = Coffin(3);
    ASSERT_NE(nullptr, coffin);
    Frames(kSecond / 2);
    for (_kAnimState state : {kAnimState_Knockback_b, kAnimState_Appear}) {
        SCOPED_TRACE(static_cast<int>(state));
        coffin->SetRecoveryDelay(100);
        coffin->ChangeAnim(state, true);
        Frames(3 * kSecond);
        EXPECT_EQ(0, coffin->GetSpawnCount());
        EXPECT_EQ(0, RevenantsAt(coffin->getPosition(), coffin->getZOrder()));
    }
    coffin->ChangeAnim(kAnimState_Idle, true);
    Frames(kSecond / 2 - 1);
    EXPECT_EQ(0, coffin->GetSpawnCount());
    Frames(1);
    EXPECT_EQ(1, coffin->GetSpawnCount());
}
