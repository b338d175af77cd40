#pragma once

#include <istream>
#include <optional>
#include <string>

namespace eng {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size of a PNG (from its IHDR chunk) or a baseline/progressive JPEG (from its
// first start-of-frame segment), read from the header alone: nothing is decoded, so any
// thread may call it.
class ImageHeader {
public:
    static std::optional<PixelSize> readSize(std::istream& in);
    static std::optional<PixelSize> readFileSize(const std::string& path);
};

} // namespace eng
