#pragma once

#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "resources/ImageHeader.h"
#include "resources/ImageLoadThread.h"
#include "resources/Texture2D.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

// Textures by the full path of their image (names go through FileUtils::fullPathForFilename).
//
// A missing or unreadable image gives null and a log line. In placeholder mode (for running
// the game without its art) it gives instead a placeholder texture of the placeholder size
// (64 x 64 unless set), cached under the image's path so that the one log line is written
// once per image.
//
// addImageAsync reads the header on a worker thread and calls the completion on the main
// thread, during a frame step (one completion per frame, in the order the loads finish, which
// is the order they were asked for). The completion always comes through the frame step, also
// for an image already cached, and it gets null when the image cannot be loaded outside
// placeholder mode. The texture passed to it is held by the cache while the completion runs.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D* texture)>;

    static TextureCache& instance();

    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, Completion completion);
    Texture2D* textureForKey(const std::string& path) const;

    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    // Drops every texture; those still held elsewhere live on outside the cache.
    void removeAllTextures();
    // Re-reads every cached texture from its file, as after the graphics context is re-created.
    void reloadAllTextures();

    void setPlaceholderMode(bool on) { placeholderMode_ = on; }
    bool isPlaceholderMode() const { return placeholderMode_; }
    void setPlaceholderSize(int pixelsWide, int pixelsHigh);
    PixelSize getPlaceholderSize() const { return placeholderSize_; }

    // Blocks until the worker has read every image asked for so far; their completions still
    // arrive one per frame step. Makes runs that load asynchronously repeatable.
    void waitForAsyncLoads();

private:
    TextureCache() = default;
    Texture2D* cached(const std::string& key) const;
    Texture2D* addLoaded(const std::string& key, const std::optional<PixelSize>& size);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    bool placeholderMode_ = false;
    PixelSize placeholderSize_{64, 64};
    // Declared before the worker so the worker, which posts into it, stops first.
    MainThreadQueue completions_;
    ImageLoadThread worker_;
};

} // namespace eng
