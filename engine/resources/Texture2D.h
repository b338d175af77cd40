#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

#include <string>

namespace eng {

// An image known by its file and pixel size; nothing is decoded or uploaded on this layer.
// One point is one pixel, so the content size equals the pixel size. A placeholder stands
// in for an image that could not be read (see TextureCache's placeholder mode).
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, int pixelsWide, int pixelsHigh,
                             bool placeholder = false);
    bool init(const std::string& path, int pixelsWide, int pixelsHigh, bool placeholder);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const { return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)}; }
    // The full path the texture was loaded from (its key in the texture cache).
    const std::string& getPath() const { return path_; }
    bool isPlaceholder() const { return placeholder_; }

    // Reads the size again from the file (a placeholder whose file has appeared becomes a real
    // texture); false, with everything kept, when the file cannot be read.
    bool reload();

private:
    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool placeholder_ = false;
};

} // namespace eng
