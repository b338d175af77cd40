/*
 * Turns a file, a frame or a frame name into a node whose middle can be stretched. The three
 * routes meet in initWithSpriteFrame(), which stores the frame and insets and starts the node at
 * the frame's original size.
 */
#include "resources/Scale9Sprite.h"

#include "base/Log.h"
#include "resources/CreateHelpers.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)),
                                 capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        Log::printf("Scale9Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Calling this class's own init() by name keeps a subclass override from running halfway
    // through its own setup.
    if (!frame || !Scale9Sprite::init()) {
        return false;
    }
    frame_ = frame;
    capInsets_ = capInsets;
    setContentSize(frame->getOriginalSize());
    return true;
}

Rect Scale9Sprite::getCenterRect() const {
    // Insets without a size are replaced by thirds of the original size: 90 x 30 gives {30, 10,
    // 30, 10}. Without a frame the original size is zero, and so is the result.
    if (capInsets_.size != Size()) {
        return capInsets_;
    }
    const Size size = getOriginalSize();
    return {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
}

} // namespace eng
