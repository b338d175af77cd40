#pragma once

#include "base/RefPtr.h"
#include "resources/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// Sprite frames by name, filled from sprite sheets (see SpriteSheetParser).
//
// A sheet's texture is the one its metadata names, next to the sheet, or else the sheet's own
// path with ".png" for ".plist"; it comes from the texture cache (so placeholder mode applies
// to it). A frame name already registered keeps its frame: adding a sheet never replaces the
// frame a sprite shows. A sheet counts as loaded only while all of its frames are registered,
// so adding a sheet again after some of its frames were removed registers them again.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // False, with a log line and nothing registered, when the sheet or its texture cannot be
    // read; a missing sheet registers nothing in placeholder mode as well.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Null when there is no frame of that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    // Removes the frames the sheet listed.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes the frames that nothing but the cache holds (sprites and animations hold theirs).
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    void forgetSheetsMissingFrames();

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Each loaded sheet (by full path) with the frame names it lists.
    std::map<std::string, std::vector<std::string>> sheets_;
};

} // namespace eng
