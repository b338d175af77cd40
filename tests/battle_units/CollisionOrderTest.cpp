#include "UnitFieldTest.h"

#include <random>
#include <vector>

// Which unit a source hits when several overlap: the first in list order that can be touched, however
// the units stand and whatever moved since the last test.

namespace {

constexpr int kTagBall = 155;
// A blocker hits for nothing, so the field stays as it is from test to test.
constexpr int kTagBlocker = 217;

enum class Spoil { None, Dead, Hidden, Immortal, Climbing };

struct OrderCase {
    const char* name;
    std::vector<float> xs; // units in list order, all at the ball's height
    Spoil firstSpoiled;    // what happens to the unit at index 1 before the ball comes
    float ballX;
    int expected; // list index of the unit hit, -1 for none
};

void SpoilUnit(GGUnit* unit, Spoil spoil) {
    switch (spoil) {
    case Spoil::Dead:
        unit->SetDamage(1000, 0);
        break;
    case Spoil::Hidden:
        unit->setVisible(false);
        break;
    case Spoil::Immortal:
        unit->SetImmortal(true);
        break;
    case Spoil::Climbing:
        unit->ChangeAnim(kAnimState_Climb, false);
        break;
    case Spoil::None:
        break;
    }
}

} // namespace

class CollisionOrderTest : public UnitFieldTest {
protected:
    eng::Node* Ball(int tag, eng::Vec2 at, eng::Size size = eng::Size(20, 20)) {
        eng::Node* ball = Source(eng::Node::create(), tag, at);
        ball->setContentSize(size);
        return ball;
    }
    static int IndexOf(const GGUnit* unit) {
        const auto& list = units().GetUnitList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == unit) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// Units of 40 x 40 (boxes of 20 x 20) and a 20 x 20 ball: a unit is touched within 20 of the ball.
TEST_F(CollisionOrderTest, TheFirstTouchableUnitInListOrderIsHit) {
    const OrderCase cases[] = {
        {"list order, not left to right", {700, 330, 300, 315}, Spoil::None, 310, 1},
        {"the rightmost first", {330, 320, 310, 300}, Spoil::None, 315, 0},
        {"across the field", {-5000, 5000, 312, 305, 2400}, Spoil::None, 310, 2},
        {"a dead one is passed over", {900, 305, 318}, Spoil::Dead, 310, 2},
        {"a hidden one is passed over", {900, 305, 318}, Spoil::Hidden, 310, 2},
        {"an immortal one is passed over", {900, 305, 318}, Spoil::Immortal, 310, 2},
        {"a climbing one is passed over", {900, 305, 318}, Spoil::Climbing, 310, 2},
        {"just out of reach on both sides", {289, 331}, Spoil::None, 310, -1},
        {"edges touching", {900, 330}, Spoil::None, 310, 1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        units().Clear();
        std::vector<GGUnit*> placed;
        for (float x : c.xs) {
            placed.push_back(Place(kAnimChar_Enemy_B, eng::Vec2(x, 200)));
        }
        if (c.firstSpoiled != Spoil::None) {
            SpoilUnit(placed[1], c.firstSpoiled);
            placed[1]->setPosition(eng::Vec2(c.xs[1], 200));
        }
        eng::Node* ball = Ball(kTagBall, eng::Vec2(c.ballX, 200));
        const GGUnit* hit = units().CollisionUnit(ball, false);
        EXPECT_EQ(c.expected, hit ? IndexOf(hit) : -1);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(static_cast<int>(i) == c.expected ? kTagBall : 0, placed[i]->GetLastDamageTag()) << i;
        }
        ball->removeFromParent();
    }
}

// A unit that moved, grew or joined the list since the last test is tested where it is now.
TEST_F(CollisionOrderTest, UnitsAreTestedWhereTheyAreNow) {
    GGUnit* walker = Place(kAnimChar_Enemy_B, eng::Vec2(100, 200));
    GGUnit* giant = Place(kAnimChar_Enemy_B, eng::Vec2(400, 200));
    GGUnit* standing = Place(kAnimChar_Enemy_B, eng::Vec2(305, 200));
    eng::Node* ball = Ball(kTagBlocker, eng::Vec2(310, 200));
    EXPECT_EQ(standing, units().CollisionUnit(ball, false));

    walker->setPositionX(300);
    EXPECT_EQ(walker, units().CollisionUnit(ball, false));
    walker->setPositionX(100);
    giant->setContentSize(eng::Size(400, 400));
    EXPECT_EQ(giant, units().CollisionUnit(ball, false));
    giant->setContentSize(eng::Size(40, 40));
    EXPECT_EQ(standing, units().CollisionUnit(ball, false));

    units().SetRemoveUnit(standing->GetID());
    EXPECT_EQ(nullptr, units().CollisionUnit(ball, false));
    GGUnit* newcomer = Place(kAnimChar_Enemy_C, eng::Vec2(320, 190));
    EXPECT_EQ(newcomer, units().CollisionUnit(ball, false));
    ball->setPosition(eng::Vec2(100, 200));
    EXPECT_EQ(walker, units().CollisionUnit(ball, false));
}

// On a crowded field of units of every size, some of them dragons (hit over their whole body), the
// unit hit is always the one a test of every unit in list order finds.
TEST_F(CollisionOrderTest, AgreesWithATestOfEveryUnitInListOrder) {
    std::mt19937 random(20);
    std::uniform_real_distribution<float> x(-600, 1400);
    std::uniform_real_distribution<float> y(60, 600);
    std::uniform_real_distribution<float> side(4, 180);
    for (int i = 0; i < 200; ++i) {
        const bool dragon = i % 25 == 0;
        GGUnit* unit = Place(dragon ? kAnimChar_Enemy_G : kAnimChar_Enemy_B, eng::Vec2(x(random), y(random)),
                             100, dragon ? kAnimState_Fly : kAnimState_Run);
        unit->setContentSize(eng::Size(side(random), side(random)));
    }
    for (int shot = 0; shot < 400; ++shot) {
        eng::Node* ball =
            Ball(kTagBlocker, eng::Vec2(x(random), y(random)), eng::Size(side(random) / 2, side(random) / 2));
        const eng::Rect ballBox(ball->getPositionX() - ball->getContentSize().width / 2,
                                ball->getPositionY() - ball->getContentSize().height / 2,
                                ball->getContentSize().width, ball->getContentSize().height);
        GGUnit* expected = nullptr;
        for (GGUnit* unit : units().GetUnitList()) {
            const float factor = unit->GetCharType() == kAnimChar_Enemy_G ? 1.0f : 0.5f;
            const eng::Size size = unit->getContentSize();
            const eng::Rect box(unit->getPositionX() - size.width * factor / 2,
                                unit->getPositionY() - size.height * factor / 2, size.width * factor,
                                size.height * factor);
            if (box.intersectsRect(ballBox)) {
                expected = unit;
                break;
            }
        }
        ASSERT_EQ(expected, units().CollisionUnit(ball, false)) << "shot " << shot;
        ball->removeFromParent();
    }
}
