// The extreme continue's gem shortage: the one place the result scene opens a shortage popup.

#include "scenes/ResultScene.h"

#include "popups/cards_shop/NotEnoughPopup.h"

void ResultScene::OpenGemShortage(int missing) {
    // The gem shortage; its button only closes it, as the scene's answer to tag 112 does nothing.
    NotEnoughPopup* popup = NotEnoughPopup::create(eng::Size(NotEnoughPopup::kWidth, NotEnoughPopup::kHeight),
                                                   kPopupBtn2, kNotEnoughGem, 0, missing);
    if (!popup) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetDelegate(this);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetEnableDimLayer(true);
    addChild(popup, kPopupZOrder);
    popup->SetEnableParentTouch(false);
}
