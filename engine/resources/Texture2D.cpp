/*
 * Stores an image's path and pixel size, refuses sizes that aren't positive, and can later take
 * the size afresh from the file's header.
 */
#include "resources/Texture2D.h"

#include "base/Create.h"
#include "resources/ImageHeader.h"

namespace eng {

Texture2D* Texture2D::create(const std::string& path, int pixelsWide, int pixelsHigh, bool placeholder) {
    return createAutoreleased<Texture2D>(path, pixelsWide, pixelsHigh, placeholder);
}

bool Texture2D::init(const std::string& path, int pixelsWide, int pixelsHigh, bool placeholder) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        return false;
    }
    path_ = path;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    placeholder_ = placeholder;
    return true;
}

bool Texture2D::reload() {
    const auto size = ImageHeader::readFileSize(path_);
    // Leaving before the first assignment is what keeps the old size and the placeholder flag when
    // the read fails.
    if (!size) {
        return false;
    }
    pixelsWide_ = size->width;
    pixelsHigh_ = size->height;
    placeholder_ = false;
    return true;
}

} // namespace eng
