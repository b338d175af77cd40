/*
 * Loads sprite sheets into the shared frame cache and checks what can be looked up by name
 * afterwards. One table compares frames from several sheet layouts field by field. The other tests
 * follow the life of entries: purging unused ones, removing all or those of one sheet, and loading
 * again. The last ones cover sheets that are missing, malformed or without their picture, where
 * the placeholder mode of the texture cache can decide the result.
 */
#include "resources/SpriteFrameCache.h"
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "TempDir.h"
#include "resources/Sprite.h"
#include "resources/TextureCache.h"

#include <fstream>
#include <sstream>

namespace {

using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using eng::Vec2;
using resource_tests::fixture;
using resource_tests::logLinesWith;

class SpriteFrameCacheTest : public testing_support::EngineTest {
protected:
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
    SpriteFrame* frame(const char* name) { return cache().spriteFrameByName(name); }
};

// The expected content of one entry. The offset and original size describe the picture before
// trimming: hero_01 is 32 x 48 in the sheet but 34 x 52 untrimmed. The texture is a file name
// beside the sheet.
struct FrameCase {
    const char* sheet;
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
    const char* texture;
};

// One sheet per layout: text geometry with "frame" (XML), text geometry with "textureRect"
// (binary, no metadata), plain numbers (XML).
const FrameCase kFrames[] = {
    {"sheet.plist", "hero_01.png", {0, 0, 32, 48}, false, {1, -2}, {34, 52}, "sheet.png"},
    {"sheet.plist", "hero_02.png", {32, 0, 30, 48}, true, {0, 0}, {30, 48}, "sheet.png"},
    {"sheet_binary.plist", "coin_01.png", {0, 0, 20, 20}, false, {0, 0}, {20, 20}, "sheet_binary.png"},
    {"sheet_binary.plist", "coin_02.png", {20, 0, 18, 20}, true, {-1, 0}, {20, 20}, "sheet_binary.png"},
    {"sheet_numbers.plist", "gem.png", {4, 8, 16, 12}, false, {0.5f, -1}, {18, 14}, "sheet.png"},
};

TEST_F(SpriteFrameCacheTest, ReadsEveryLayoutOfFrameEntries) {
    // A picture that cannot be found must fail the load here rather than be replaced by a
    // placeholder.
    eng::TextureCache::instance().setPlaceholderMode(false);
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        // Two sheets come up twice in the table, so this also loads a sheet whose frames are
        // already registered; that must succeed too.
        ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture(c.sheet)));
        SpriteFrame* f = frame(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
        EXPECT_EQ(f->getOffset(), c.offset);
        EXPECT_EQ(f->getOriginalSize(), c.originalSize);
        ASSERT_NE(f->getTexture(), nullptr);
        // The path is formed next to the sheet. sheet_binary has no metadata to name a picture,
        // and the one expected has the sheet's own base name.
        EXPECT_EQ(f->getTexture()->getPath(), fixture(c.texture));
        EXPECT_FALSE(f->getTexture()->isPlaceholder());
    }
}

TEST_F(SpriteFrameCacheTest, UnreadableEntryIsLeftOutAndMissingNamesAreNull) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    EXPECT_EQ(frame("broken.png"), nullptr);
    // One line in total, though the name was both read from the sheet and looked up. One bad entry
    // does not stop the rest, as hero_04 shows.
    EXPECT_EQ(logLinesWith("broken.png"), 1);
    EXPECT_NE(frame("hero_04.png"), nullptr);
    EXPECT_EQ(frame("hero_05.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsFramesHeldBySpritesOrOthers) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    // Two kinds of holder: a sprite showing hero_01 and a plain reference to hero_02. The other
    // frames have no holder besides the cache.
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("hero_01.png");
    eng::RefPtr<SpriteFrame> held = frame("hero_02.png");
    // A bare pointer, so it does not keep the frame alive itself; the sprite does.
    SpriteFrame* shown = frame("hero_01.png");

    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(frame("hero_01.png"), shown);
    EXPECT_EQ(frame("hero_02.png"), held.get());
    EXPECT_EQ(frame("hero_03.png"), nullptr);
    EXPECT_EQ(frame("hero_04.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AddingASheetAgainAfterAPurgeRegistersItsFramesAgain) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("hero_01.png");
    SpriteFrame* shown = frame("hero_01.png");
    cache().removeUnusedSpriteFrames();
    ASSERT_EQ(frame("hero_03.png"), nullptr);

    // The sheet was loaded before, but that must not make the cache skip it, or the purged frames
    // could not come back.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    EXPECT_NE(frame("hero_03.png"), nullptr);
    EXPECT_EQ(frame("hero_01.png"), shown); // the frame in use is kept, not replaced
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("hero_01.png")));

    // Unlike the purge, this forgets frames in use as well: hero_01 is gone from the cache while
    // the sprite still exists.
    cache().removeSpriteFrames();
    EXPECT_EQ(frame("hero_01.png"), nullptr);
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    EXPECT_NE(frame("hero_01.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemoveFramesFromFileTouchesOnlyThatSheet) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet_binary.plist")));
    cache().removeSpriteFramesFromFile(fixture("sheet.plist"));
    EXPECT_EQ(frame("hero_01.png"), nullptr);
    EXPECT_NE(frame("coin_01.png"), nullptr);
    // Removing a sheet's frames must also leave it loadable again.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(fixture("sheet.plist")));
    EXPECT_NE(frame("hero_01.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingOrMalformedSheetRegistersNothingInEitherMode) {
    for (bool placeholders : {true, false}) {
        SCOPED_TRACE(placeholders);
        eng::TextureCache::instance().setPlaceholderMode(placeholders);
        // Each mode starts with an empty log, otherwise the second pass would count the first
        // one's lines and find 2.
        eng::Log::clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(fixture("missing.plist")));
        EXPECT_FALSE(cache().addSpriteFramesWithFile(fixture("not_a_sheet.plist")));
        EXPECT_FALSE(cache().addSpriteFramesWithFile(fixture("sheet.png")));
        EXPECT_EQ(logLinesWith("missing.plist"), 1);
        EXPECT_EQ(logLinesWith("not_a_sheet.plist"), 1);
        // Even with placeholders on, a failed sheet must not leave behind a texture for the
        // picture it would have had.
        EXPECT_EQ(eng::TextureCache::instance().textureForKey(fixture("missing.png")), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, SheetWithoutItsTextureRegistersFramesOnlyInPlaceholderMode) {
    testing_support::TempDir dir;
    std::ifstream source(fixture("sheet.plist"), std::ios::binary);
    std::stringstream contents;
    contents << source.rdbuf();
    // The copy goes into an empty directory without its picture. It still names sheet.png, which
    // is now looked for there.
    ASSERT_TRUE(resource_tests::writeFile(dir.file("lonely.plist"), contents.str()));

    eng::TextureCache::instance().setPlaceholderMode(false);
    EXPECT_FALSE(cache().addSpriteFramesWithFile(dir.file("lonely.plist")));
    EXPECT_EQ(frame("hero_01.png"), nullptr);

    eng::TextureCache::instance().setPlaceholderMode(true);
    // The same sheet was refused a moment ago, so a failed load must not be remembered as done.
    EXPECT_TRUE(cache().addSpriteFramesWithFile(dir.file("lonely.plist")));
    ASSERT_NE(frame("hero_01.png"), nullptr);
    EXPECT_TRUE(frame("hero_01.png")->getTexture()->isPlaceholder());
    // The placeholder keeps the path where the picture was expected, taken from the name inside
    // the sheet and not from lonely.plist.
    EXPECT_EQ(frame("hero_01.png")->getTexture()->getPath(), dir.file("sheet.png"));
}

} // namespace
