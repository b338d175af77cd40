/*
 * Probes the sprite-frame cache before choosing how to create the panel, so `file` counts only
 * when no frame has the picture's name.
 */
#include "app/PopupPanel.h"

#include "app/GGCommonUtil.h"
#include "resources/NineSliceSprite.h"
#include "resources/SpriteFrameCache.h"

eng::NineSliceSprite* CreatePopupPanel(const char* picture, const eng::Size& size, const eng::Vec2& position,
                                       const char* file) {
    eng::NineSliceSprite* panel = nullptr;
    if (eng::SpriteFrameCache::instance().spriteFrameByName(picture)) {
        panel = eng::NineSliceSprite::createWithSpriteFrameName(picture);
    } else {
        panel = eng::NineSliceSprite::create(GGCommonUtil::FilePath_Smart(file ? file : picture));
    }
    // Replacing a null panel here lets the size and position calls below run on either path.
    if (!panel) {
        GGCommonUtil::LOG("Error : popup panel [%s] not found", picture);
        panel = eng::NineSliceSprite::create();
    }
    panel->setPreferredSize(size);
    panel->setPosition(position);
    return panel;
}
