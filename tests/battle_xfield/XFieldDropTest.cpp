#include "XFieldTest.h"

#include "battle/GGObject.h"
#include "battle/GGUnitXDonguus.h"
#include "battle/GGUnitXDoorumy.h"
#include "battle/GGUnitXSleeper.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The objects tagged `first` to `last` that came onto the field since the last look; every object seen
// is held, so that its end leaves it readable and its address is never given to a newer one.
class NewObjects {
public:
    NewObjects(eng::Node* layer, int first, int last) : layer_(layer), first_(first), last_(last) {}

    std::vector<GGObject*> operator()() {
        std::vector<GGObject*> found;
        for (eng::Node* child : layer_->getChildren()) {
            auto* object = dynamic_cast<GGObject*>(child);
            if (object && object->getTag() >= first_ && object->getTag() <= last_ &&
                seen_.insert(object).second) {
                held_.emplace_back(object);
                found.push_back(object);
            }
        }
        return found;
    }

private:
    eng::Node* layer_;
    int first_;
    int last_;
    std::set<GGObject*> seen_;
    std::vector<eng::RefPtr<GGObject>> held_;
};

} // namespace

// The X-Men that leap or drop things, on a quiet field at the fixed frame time of 1/64 s.
using XFieldDropTest = XFieldTest;

// The alliance leap knocks back every standing walker under it once (it is knocked down at once, so the
// next frames pass it over), while a coffin under it, which is never knocked down, takes the damage on
// every frame of the overlap: at the slow start of the leap and again on the way home. Back at its
// start, idle, it knocks nothing.
TEST_F(XFieldDropTest, AllianceLeapKnocksWalkersBackOnceAndHitsACoffinEveryFrame) {
    ASSERT_NE(nullptr, StartQuiet());
    skill.Damage = 5;
    skill.KnockBackDuration = 10;
    skill.KnockBackDistance = 40;
    skill.DamageDelay = 100;
    const eng::Vec2 home(700, 300);
    GGUnit* walker = PlaceEnemy(home);
    ASSERT_NE(nullptr, walker);
    walker->SetSpeed(0);
    GGUnit* coffin =
        GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_L, kAnimState_Idle, true, 0, 0, false);
    ASSERT_NE(nullptr, coffin);
    coffin->SetLifeWithHPBar(100000, 100000);
    coffin->SetAttackRate(1000);
    coffin->setContentSize(eng::Size(40, 40));
    coffin->setPosition(home);
    auto* leaper = Make<GGUnitXDonguus>(kAnimChar_Xman_Donguus, true, home);
    ASSERT_NE(nullptr, leaper);
    const float walkerLife = walker->GetLife();
    const float coffinLife = coffin->GetLife();

    leaper->ChangeAnim(kAnimState_XmanAttack_a, false);
    leaper->onFinishAnim(leaper);
    ASSERT_EQ(kAnimState_XmanAttack_b, leaper->GetAnimState());
    ASSERT_EQ(GGUnitXBase::kPhaseAttack, leaper->GetPhase());
    float nearest = 1e9f;
    for (int frame = 0; frame < 52; ++frame) {
        Frames(1);
        nearest = std::min(nearest, leaper->getPosition().distance(eng::Vec2(50, 100)));
    }
    EXPECT_LT(nearest, 20);
    EXPECT_FLOAT_EQ(walkerLife - 5, walker->GetLife());
    EXPECT_TRUE(GGUnit::IsKnockbackState(walker->GetAnimState()));
    const float outbound = (coffinLife - coffin->GetLife()) / 5;
    EXPECT_GE(outbound, 10);
    EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(outbound)), outbound);

    // The way home, then idle there.
    Frames(56);
    EXPECT_EQ(kAnimState_XmanIdle, leaper->GetAnimState());
    EXPECT_NEAR(home.x, leaper->getPositionX(), 0.01);
    EXPECT_NEAR(home.y, leaper->getPositionY(), 0.01);
    EXPECT_FLOAT_EQ(walkerLife - 5, walker->GetLife());
    const float total = (coffinLife - coffin->GetLife()) / 5;
    EXPECT_GT(total, outbound);
    GGUnit* late = PlaceEnemy(home);
    ASSERT_NE(nullptr, late);
    late->SetSpeed(0);
    const float lateLife = late->GetLife();
    Frames(16);
    EXPECT_FLOAT_EQ(lateLife, late->GetLife());
    EXPECT_FLOAT_EQ(total, (coffinLife - coffin->GetLife()) / 5);
    EXPECT_EQ(kAnimState_Run, late->GetAnimState());
}

// Doorumy drops a balloon on the first frame of its attack phase and one per DamageInterval after,
// DamageRepeat in all; then it idles for DamageDelay (counted down) and starts over, dropping at once
// again. Each balloon leaves 80 points before it and floats at its height to its side's stretch.
TEST_F(XFieldDropTest, BalloonsDropOnePerIntervalThenTheXmanWaits) {
    struct Case {
        bool alliance;
        float startDx;
        float firstX;
        float lastX;
    } const cases[] = {{true, -80, 217, 626}, {false, 80, 420, 619}};
    ASSERT_NE(nullptr, StartQuiet());
    skill.Damage = 5;
    skill.DamageDelay = 1;
    skill.DamageInterval = 0.25f;
    skill.DamageRepeat = 3;
    NewObjects dropped(layer, GGObject::kTagBalloon, GGObject::kTagBalloon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alliance ? "alliance" : "enemy");
        auto* doorumy = Make<GGUnitXDoorumy>(kAnimChar_Xman_Chichi, c.alliance, {300, 450});
        ASSERT_NE(nullptr, doorumy);
        doorumy->ChangeAnim(kAnimState_XmanAppear, false);
        doorumy->onFinishAnim(doorumy);
        ASSERT_EQ(kAnimState_XmanAttack_a, doorumy->GetAnimState());
        std::vector<GGObject*> balloons;
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE(cycle);
            doorumy->onFinishAnim(doorumy);
            ASSERT_EQ(GGUnitXBase::kPhaseAttack, doorumy->GetPhase());
            std::vector<int> dropFrames;
            int attackAt = -1;
            for (int frame = 1; frame <= 120 && attackAt < 0; ++frame) {
                const float x = doorumy->getPositionX();
                Frames(1);
                for (GGObject* balloon : dropped()) {
                    dropFrames.push_back(frame);
                    balloons.push_back(balloon);
                    EXPECT_EQ(c.alliance, balloon->isFlippedX());
                    EXPECT_NEAR(x + c.startDx, balloon->getPositionX(), 5.0f);
                }
                if (doorumy->GetAnimState() == kAnimState_XmanAttack_a) {
                    attackAt = frame;
                }
            }
            EXPECT_EQ((std::vector<int>{1, 17, 33}), dropFrames);
            // Idle from the last drop; the wait of 1 s runs below 0 on its 65th frame.
            EXPECT_EQ(33 + 65, attackAt);
        }
        // Each floats for 10 to 14.9 s, at its own height, to its side's stretch.
        std::vector<float> heights;
        for (GGObject* balloon : balloons) {
            heights.push_back(balloon->getPositionY());
        }
        Frames(15 * 64);
        for (std::size_t i = 0; i < balloons.size(); ++i) {
            if (balloons[i]->getParent() != layer) {
                continue;
            }
            EXPECT_GE(balloons[i]->getPositionX(), c.firstX);
            EXPECT_LE(balloons[i]->getPositionX(), c.lastX);
            EXPECT_FLOAT_EQ(heights[i], balloons[i]->getPositionY());
        }
        doorumy->SetRemove(true);
        Frames(2);
    }
}

// Sleeper sings for DamageDuration from the end of its appearance: four notes each time its shot timer
// runs below 0, then it idles until its wait runs below 0 and sings again. The ally's notes drift into
// the field before the castle.
TEST_F(XFieldDropTest, NotesLeaveFourAtATimeWhileItSings) {
    ASSERT_NE(nullptr, StartQuiet());
    skill.Damage = 5;
    skill.DamageDelay = 1;
    skill.DamageInterval = 0.25f;
    skill.DamageDuration = 1;
    auto* sleeper = Make<GGUnitXSleeper>(kAnimChar_Xman_Sleeper, true, {500, 400});
    ASSERT_NE(nullptr, sleeper);
    sleeper->ChangeAnim(kAnimState_XmanAppear, false);
    sleeper->onFinishAnim(sleeper);
    ASSERT_EQ(kAnimState_XmanAttack, sleeper->GetAnimState());
    NewObjects dropped(layer, GGObject::kTagNoteFirst, GGObject::kTagNoteLast);
    std::vector<GGObject*> notes;
    std::vector<int> shotFrames;
    std::vector<int> idleFrames;
    std::vector<int> singFrames;
    _kAnimState state = sleeper->GetAnimState();
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        const std::vector<GGObject*> fresh = dropped();
        if (!fresh.empty()) {
            shotFrames.push_back(frame);
            EXPECT_EQ(static_cast<std::size_t>(GGUnitXSleeper::kNotesPerShot), fresh.size());
            for (GGObject* note : fresh) {
                EXPECT_NEAR(470, note->getPositionX(), 5.0f);
                EXPECT_TRUE(note->IsHitEnemies());
                notes.push_back(note);
            }
        }
        if (sleeper->GetAnimState() != state) {
            state = sleeper->GetAnimState();
            (state == kAnimState_XmanIdle ? idleFrames : singFrames).push_back(frame);
        }
    }
    // The frame that ends a song already runs the reloaded shot timer down once, so the next song's first
    // notes come a frame sooner than the first song's.
    EXPECT_EQ((std::vector<int>{17, 34, 51, 146, 163, 180}), shotFrames);
    EXPECT_EQ((std::vector<int>{65, 195}), idleFrames);
    EXPECT_EQ((std::vector<int>{130}), singFrames);
    // Drifts of 4 to 15.9 s into (200 .. 499, 80 .. 479).
    Frames(16 * 64);
    for (GGObject* note : notes) {
        if (note->getParent() != layer) {
            continue;
        }
        EXPECT_GE(note->getPositionX(), 200);
        EXPECT_LE(note->getPositionX(), 499);
        EXPECT_GE(note->getPositionY(), 80);
        EXPECT_LE(note->getPositionY(), 479);
    }
}
