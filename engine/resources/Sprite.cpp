/*
 * Points a node at a rectangle of a texture, taken from a file, a texture, a frame or a frame
 * name. The create functions pair with init functions, and the shown state is written together by
 * show(), which also sets the content size. frame_ is kept beside that state and must be dropped
 * when the texture or rectangle changes, or displayFrame() would return an outdated frame.
 */
#include "resources/Sprite.h"

#include "base/Log.h"
#include "resources/CreateHelpers.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace eng {
namespace {

Rect wholeTexture(const Texture2D* texture) {
    const Size size = texture->getContentSize();
    return {0, 0, size.width, size.height};
}

} // namespace

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !Sprite::init()) {
        return false;
    }
    // A plain texture rectangle counts as an untrimmed, unrotated picture, so it has no offset and
    // the content size equals the rectangle's.
    show(texture, rect, false, {}, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Sprite::init()) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        Log::printf("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_.get()) {
        return;
    }
    // Noted before anything changes: a sprite that already has a rectangle keeps it and its
    // content size, while an empty one takes the whole new texture.
    const bool hadRect = rect_.size != Size();
    frame_.reset();
    // Must come before setTextureRect(), which shows whatever texture_ holds.
    texture_ = texture;
    if (!hadRect && texture) {
        setTextureRect(wholeTexture(texture));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, rotated_, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The held frame no longer describes the sprite. The offset stays as it was, since the caller
    // gives none.
    frame_.reset();
    show(texture_.get(), rect, rotated, offset_, untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        Log::write("Sprite::setDisplayFrame: null frame ignored");
        return;
    }
    frame_ = frame;
    show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
         frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() {
    if (frame_) {
        return frame_.get();
    }
    // Built from the current state on each call and not stored in frame_, so two calls without a
    // held frame return different objects.
    return SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Frames are compared by content, not by pointer; rotation, offset and original size play no
    // part.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::show(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& size) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    setContentSize(size);
}

} // namespace eng
