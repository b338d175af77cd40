/*
 * Follows Pina through vanishing, coming back with copies of itself, and losing them. An enemy
 * Pina stays hidden for 2.5 s and returns with its copies spread over four fixed points; an ally
 * returns within a frame beside the cannon with a single copy. The real Pina holds its copies in
 * slots and makes them once, so later rounds bring no new ones until it is removed. No art is
 * loaded, so a test has to finish the vanishing itself through onFinishAnim.
 */
#include "XFieldTest.h"

#include "battle/GGUnitXPina.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <cmath>

namespace {

const eng::Vec2 kEnemyPoints[4] = {{347, 504}, {532, 418}, {409, 279}, {224, 375}};

// Compares exactly, without a tolerance: a Pina is put on a point and does not drift near it.
bool OnEnemyPoint(const eng::Vec2& at) {
    return std::any_of(std::begin(kEnemyPoints), std::end(kEnemyPoints),
                       [&](const eng::Vec2& p) { return p.x == at.x && p.y == at.y; });
}

bool InUnitList(const GGUnit* unit) {
    const auto& list = GGUnitManager::sharedUnitManager()->GetUnitList();
    return std::find(list.begin(), list.end(), unit) != list.end();
}

// 2.5 s hidden, and a frame more.
constexpr int kHiddenFrames = 161;

} // namespace

class XFieldIllusionTest : public XFieldTest {
protected:
    // An enemy Pina that has vanished once (without the art, the test ends "_disappear").
    GGUnitXPina* HiddenEnemyPina() {
        // A short wait between attacks, so the tests can go through several within a second.
        skill.DamageDelay = 0.25f;
        auto* pina = Make<GGUnitXPina>(kAnimChar_Xman_Pina, false, {300, 300});
        // The ASSERT macros need a function that returns void, so a failed Make comes back as null
        // and the caller has to check it.
        if (pina) {
            pina->ChangeAnim(kAnimState_XmanDisappear, false);
            pina->onFinishAnim(nullptr);
        }
        return pina;
    }
};

TEST_F(XFieldIllusionTest, EnemyPinaComesBackAfterItsHiddenTimeWithThreeCopies) {
    ASSERT_NE(nullptr, Start());
    GGUnitXPina* pina = HiddenEnemyPina();
    ASSERT_NE(nullptr, pina);
    EXPECT_FALSE(pina->isVisible());
    EXPECT_EQ(GGUnitXBase::kPhaseHidden, pina->GetPhase());
    // 151 frames are 2.36 s, still hidden; the next 10 pass the 2.5 s mark.
    Frames(kHiddenFrames - 10);
    EXPECT_FALSE(pina->isVisible());
    Frames(10);
    EXPECT_TRUE(pina->isVisible());
    EXPECT_TRUE(pina->IsIllusionShown());
    EXPECT_TRUE(OnEnemyPoint(pina->getPosition()));
    for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
        SCOPED_TRACE(slot);
        GGUnitXPina* copy = pina->GetCopy(slot);
        ASSERT_NE(nullptr, copy);
        EXPECT_TRUE(copy->IsCopy());
        EXPECT_EQ(GGUnitXPina::kTagCopy, copy->getTag());
        EXPECT_EQ(200, copy->getOpacity());
        EXPECT_TRUE(OnEnemyPoint(copy->getPosition()));
        // No two of the four points share an x, so a different x proves that the copy stands on
        // another point than the real Pina.
        EXPECT_NE(pina->getPosition().x, copy->getPosition().x);
        EXPECT_TRUE(InUnitList(copy));
        EXPECT_EQ(layer, copy->getParent());
    }
}

TEST_F(XFieldIllusionTest, EnemyPinaVanishesAgainOnlyOnceItsCopiesAreGone) {
    ASSERT_NE(nullptr, Start());
    GGUnitXPina* pina = HiddenEnemyPina();
    ASSERT_NE(nullptr, pina);
    Frames(kHiddenFrames);
    ASSERT_NE(nullptr, pina->GetCopy(0));
    // Three waits of 0.25 s: two attacks, then the wait where it may vanish; the copies keep it there.
    Frames(50);
    EXPECT_NE(kAnimState_XmanDisappear, pina->GetAnimState());
    EXPECT_TRUE(pina->isVisible());

    for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
        // Reports each copy as gone by hand, which empties its slot; with all slots empty nothing
        // keeps Pina from vanishing.
        pina->NotifyRemoveCopyCat(pina->GetCopy(slot));
        EXPECT_EQ(nullptr, pina->GetCopy(slot));
    }
    Frames(33);
    EXPECT_EQ(kAnimState_XmanDisappear, pina->GetAnimState());
    pina->onFinishAnim(nullptr);
    EXPECT_FALSE(pina->isVisible());
    // The second return differs from the first: Pina shows up where it vanished and the slots stay
    // empty, because the illusion has already been shown.
    const eng::Vec2 where = pina->getPosition();
    Frames(kHiddenFrames);
    EXPECT_TRUE(pina->isVisible());
    EXPECT_EQ(where, pina->getPosition());
    for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
        EXPECT_EQ(nullptr, pina->GetCopy(slot));
    }
}

TEST_F(XFieldIllusionTest, KilledEnemyPinaTakesItsCopiesAlong) {
    ASSERT_NE(nullptr, Start());
    GGUnitXPina* pina = HiddenEnemyPina();
    ASSERT_NE(nullptr, pina);
    Frames(kHiddenFrames);
    ASSERT_NE(nullptr, pina->GetCopy(2));
    pina->ChangeAnim(kAnimState_XmanDie, false);
    for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
        // No frame runs between the two, so the death is passed on to the copies in the change of
        // state itself, and the slots still hold them.
        EXPECT_EQ(kAnimState_XmanDie, pina->GetCopy(slot)->GetAnimState());
    }
}

TEST_F(XFieldIllusionTest, AlliancePinaReappearsBesideTheCannonWithOneCopy) {
    ASSERT_NE(nullptr, Start());
    skill.DamageDelay = 0.25f;
    const eng::Vec2 cannon = GGGameData::sharedGameData()->m_CannonPos;
    auto* pina =
        Make<GGUnitXPina>(kAnimChar_Xman_Pina, true, cannon + eng::Vec2(0, GGUnitXPina::kHighHeight));
    ASSERT_NE(nullptr, pina);
    pina->SetFollowCannon(true, GGUnitXPina::kHighHeight);
    pina->ChangeAnim(kAnimState_XmanAppear, false);
    pina->ChangeAnim(kAnimState_XmanDisappear, false);
    pina->onFinishAnim(nullptr);
    EXPECT_FALSE(pina->isVisible());
    Frames(1);
    EXPECT_TRUE(pina->isVisible());
    GGUnitXPina* copy = pina->GetCopy(0);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, pina->GetCopy(1));
    // The copy may appear above or below the real Pina, so only the distance of 166 is fixed, not
    // its sign.
    EXPECT_FLOAT_EQ(166, std::fabs(copy->GetCannonHeight() - pina->GetCannonHeight()));
    EXPECT_TRUE(copy->IsFollowCannon());
    EXPECT_TRUE(copy->IsAlliance());
    // Unlike an enemy's copies, the ally's copy is not in the unit list; it is reached through its
    // slot or its tag on the layer.
    EXPECT_FALSE(InUnitList(copy));
    EXPECT_EQ(copy, layer->getChildByTag(GGUnitXPina::kTagCopy));

    // The copy follows the cannon and runs its own cycle through the real Pina.
    GGGameData::sharedGameData()->m_CannonPos = cannon + eng::Vec2(0, 20);
    // 20 frames are 0.31 s, more than the wait of 0.25 s, so the copy has also had time for its
    // first attack.
    Frames(20);
    EXPECT_FLOAT_EQ(cannon.y + 20 + copy->GetCannonHeight(), copy->getPositionY());
    EXPECT_FLOAT_EQ(cannon.y + 20 + pina->GetCannonHeight(), pina->getPositionY());
    EXPECT_EQ(kAnimState_XmanAttack_a, copy->GetAnimState());
    EXPECT_GE(copy->GetAttackCount(), 1);

    // Once shown, the illusion is not made again until the real Pina is removed.
    pina->AppearIllusion();
    EXPECT_EQ(copy, pina->GetCopy(0));
    pina->SetRemove(true);
    EXPECT_FALSE(pina->IsIllusionShown());
}
