#pragma once

#include "base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Reads a sprite sheet: a property list (XML or binary) whose "frames" dictionary maps frame
// names to their place in the texture. Each entry is read in whichever of the usual layouts
// it uses:
//  - "frame" / "offset" / "rotated" / "sourceSize", geometry as text such as "{{x,y},{w,h}}";
//  - "textureRect" / "spriteOffset" / "textureRotated" / "spriteSourceSize", likewise;
//  - numbers "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight".
// Only the rectangle is required; a missing offset is (0, 0), a missing rotation false and a
// missing original size the rectangle's size. "metadata" / "textureFileName" names the texture.
class SpriteSheetParser {
public:
    struct Frame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };
    struct Sheet {
        std::string textureFileName; // empty when the sheet does not name one
        std::vector<Frame> frames;
    };

    // Null, with a log line naming `source`, when the bytes are not a property list with a
    // "frames" dictionary. An entry that cannot be read is logged and left out.
    static std::optional<Sheet> parse(const std::string& bytes, const std::string& source);
};

} // namespace eng
