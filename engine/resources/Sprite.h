#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "resources/SpriteFrame.h"
#include "resources/Texture2D.h"

#include <string>

namespace eng {

// A node showing a rectangle of a texture. It anchors at its centre; its content size is the
// shown frame's original (untrimmed) size. An empty sprite (create()) has no texture and no
// size, and serves as a container or as the canvas of an animation.
//
// A sprite holds the frame it was last given (setDisplayFrame, createWithSpriteFrame...), so
// the frame cache does not count that frame as unused; changing the texture or the texture
// rectangle afterwards lets it go. The initWith... functions run Sprite::init itself, not an
// override, so a subclass's init may call them.
class Sprite : public Node {
public:
    ENG_CREATE_FUNC(Sprite)
    // Null, with a log line from the texture cache, when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with a log line, when the frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Keeps the texture rectangle (the whole texture when the sprite had none).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // The one-argument form keeps the rotated flag and makes the content size the rectangle's.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // The trimmed picture's offset from the centre of the content (before flipping).
    const Vec2& getOffsetPosition() const { return offset_; }

    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown: the one given, or a new frame describing the current texture and rectangle.
    SpriteFrame* displayFrame();
    // True when the frame shows the same texture and rectangle as the sprite.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) override { flippedX_ = flipped; }
    void setFlippedY(bool flipped) override { flippedY_ = flipped; }
    bool isFlippedX() const override { return flippedX_; }
    bool isFlippedY() const override { return flippedY_; }

    std::string describe() const override { return "Sprite"; }

private:
    void show(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& size);

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace eng
