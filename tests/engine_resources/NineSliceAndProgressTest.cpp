/*
 * Covers two nodes that draw through another picture: a nine-slice sprite stretched to a preferred
 * size, and a progress timer that reveals a sprite or a label. The fixture loads the sheet, so
 * tests can create content by frame name. The checks look at sizes, default values, clamping, what
 * is passed on to the content, and what happens when the source is missing.
 */
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace {

using eng::NineSliceSprite;
using eng::ProgressTimer;
using eng::Rect;
using eng::Size;
using eng::Vec2;
using resource_tests::fixture;

class NineSliceAndProgressTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(fixture("sheet.plist")));
    }
};

TEST_F(NineSliceAndProgressTest, NineSliceStartsAtTheOriginalSizeAndTakesAPreferredSize) {
    NineSliceSprite* frame = NineSliceSprite::createWithSpriteFrameName("hero_01.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), Size(34, 52));
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The preferred size replaces the content size, while the original size keeps telling how
    // large the frame was, 34 x 52.
    frame->setPreferredSize(Size(405, 234));
    EXPECT_EQ(frame->getContentSize(), Size(405, 234));
    EXPECT_EQ(frame->getPreferredSize(), Size(405, 234));
    EXPECT_EQ(frame->getOriginalSize(), Size(34, 52));
}

TEST_F(NineSliceAndProgressTest, NineSliceCentreIsTheInsetsOrTheMiddleThird) {
    NineSliceSprite* thirds = NineSliceSprite::create(fixture("sheet.png"));
    ASSERT_NE(thirds, nullptr);
    // With no insets given, the centre is a third of each side, one third in: for 128 that is x
    // from about 42.67 to 85.33.
    EXPECT_EQ(thirds->getCenterRect(), Rect(128.0f / 3, 64.0f / 3, 128.0f / 3, 64.0f / 3));
    NineSliceSprite* inset = NineSliceSprite::create(fixture("sheet.png"), Rect(10, 12, 100, 40));
    ASSERT_NE(inset, nullptr);
    EXPECT_EQ(inset->getCenterRect(), Rect(10, 12, 100, 40));
}

TEST_F(NineSliceAndProgressTest, NineSliceOfAMissingSourceIsNullAndAnEmptyOneHasNoFrame) {
    eng::TextureCache::instance().setPlaceholderMode(false);
    EXPECT_EQ(NineSliceSprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(NineSliceSprite::create(fixture("nope.png")), nullptr);
    NineSliceSprite* empty = NineSliceSprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    // A size can be set with no frame at all, so an empty one still takes up room in a layout.
    empty->setPreferredSize(Size(960, 640));
    EXPECT_EQ(empty->getContentSize(), Size(960, 640));
}

TEST_F(NineSliceAndProgressTest, NineSliceHoldsItsFrameAgainstAPurge) {
    // The test keeps the sprite and not the frame, so hero_02 outlasts the purge through the
    // sprite's own reference. hero_03 has no holder and shows that the purge did run.
    eng::RefPtr<NineSliceSprite> frame = NineSliceSprite::createWithSpriteFrameName("hero_02.png");
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_NE(eng::SpriteFrameCache::instance().spriteFrameByName("hero_02.png"), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::instance().spriteFrameByName("hero_03.png"), nullptr);
}

TEST_F(NineSliceAndProgressTest, ProgressTimerDefaultsAndClamps) {
    ProgressTimer* timer = ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("hero_01.png"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 1));
    EXPECT_FALSE(timer->isReverseDirection());
    // The timer takes the untrimmed size of its content, not the 32 x 48 rectangle in the sheet.
    EXPECT_EQ(timer->getContentSize(), Size(34, 52));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Percentages are held to 0..100, and below each midpoint axis to 0..1, so (-1, 2) becomes (0,
    // 1).
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
}

TEST_F(NineSliceAndProgressTest, ProgressTimerPassesColourAndOpacityToItsSprite) {
    ProgressTimer* timer = ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("hero_01.png"));
    ASSERT_NE(timer, nullptr);
    timer->setOpacity(90);
    timer->setColor(eng::Color3B{1, 2, 3});
    EXPECT_EQ(timer->getContent()->getOpacity(), 90);
    // The extra parentheses keep the macro from taking the commas inside the braces as separate
    // arguments.
    EXPECT_EQ(timer->getContent()->getColor(), (eng::Color3B{1, 2, 3}));
}

TEST_F(NineSliceAndProgressTest, ProgressTimerRevealsALabelWithinItsBox) {
    eng::LabelTTF* label = eng::LabelTTF::create("Once upon a time", "Fonts/a.ttf", 20, Size(300, 40),
                                                 eng::TextHAlignment::Left);
    ProgressTimer* timer = ProgressTimer::create(label);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContent(), label);
    // The box wins over the text: 16 characters at size 20 would measure just 192 x 24.
    EXPECT_EQ(timer->getContentSize(), Size(300, 40));
}

TEST_F(NineSliceAndProgressTest, ProgressTimerOfNoSpriteIsNull) {
    // Refusing null content gives no timer, and a log line tells which class refused it.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_TRUE(eng::Log::contains("ProgressTimer"));
}

} // namespace
