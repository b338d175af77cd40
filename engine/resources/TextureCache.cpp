/*
 * Maps image paths to shared textures, reading only image headers. Both the direct and the
 * asynchronous route resolve the path to a key, look it up with cached, and on a miss pass the
 * header's size, or nothing, to addLoaded, which alone inserts into the map. The asynchronous
 * route reads on the worker but touches the map only in the task posted to the completion queue,
 * so the map needs no lock.
 */
#include "resources/TextureCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "resources/CreateHelpers.h"

namespace eng {
namespace {

std::string keyFor(const std::string& path) {
    return FileUtils::getInstance().fullPathForFilename(path);
}

} // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (Texture2D* texture = cached(key)) {
        return texture;
    }
    return addLoaded(key, ImageHeader::readFileSize(key));
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
    const std::string key = keyFor(path);
    worker_.load(key, [this, key, completion = std::move(completion)](std::optional<PixelSize> size) {
        completions_.post([this, key, size, completion] {
            // Looked up only now, since the same image may have been added while the worker was
            // reading. Without this check a second texture would replace the one already handed
            // out for that key.
            Texture2D* texture = cached(key);
            if (!texture) {
                texture = addLoaded(key, size);
            }
            if (completion) {
                completion(texture);
            }
        });
    });
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    return cached(keyFor(path));
}

Texture2D* TextureCache::cached(const std::string& key) const {
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

Texture2D* TextureCache::addLoaded(const std::string& key, const std::optional<PixelSize>& size) {
    RefPtr<Texture2D> texture;
    if (size) {
        texture = createHeld<Texture2D>(key, size->width, size->height, false);
    } else if (placeholderMode_) {
        Log::printf("TextureCache: cannot read image %s; using a %dx%d placeholder", key.c_str(),
                    placeholderSize_.width, placeholderSize_.height);
        texture = createHeld<Texture2D>(key, placeholderSize_.width, placeholderSize_.height, true);
    } else {
        Log::printf("TextureCache: cannot read image %s", key.c_str());
    }
    if (texture) {
        // The map's reference keeps the texture alive after the local one goes, so the raw pointer
        // returned below is borrowed from the cache.
        textures_[key] = texture;
    }
    return texture.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference. Taking the iterator that erase returns keeps
        // the loop valid after a removal.
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        // A placeholder whose file still can't be read stays silent here, because addLoaded logged
        // that image when it made the placeholder.
        if (!texture->reload() && !texture->isPlaceholder()) {
            Log::printf("TextureCache: cannot reload image %s; keeping its last size", key.c_str());
        }
    }
}

void TextureCache::setPlaceholderSize(int pixelsWide, int pixelsHigh) {
    // Texture2D::init refuses such sizes, so letting one through would break the creation of later
    // placeholders. The previous size stays in force.
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        Log::printf("TextureCache: placeholder size %dx%d ignored", pixelsWide, pixelsHigh);
        return;
    }
    placeholderSize_ = {pixelsWide, pixelsHigh};
}

void TextureCache::waitForAsyncLoads() {
    worker_.waitUntilIdle();
}

} // namespace eng
