/*
 * Builds a stretchable node around one sprite frame and works out which part of it stretches. An
 * image file is first wrapped in a frame covering its whole texture, and a name is looked up in
 * the frame cache; both then join createWithSpriteFrame().
 */
#include "resources/NineSliceSprite.h"

#include "base/Log.h"
#include "resources/CreateHelpers.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace eng {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)),
                                 capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<NineSliceSprite>(
        [&](NineSliceSprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        Log::printf("NineSliceSprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool NineSliceSprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // The qualified call bypasses any subclass override of init(). A null frame fails before the
    // node is set up.
    if (!frame || !NineSliceSprite::init()) {
        return false;
    }
    frame_ = frame;
    capInsets_ = capInsets;
    setContentSize(frame->getOriginalSize());
    return true;
}

Rect NineSliceSprite::getCenterRect() const {
    // Only the size decides, so insets with a position but no size still give the middle third: a
    // 30 x 60 frame yields {10, 20, 10, 20}.
    if (capInsets_.size != Size()) {
        return capInsets_;
    }
    const Size size = getOriginalSize();
    return {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
}

} // namespace eng
