/*
 * Checks the layout of a gauge built from a track and a fill picture, and how its fill width
 * follows value and maximum. Widths can be predicted because the texture cache serves placeholders
 * of a known size, set before a gauge is created. The setters depend on order: a value is clamped
 * to the range in force when it is set, and changing the maximum can move the minimum and the
 * value as well.
 */
#include "EngineTest.h"

#include "base/Log.h"
#include "battle/GGGauge.h"
#include "resources/TextureCache.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kTrackWidth = 120;
constexpr float kTrackHeight = 12;

class GGGaugeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both pictures are placeholders of the track's size.
        eng::TextureCache::instance().setPlaceholderSize(static_cast<int>(kTrackWidth),
                                                         static_cast<int>(kTrackHeight));
        gauge = GGGauge::create("UI1/Play/sliderTrack_hp_01.png", "UI1/Play/sliderProgress_hp_01.png");
    }
    void TearDown() override {
        // The texture cache is shared, so the size is set back for the tests that follow.
        eng::TextureCache::instance().setPlaceholderSize(64, 64);
        EngineTest::TearDown();
    }
    GGGauge* gauge = nullptr;
};

TEST_F(GGGaugeTest, LaysTheFillOverTheTrackFromTheLeftEdge) {
    ASSERT_NE(nullptr, gauge);
    // An assertion that ends the test, because the next lines index both children.
    ASSERT_EQ(2u, gauge->getChildrenCount());
    eng::Node* track = gauge->getChildren()[0];
    eng::Node* fill = gauge->getChildren()[1];
    EXPECT_EQ(eng::Size(kTrackWidth, kTrackHeight), gauge->getContentSize());
    EXPECT_EQ(eng::Vec2(0.5f, 0.5f), track->getAnchorPoint());
    EXPECT_EQ(eng::Vec2(kTrackWidth / 2, kTrackHeight / 2), track->getPosition());
    // Anchored at the middle of its left edge, the fill grows to the right as it widens.
    EXPECT_EQ(eng::Vec2(0, 0.5f), fill->getAnchorPoint());
    EXPECT_EQ(eng::Vec2(0, kTrackHeight / 2), fill->getPosition());
    // New: value 0 of 1, empty.
    EXPECT_EQ(0, gauge->getValue());
    EXPECT_EQ(1, gauge->getMaximumValue());
    EXPECT_EQ(0, gauge->getFillWidth());
}

struct FillCase {
    const char* what;
    float maximum;
    float value;
    float shownValue;
    float minimum;
    // shownValue / maximum * 120, or 0 when the maximum or the value is not above zero: 0.25 of
    // 0.5 gives 60.
    float width;
};

// Each case starts from a new gauge, sets the maximum, then the value.
TEST_F(GGGaugeTest, FillFollowsTheValuesShareOfTheMaximum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A maximum at or below the minimum pushes the minimum to one less than itself: 0 gives -1 and
    // -5 gives -6. With maximum -5 and value -5.5 the plain quotient would be 1.1, yet the gauge
    // must show empty.
    const FillCase cases[] = {
        {"full", 1, 1, 1, 0, kTrackWidth},
        {"half", 10, 5, 5, 0, kTrackWidth / 2},
        {"over the maximum", 1, 2, 1, 0, kTrackWidth},
        {"below the minimum", 1, -0.5f, 0, 0, 0},
        {"maximum above the minimum keeps it", 0.5f, 0.25f, 0.25f, 0, kTrackWidth / 2},
        {"maximum 0 lowers the minimum, shows empty", 0, 0.5f, 0, -1, 0},
        {"maximum 0, negative value", 0, -0.5f, -0.5f, -1, 0},
        {"negative maximum", -5, -5.5f, -5.5f, -6, 0},
        {"not a number", 10, nan, 0, 0, 0},
    };
    for (const FillCase& c : cases) {
        // A new gauge for each case, because a minimum once lowered stays lowered.
        GGGauge* fresh = GGGauge::create("track.png", "fill.png");
        // The maximum goes first: against the initial maximum of 1, a value of 5 would be cut to 1
        // and stay there.
        fresh->setMaximumValue(c.maximum);
        fresh->setValue(c.value);
        EXPECT_EQ(c.shownValue, fresh->getValue()) << c.what;
        EXPECT_EQ(c.minimum, fresh->getMinimumValue()) << c.what;
        EXPECT_FLOAT_EQ(c.width, fresh->getFillWidth()) << c.what;
    }
}

// The minimum bounds the value but plays no part in the fill: 5 of 10 is half, not (5 + 3) / 13.
TEST_F(GGGaugeTest, ANegativeMinimumDoesNotShiftTheFill) {
    gauge->setMaximumValue(-2);
    // -2 lies below the initial minimum of 0, so the minimum drops to -2 - 1.
    EXPECT_EQ(-3, gauge->getMinimumValue());
    gauge->setMaximumValue(10);
    EXPECT_EQ(-3, gauge->getMinimumValue());
    gauge->setValue(5);
    EXPECT_FLOAT_EQ(kTrackWidth / 2, gauge->getFillWidth());
    // Inside the range -3 to 10, so the value is kept, but the fill stops at 0 and does not go
    // negative.
    gauge->setValue(-2);
    EXPECT_EQ(-2, gauge->getValue());
    EXPECT_EQ(0, gauge->getFillWidth());
}

TEST_F(GGGaugeTest, LoweringTheMaximumClampsTheValueAgain) {
    gauge->setMaximumValue(100);
    gauge->setValue(80);
    // 80 no longer fits and is cut to 40, which fills the track.
    gauge->setMaximumValue(40);
    EXPECT_EQ(40, gauge->getValue());
    EXPECT_FLOAT_EQ(kTrackWidth, gauge->getFillWidth());
    gauge->setMaximumValue(160);
    // 40 of 160 is a quarter, 30 wide. The earlier 80 is forgotten; had it come back, the fill
    // would be half.
    EXPECT_FLOAT_EQ(kTrackWidth / 4, gauge->getFillWidth());
}

TEST_F(GGGaugeTest, AMissingSpriteGivesAGaugeWithoutFill) {
    struct {
        // Tells which of the two sprites is supplied; the other is null.
        bool background;
        const char* log;
    } cases[] = {{false, "Background sprite must be not nil"}, {true, "Progress sprite must be not nil"}};
    for (const auto& c : cases) {
        // Cleared for each case, so a message from the previous one cannot satisfy the check.
        eng::Log::clear();
        eng::Sprite* track = c.background ? eng::Sprite::create("track.png") : nullptr;
        eng::Sprite* fill = c.background ? nullptr : eng::Sprite::create("fill.png");
        GGGauge* broken = GGGauge::create(track, fill);
        ASSERT_NE(nullptr, broken);
        EXPECT_TRUE(eng::Log::contains(c.log));
        // The sprite that was supplied is not attached either.
        EXPECT_EQ(0u, broken->getChildrenCount());
        // The setters must cope with having no fill to resize.
        broken->setMaximumValue(10);
        broken->setValue(5);
        EXPECT_EQ(0, broken->getFillWidth());
    }
}

} // namespace
