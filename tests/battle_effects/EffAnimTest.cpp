/*
 * Checks how a battle effect plays, ends, records hits and turns. The fixture puts effects on a
 * fake battle layer, and the tests step the engine in frames of 1/64 s or call update directly.
 * Playback tests must call LoadEffect before PlayAnim, because the fixture starts with an empty
 * effect cache. An effect that ends detaches itself, so tests that look at it afterwards hold a
 * RefPtr to it. Hit tests are answered by the fake unit registry, which also counts the questions
 * asked.
 */
#include "EffectTestSupport.h"

#include "app/GGEffAnimationData.h"
#include "app/ResourceTables.h"
#include "battle/EffAnim.h"
#include "nodes/Scene.h"
#include "resources/SpriteFrameCache.h"

#include <cmath>

namespace {

// A power of two, so multiples such as 20 * kFrame and sums of steps are exact in floating point,
// and an end can be expected in one particular frame.
constexpr float kFrame = 1.0f / 64;
constexpr int kSpark = kAnimEff_Fx_explosion_character_01;       // a one-shot effect
constexpr int kSpinningWeapon = kAnimEff_Ch_enemy_A_weapon_spin; // its prototype loops

// Receives the caller's end-of-effect call, noting the frame it came in and whether the effect was
// still on its parent then.
class Listener : public eng::Node {
public:
    ENG_CREATE_FUNC(Listener)
    void onDone(eng::Node* node) {
        calledWith = node;
        ++calls;
        // Has to be sampled during the call: the effect leaves its parent right after it, so a
        // later check could not tell the order.
        attachedAtCall = node->getParent() != nullptr;
    }
    eng::Node* calledWith = nullptr;
    int calls = 0;
    bool attachedAtCall = false;
};

class EffAnimTest : public EffectTest {
protected:
    // A new effect of that kind on the battle layer (which holds it).
    EffAnim* AddEffect(int effect) {
        EffAnim* eff = EffAnim::create();
        // Id, damage and percent are all 0, which leaves the effect non-damaging.
        eff->SetInfo(static_cast<_kAnimEff>(effect), 0, 0, 0);
        layer->addChild(eff);
        return eff;
    }
    static bool Shows(EffAnim* eff, int effect, int n) {
        char name[128];
        // Pictures count from 1 with two digits, so n = 3 gives "<name>_03.png". This has to match
        // the names LoadEffect writes into the sheet.
        std::snprintf(name, sizeof name, "%s_%02d.png", AnimEffNames[effect], n);
        return eff->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(name));
    }
};

struct OneShotCase {
    int frameCount;
    // Length of the whole effect, not of one picture: 5 pictures in 20 frames show for 4 frames
    // each.
    float seconds;
};

class EffAnimOneShotTest : public EffAnimTest, public ::testing::WithParamInterface<OneShotCase> {};

// The last frame's delay ends exactly on frame count x delay; the caller hears of it in that frame,
// before the effect leaves its parent, and not a frame earlier.
TEST_P(EffAnimOneShotTest, EndsAfterFrameCountTimesDelayAndCallsBackInThatFrame) {
    const OneShotCase c = GetParam();
    LoadEffect(kSpark, c.frameCount, c.seconds);
    EffAnim* eff = AddEffect(kSpark);
    // The layer lets go of the effect when it ends; this reference keeps eff valid for the checks
    // that follow.
    const eng::RefPtr<EffAnim> watch(eff);
    const eng::RefPtr<Listener> listener(Listener::create());
    eff->PlayAnim(false, listener.get(), &Listener::onDone);
    EXPECT_TRUE(Shows(eff, kSpark, 1));

    frames(1); // the first step of an action starts it without using time
    // Rounds instead of truncating, so a tiny division error cannot lose a frame: 0.5 s gives 32.
    const int lifetime = static_cast<int>(std::lround(c.seconds / kFrame));
    // Integer division, so a new case needs a lifetime that its picture count divides evenly, as
    // in 20 / 5 = 4, 8 / 1 = 8 and 32 / 8 = 4.
    const int delayFrames = lifetime / c.frameCount;
    // Stops one frame short of the end. With 4 frames a picture, step 3 still shows picture 1,
    // step 4 shows picture 2 and step 19 shows picture 5.
    for (int step = 1; step < lifetime; ++step) {
        frames(1);
        ASSERT_EQ(0, listener->calls) << "after " << step << " frames";
        ASSERT_TRUE(Shows(eff, kSpark, step / delayFrames + 1)) << "after " << step << " frames";
    }
    EXPECT_EQ(layer, eff->getParent());
    frames(1);
    EXPECT_EQ(1, listener->calls);
    EXPECT_EQ(eff, listener->calledWith);
    EXPECT_TRUE(listener->attachedAtCall);
    EXPECT_EQ(nullptr, eff->getParent());
    EXPECT_EQ(0u, eff->getNumberOfRunningActions());
    // Runs on past the end to show that the callback is not repeated.
    frames(8);
    EXPECT_EQ(1, listener->calls);
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, EffAnimOneShotTest,
                         ::testing::Values(OneShotCase{5, 20 * kFrame}, OneShotCase{1, 8 * kFrame},
                                           OneShotCase{8, 0.5f}));

struct LoopCase {
    int effect;
    // What PlayAnim is given. The cases set only one source of looping at a time: the prototype
    // with false here, or a one-shot effect with true.
    bool loopArgument;
};

class EffAnimLoopTest : public EffAnimTest, public ::testing::WithParamInterface<LoopCase> {};

// Looping by its prototype or by the caller: it cycles through its frames and never ends itself.
TEST_P(EffAnimLoopTest, KeepsGoingAndNeverRemovesItself) {
    const LoopCase c = GetParam();
    // 16 frames over 4 pictures, so each picture stays for 4 frames.
    LoadEffect(c.effect, 4, 16 * kFrame);
    EffAnim* eff = AddEffect(c.effect);
    eff->PlayAnim(c.loopArgument);
    // Uses up the starting step, so the checks below fall on the exact frame in which a picture
    // appears.
    frames(1);
    for (int pass = 0; pass < 10; ++pass) {
        for (int n = 1; n <= 4; ++n) {
            ASSERT_TRUE(Shows(eff, c.effect, n)) << "pass " << pass << " frame " << n;
            frames(4);
        }
    }
    EXPECT_EQ(layer, eff->getParent());
    EXPECT_EQ(1u, eff->getNumberOfRunningActions());
}

INSTANTIATE_TEST_SUITE_P(Loops, EffAnimLoopTest,
                         ::testing::Values(LoopCase{kSpinningWeapon, false}, LoopCase{kSpark, true}));

// Without frames a one-shot effect ends at the next step, its caller told first, so that it cannot
// pile up on the battle layer; a looping one plays nothing and stays for its owner to remove.
TEST_F(EffAnimTest, WithoutAPrototypeAOneShotEndsAtOnceAndALoopStays) {
    // LoadEffect is deliberately not called, so the cache has no prototype for this effect.
    EffAnim* once = AddEffect(kSpark);
    const eng::RefPtr<EffAnim> watch(once);
    const eng::RefPtr<Listener> listener(Listener::create());
    once->PlayAnim(false, listener.get(), &Listener::onDone);
    EffAnim* looping = AddEffect(kSpark);
    looping->PlayAnim(true);
    EXPECT_EQ(0, once->CopyAnimInfo());
    // Ending is put off to the next step: PlayAnim itself neither calls back nor detaches the
    // effect.
    EXPECT_EQ(layer, once->getParent());
    frames(1);
    EXPECT_EQ(1, listener->calls);
    EXPECT_EQ(once, listener->calledWith);
    EXPECT_TRUE(listener->attachedAtCall);
    EXPECT_EQ(nullptr, once->getParent());
    frames(30);
    EXPECT_EQ(1, listener->calls);
    EXPECT_EQ(layer, looping->getParent());
    EXPECT_EQ(0u, looping->getNumberOfRunningActions());
}

TEST_F(EffAnimTest, StopAnimShowsTheAskedFrameAndIgnoresOthers) {
    LoadEffect(kSpark, 3, 0.25f);
    EffAnim* eff = AddEffect(kSpark);
    eff->PlayAnim(true);
    eff->StopAnim(3);
    EXPECT_TRUE(Shows(eff, kSpark, 3));
    EXPECT_EQ(0u, eff->getNumberOfRunningActions());
    // Pictures run from 1 to 3 here, so 4 and 0 are both out of range and must leave picture 3
    // showing.
    eff->StopAnim(4);
    eff->StopAnim(0);
    EXPECT_TRUE(Shows(eff, kSpark, 3));
}

struct DamageCase {
    float damage;
    float percent;
    bool damaging;
    float storedDamage;
    float storedPercent;
};

TEST_F(EffAnimTest, SetInfoMarksDamagingWeaponsAndResetsTheRest) {
    // Either amount above zero makes the weapon damaging, and negative amounts are stored as 0.
    // The last case follows one with 12 and 5, so it also shows that old values do not linger.
    const DamageCase cases[] = {
        {0, 0, false, 0, 0},  {0, 5, true, 0, 5},    {12, 0, true, 12, 0},
        {12, 5, true, 12, 5}, {-3, -1, false, 0, 0},
    };
    EffAnim* eff = AddEffect(kSpark);
    EXPECT_EQ(-1, EffAnim::create()->GetID());
    for (const DamageCase& c : cases) {
        // Raised before each SetInfo, so that the check below proves SetInfo clears it.
        eff->SetRemove(true);
        EXPECT_EQ(eff, eff->SetInfo(static_cast<_kAnimEff>(kSpinningWeapon), 6160, c.damage, c.percent));
        EXPECT_EQ(c.damaging, eff->IsDamage()) << c.damage << " " << c.percent;
        EXPECT_EQ(c.storedDamage, eff->GetDamage());
        EXPECT_EQ(c.storedPercent, eff->GetPercentDamage());
        EXPECT_EQ(6160, eff->GetID());
        EXPECT_FALSE(eff->IsRemove());
        EXPECT_EQ(kSpinningWeapon, eff->GetEffAnimData()->Effect);
    }
}

TEST_F(EffAnimTest, VictimsAreRecordedOncePerId) {
    EffAnim* eff = AddEffect(kSpark);
    // Made-up addresses that must never be dereferenced; the victim list may only store them and
    // hand them back.
    auto* first = reinterpret_cast<GGUnit*>(0x10);
    auto* second = reinterpret_cast<GGUnit*>(0x20);
    EXPECT_FALSE(eff->IsVictim(7));
    eff->AddVictim(7, first);
    // The id is already recorded, so the first unit stays.
    eff->AddVictim(7, second);
    EXPECT_TRUE(eff->IsVictim(7));
    EXPECT_FALSE(eff->IsVictim(8));
    EXPECT_EQ(eff->GetVictim(7), first);
    EXPECT_EQ(eff->GetVictim(8), nullptr);

    // Once cleared, every unit can be hit again.
    eff->ClearVictim();
    EXPECT_FALSE(eff->IsVictim(7));
    EXPECT_EQ(eff->GetVictim(7), nullptr);
    eff->AddVictim(7, second);
    EXPECT_EQ(eff->GetVictim(7), second);
}

TEST_F(EffAnimTest, AHitMarksTheEffectRemovedAndItAsksNoMore) {
    EffAnim* eff = AddEffect(kSpark);
    eff->update(kFrame);
    EXPECT_EQ(1, units.areaTests);
    EXPECT_FALSE(eff->IsRemove());

    units.hit = true;
    units.unit.unit = reinterpret_cast<GGUnit*>(0x10);
    eff->update(kFrame);
    EXPECT_TRUE(eff->IsRemove());
    // The count stays at 2 because an effect marked removed skips the hit test, even though the
    // registry would still report a hit.
    eff->update(kFrame);
    EXPECT_EQ(2, units.areaTests);
}

TEST_F(EffAnimTest, WithoutARegistryNothingIsHit) {
    EffUnitQuery::Install(nullptr);
    EffAnim* eff = AddEffect(kSpark);
    eff->update(kFrame);
    EXPECT_FALSE(eff->IsRemove());
}

TEST_F(EffAnimTest, FacesAlongTheLineFromTheAimPointOnlyWhenAsked) {
    EffAnim* eff = AddEffect(kSpark);
    eff->setPosition(100, 100);
    // An arbitrary angle, so an unwanted turn would show.
    eff->setRotation(10);
    eff->update(kFrame);
    EXPECT_EQ(10, eff->getRotation());

    eff->SetFaceDirection(true);
    eff->update(kFrame);
    // The line from the aim point to the effect lies at 45 degrees and the rotation is its
    // negative. The conversion to degrees takes pi as 3.14, giving about -45.023, which a plain
    // -45 would miss by more than the tolerance.
    EXPECT_NEAR(-45.0 * 3.14159265 / 3.14, eff->getRotation(), 1e-3);
    eff->SetTargetPos(eng::Vec2(200, 100));
    eff->update(kFrame);
    // From (200, 100) to the effect at (100, 100) the line points left, hence 180 degrees,
    // negated.
    EXPECT_NEAR(-180.0 * 3.14159265 / 3.14, eff->getRotation(), 1e-3);
}

TEST_F(EffAnimTest, AnAlliedWeaponLeavesTheLayersListWhenItEnds) {
    LoadEffect(kSpark, 2, 8 * kFrame);
    EffAnim* eff = AddEffect(kSpark);
    const eng::RefPtr<EffAnim> watch(eff);
    eff->SetAllienceWeapon(true);
    eff->PlayAnim(false);
    // One starting step and 8 frames of play, with one to spare.
    frames(10);
    // Exactly one call: the effect hands its removal to the layer, and it is the fake layer that
    // detaches it.
    EXPECT_EQ(std::vector<std::string>{"remove weapon"}, layer->calls);
    EXPECT_EQ(nullptr, eff->getParent());
}

TEST_F(EffAnimTest, OutsideABattleAnAlliedWeaponOnlyLeavesItsParent) {
    eng::Scene* other = eng::Scene::create();
    eng::Node* parent = eng::Node::create();
    other->addChild(parent);
    // The new scene has no layer tagged 1006, so there is no battle layer to take the weapon.
    director().replaceScene(other);
    frames(1);
    EffAnim* eff = EffAnim::create();
    const eng::RefPtr<EffAnim> watch(eff);
    parent->addChild(eff);
    eff->SetAllienceWeapon(true);
    eff->onFinishAnim(eff);
    EXPECT_EQ(nullptr, eff->getParent());
}

} // namespace
