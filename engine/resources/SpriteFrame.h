#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "resources/Texture2D.h"

namespace eng {

// A picture within a texture. The rectangle is in the texture's pixels and has the size the
// picture is shown at; a rotated frame is stored turned by 90 degrees in the texture, so it
// covers the rectangle's height by its width there. The offset moves the trimmed picture from
// the centre of its original (untrimmed) size. A frame without a texture is the empty picture
// of an empty sprite.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace eng
