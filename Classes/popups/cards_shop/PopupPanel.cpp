/*
 * Creates a nine-slice panel from a loaded sprite frame or, failing that, from a picture file, and
 * hangs it on a popup's frame.
 */
#include "popups/cards_shop/PopupPanel.h"

#include "app/GGCommonUtil.h"
#include "resources/NineSliceSprite.h"
#include "resources/SpriteFrameCache.h"

eng::NineSliceSprite* AddPopupPanel(eng::Node* frame, const std::string& name, const eng::Size& size,
                                    const eng::Vec2& position) {
    eng::NineSliceSprite* panel =
        eng::SpriteFrameCache::instance().spriteFrameByName(name)
            ? eng::NineSliceSprite::createWithSpriteFrameName(name)
            : eng::NineSliceSprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/" + name));
    // A null frame takes the same way out as a missing picture, with the same log line.
    if (!panel || !frame) {
        GGCommonUtil::LOG("Error : popup panel [%s] not found", name.c_str());
        return nullptr;
    }
    panel->setPreferredSize(size);
    panel->setPosition(position);
    frame->addChild(panel);
    return panel;
}
