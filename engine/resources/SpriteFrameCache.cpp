/*
 * Registers the frames of sprite sheets under their names and hands them out by name. Loading
 * resolves the path, parses the sheet, loads its texture and then fills two maps: frames by name,
 * and the names listed by each loaded sheet. Removals must keep the maps in step, because a path
 * still in sheets_ is never loaded again.
 */
#include "resources/SpriteFrameCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "resources/CreateHelpers.h"
#include "resources/SpriteSheetParser.h"
#include "resources/TextureCache.h"

namespace eng {
namespace {

// Without a named texture, the sheet's extension becomes .png: ui/menu.plist gives ui/menu.png. A
// dot before the last slash belongs to a folder, so a.b/menu gives a.b/menu.png. A relative name
// is taken from the sheet's folder, an absolute one as it stands.
std::string texturePathFor(const std::string& sheetPath, const std::string& named) {
    if (named.empty()) {
        const auto dot = sheetPath.find_last_of('.');
        const auto slash = sheetPath.find_last_of('/');
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        return (hasExtension ? sheetPath.substr(0, dot) : sheetPath) + ".png";
    }
    if (named[0] == '/') {
        return named;
    }
    const auto slash = sheetPath.find_last_of('/');
    return slash == std::string::npos ? named : sheetPath.substr(0, slash + 1) + named;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plist);
    if (sheets_.count(path)) {
        return true;
    }
    std::string bytes;
    if (!files.getFileData(path, bytes)) {
        Log::printf("SpriteFrameCache: cannot read sheet %s", path.c_str());
        return false;
    }
    const auto sheet = SpriteSheetParser::parse(bytes, path);
    if (!sheet) {
        return false;
    }
    Texture2D* texture = TextureCache::instance().addImage(texturePathFor(path, sheet->textureFileName));
    if (!texture) {
        Log::printf("SpriteFrameCache: sheet %s has no texture; no frames registered", path.c_str());
        return false;
    }
    // The sheet is recorded only once its texture has loaded, so a failed load can be tried again.
    std::vector<std::string>& names = sheets_[path];
    for (const SpriteSheetParser::Frame& entry : sheet->frames) {
        names.push_back(entry.name);
        // The first frame registered under a name wins, yet this sheet still lists the name and so
        // depends on it.
        if (!frames_.count(entry.name)) {
            frames_[entry.name] =
                createHeld<SpriteFrame>(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
        }
    }
    return true;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(FileUtils::getInstance().fullPathForFilename(plist));
    if (sheet == sheets_.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        frames_.erase(name);
    }
    sheets_.erase(sheet);
    forgetSheetsMissingFrames(); // sheets sharing a frame name lost it too
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache's own reference is the only one left.
        it = it->second->referenceCount() == 1 ? frames_.erase(it) : std::next(it);
    }
    forgetSheetsMissingFrames();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

// Forgets each sheet with at least one listed frame gone, so that adding it again reads the file
// and fills the gaps. Its surviving frames stay registered.
void SpriteFrameCache::forgetSheetsMissingFrames() {
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        bool complete = true;
        for (const std::string& name : sheet->second) {
            complete = complete && frames_.count(name) > 0;
        }
        sheet = complete ? std::next(sheet) : sheets_.erase(sheet);
    }
}

} // namespace eng
