/*
 * Checks what a sprite shows and how large it is when made from a file, a frame, a texture or
 * nothing, and when its picture changes later. The fixture loads the hero frames, so tests can
 * compare the sprite with the cached ones. Content size, texture rectangle and displayed frame
 * have to change together as the source is replaced. Missing sources and placeholder mode are
 * covered too, as are flips set through the base class.
 */
#include "resources/Sprite.h"
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::SpriteFrame;
using eng::Vec2;
using resource_tests::fixture;

class SpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(fixture("sheet.plist")));
    }
    SpriteFrame* frame(const char* name) { return eng::SpriteFrameCache::instance().spriteFrameByName(name); }
};

TEST_F(SpriteTest, FromAFileShowsTheWholeImageAnchoredAtItsCentre) {
    Sprite* sprite = Sprite::create(fixture("sheet.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(128, 64));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 128, 64));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The sprite uses the very texture object the cache stores under the full path, not one of its
    // own.
    EXPECT_EQ(sprite->getTexture(), eng::TextureCache::instance().textureForKey(fixture("sheet.png")));
}

TEST_F(SpriteTest, FromAFrameTakesItsOriginalSizeRotationAndOffset) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_01.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(34, 52)); // untrimmed, not the 32 x 48 rectangle
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 32, 48));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, -2));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("hero_01.png")));

    // The new frame replaces size, rectangle and rotation together. hero_02 is stored rotated, yet
    // the size stays upright at 30 x 48.
    sprite->setDisplayFrame(frame("hero_02.png"));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getContentSize(), Size(30, 48));
    EXPECT_EQ(sprite->displayFrame(), frame("hero_02.png"));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame("hero_01.png")));
}

TEST_F(SpriteTest, MissingSourcesGiveNullWithALogLine) {
    // Needed for the missing file: with placeholders on, it would give a sprite, as the next test
    // shows.
    eng::TextureCache::instance().setPlaceholderMode(false);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_TRUE(eng::Log::contains("nope.png"));
    EXPECT_EQ(Sprite::create(fixture("nope_file.png")), nullptr);
    EXPECT_TRUE(eng::Log::contains("nope_file.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, PlaceholderModeGivesASpriteOfThePlaceholderSize) {
    // Relies on placeholder mode being on after SetUp; the sprite takes the placeholder's 64 x 64.
    Sprite* sprite = Sprite::create(fixture("nope_file.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
}

TEST_F(SpriteTest, TextureRectChangesSizeAndLetsTheFrameGo) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_02.png");
    ASSERT_NE(sprite, nullptr);
    // Gives a rectangle, its rotation and an untrimmed size directly. It lies inside hero_02's
    // area but is narrower, so the sprite no longer counts as showing that frame.
    sprite->setTextureRect(Rect(32, 0, 10, 48), true, Size(10, 48));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 48));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_FALSE(sprite->isFrameDisplayed(frame("hero_02.png")));

    // With no cached frame behind it, the sprite describes its present state as a frame, and that
    // frame must match the sprite it came from.
    SpriteFrame* described = sprite->displayFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->getRect(), Rect(32, 0, 10, 48));
    EXPECT_TRUE(sprite->isFrameDisplayed(described));

    // hero_02 goes in the purge, which proves that the sprite gave up its reference when the
    // rectangle was set.
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_EQ(frame("hero_02.png"), nullptr);
}

TEST_F(SpriteTest, EmptySpriteHasNoTextureAndShowsAFrameLater) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    // An empty sprite still returns a frame, one without a texture, so its state can be saved and
    // put back like any other.
    SpriteFrame* empty = sprite->displayFrame();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);

    sprite->setDisplayFrame(frame("hero_03.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 48));
    // Setting the saved frame undoes hero_03 completely: the texture becomes null and the size
    // zero again.
    sprite->setDisplayFrame(empty);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
}

TEST_F(SpriteTest, SetTextureOnAnEmptySpriteShowsTheWholeTexture) {
    Sprite* sprite = Sprite::create();
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(fixture("sheet_binary.png"));
    // With no rectangle set so far, the sprite takes the whole 96 x 40 picture. The framed sprite
    // below has one already and keeps it.
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 96, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(96, 40));

    Sprite* framed = Sprite::createWithSpriteFrameName("hero_01.png");
    framed->setTexture(texture);
    EXPECT_EQ(framed->getTextureRect(), Rect(0, 0, 32, 48)); // the rectangle stays
}

TEST_F(SpriteTest, FlipGoesThroughTheNodeInterface) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_01.png");
    // The calls go through a Node pointer and the last two checks through the Sprite, so both must
    // see the same state.
    eng::Node* node = sprite;
    node->setFlippedX(true);
    EXPECT_TRUE(node->isFlippedX());
    EXPECT_FALSE(node->isFlippedY());
    node->setFlippedY(true);
    // Clearing one axis must leave the other as it is.
    node->setFlippedX(false);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

} // namespace
