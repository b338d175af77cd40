/*
 * Loads small image files through the shared TextureCache and checks what comes back, what stays
 * cached and what is logged. Loading takes two paths: addImage answers at once, while
 * addImageAsync queues work whose callback runs later, inside a frame step. The tests therefore
 * call waitForAsyncLoads first and frames afterwards. The cache is a singleton, so its settings
 * outlive a test, and a test that depends on placeholder mode being off turns it off before
 * loading.
 */
#include "resources/TextureCache.h"
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "TempDir.h"

#include <thread>
#include <vector>

namespace {

using eng::Texture2D;
using eng::TextureCache;
using resource_tests::fixture;
using resource_tests::logLinesWith;

class TextureCacheTest : public testing_support::EngineTest {
protected:
    // The placeholder size belongs to the singleton, so the 40 by 30 set by one test would
    // otherwise reach the next one.
    void TearDown() override {
        cache().setPlaceholderSize(64, 64);
        EngineTest::TearDown();
    }
    TextureCache& cache() { return TextureCache::instance(); }
};

TEST_F(TextureCacheTest, AddImageReadsThePixelSizeOnceAndCachesByPath) {
    Texture2D* texture = cache().addImage(fixture("sheet.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 128);
    EXPECT_EQ(texture->getPixelsHigh(), 64);
    EXPECT_EQ(texture->getContentSize(), eng::Size(128, 64));
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(cache().addImage(fixture("sheet.png")), texture);
    EXPECT_EQ(cache().textureForKey(fixture("sheet.png")), texture);
    // Asking for a path that was not loaded answers null and does not load it.
    EXPECT_EQ(cache().textureForKey(fixture("sheet_binary.png")), nullptr);
}

TEST_F(TextureCacheTest, MissingImageIsNullAndLoggedWithoutPlaceholderMode) {
    cache().setPlaceholderMode(false);
    EXPECT_EQ(cache().addImage(fixture("missing.png")), nullptr);
    EXPECT_EQ(logLinesWith("missing.png"), 1);
    EXPECT_EQ(cache().textureForKey(fixture("missing.png")), nullptr);
    // A file that is not an image fails the same way.
    EXPECT_EQ(cache().addImage(fixture("sheet.plist")), nullptr);
}

TEST_F(TextureCacheTest, MissingImageBecomesOnePlaceholderWithOneLogLine) {
    cache().setPlaceholderSize(40, 30);
    Texture2D* texture = cache().addImage(fixture("missing.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPixelsWide(), 40);
    EXPECT_EQ(texture->getPixelsHigh(), 30);
    // The placeholder is cached under the missing path like a real texture, so the second request
    // finds it and adds no second log line.
    EXPECT_EQ(cache().addImage(fixture("missing.png")), texture);
    EXPECT_EQ(logLinesWith("missing.png"), 1);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsHeldTexturesAndRemoveAllDropsEvery) {
    eng::RefPtr<Texture2D> held = cache().addImage(fixture("sheet.png"));
    // The returned pointer is dropped, which leaves the cache as the sole holder; that is what
    // makes this texture unused while the first one is kept by the RefPtr.
    cache().addImage(fixture("sheet_binary.png"));
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey(fixture("sheet.png")), held.get());
    EXPECT_EQ(cache().textureForKey(fixture("sheet_binary.png")), nullptr);

    cache().removeAllTextures();
    EXPECT_EQ(cache().textureForKey(fixture("sheet.png")), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 128); // still usable by whoever holds it
    // Comparing addresses is sound because held keeps the old texture alive, so a new one cannot
    // be given the same address.
    EXPECT_NE(cache().addImage(fixture("sheet.png")), held.get());
}

TEST_F(TextureCacheTest, ReloadAllRereadsFilesAndKeepsTheSizeOfVanishedOnes) {
    testing_support::TempDir dir;
    ASSERT_TRUE(resource_tests::writeFile(dir.file("a.png"), resource_tests::pngHeader(10, 20)));
    ASSERT_TRUE(resource_tests::writeFile(dir.file("b.png"), resource_tests::pngHeader(30, 40)));
    cache().setPlaceholderMode(false);
    Texture2D* a = cache().addImage(dir.file("a.png"));
    Texture2D* b = cache().addImage(dir.file("b.png"));
    ASSERT_TRUE(a && b);

    ASSERT_TRUE(resource_tests::writeFile(dir.file("a.png"), resource_tests::pngHeader(11, 21)));
    ASSERT_EQ(std::remove(dir.file("b.png").c_str()), 0);
    cache().reloadAllTextures();
    // The raw pointers from before the reload are read again: reloading updates the existing
    // objects, so a goes from 10x20 to 11x21 in place, and b keeps 30x40 although its file is
    // gone.
    EXPECT_EQ(a->getContentSize(), eng::Size(11, 21));
    EXPECT_EQ(b->getContentSize(), eng::Size(30, 40));
    EXPECT_EQ(logLinesWith("cannot reload image"), 1);
}

TEST_F(TextureCacheTest, AsyncCompletionsArriveOnTheMainThreadInsideFrameStepsOnePerFrame) {
    cache().setPlaceholderMode(false);
    struct Delivery {
        std::string name;
        Texture2D* texture;
        std::thread::id thread;
        unsigned long frame;
    };
    std::vector<Delivery> deliveries;
    auto record = [&](const std::string& name) {
        // The name is captured by copy because the callback outlives this call of record;
        // deliveries is captured by reference and has to live until the last frame step has run.
        return [&, name](Texture2D* texture) {
            deliveries.push_back({name, texture, std::this_thread::get_id(), director().getFrameCount()});
        };
    };
    cache().addImage(fixture("sheet_binary.png")); // already cached: still delivered through a frame
    cache().addImageAsync(fixture("sheet.png"), record("sheet"));
    cache().addImageAsync(fixture("missing.png"), record("missing"));
    cache().addImageAsync(fixture("sheet_binary.png"), record("binary"));
    cache().waitForAsyncLoads();
    // Waiting finishes the loads but runs no callback. Those are left to the frame steps below.
    EXPECT_TRUE(deliveries.empty());

    frames(1);
    ASSERT_EQ(deliveries.size(), 1u);
    frames(2);
    ASSERT_EQ(deliveries.size(), 3u);
    // A further frame adds nothing, so no completion is delivered twice.
    frames(1);
    EXPECT_EQ(deliveries.size(), 3u);

    const char* order[] = {"sheet", "missing", "binary"};
    for (std::size_t i = 0; i < deliveries.size(); ++i) {
        EXPECT_EQ(deliveries[i].name, order[i]);
        EXPECT_EQ(deliveries[i].thread, std::this_thread::get_id());
        // Deliveries fall on consecutive frames: if the first came in frame 7, the others carry 8
        // and 9. The order is that of the requests, even though the last image was cached before
        // any of them.
        EXPECT_EQ(deliveries[i].frame, deliveries[0].frame + i);
    }
    ASSERT_NE(deliveries[0].texture, nullptr);
    EXPECT_EQ(deliveries[0].texture->getPixelsWide(), 128);
    EXPECT_EQ(cache().textureForKey(fixture("sheet.png")), deliveries[0].texture);
    EXPECT_EQ(deliveries[1].texture, nullptr);
    EXPECT_EQ(deliveries[2].texture, cache().textureForKey(fixture("sheet_binary.png")));
}

TEST_F(TextureCacheTest, AsyncLoadOfAMissingImageInPlaceholderModeDeliversThePlaceholder) {
    Texture2D* delivered = nullptr;
    cache().addImageAsync(fixture("missing.png"), [&](Texture2D* texture) { delivered = texture; });
    cache().waitForAsyncLoads();
    frames(1);
    ASSERT_NE(delivered, nullptr);
    EXPECT_TRUE(delivered->isPlaceholder());
    // A later synchronous request gets the placeholder made by the background load, so both paths
    // share one cache entry and one log line.
    EXPECT_EQ(cache().addImage(fixture("missing.png")), delivered);
    EXPECT_EQ(logLinesWith("missing.png"), 1);
}

} // namespace
