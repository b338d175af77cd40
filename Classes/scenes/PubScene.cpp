#include "scenes/PubScene.h"

#include "app/GGMenu.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/XManTrainingPopup.h"

PubScene::PubScene() {
    SceneKind = 1;
}

eng::Scene* PubScene::scene() {
    return MakeScene<PubScene>(kSceneLayerPub);
}

bool PubScene::init() {
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    // Right after a training battle the offer comes back until the player closes it.
    if (GGGameData::sharedGameData()->m_AccountInfo.XManTrainingResult != 0 && !IsTutorialRunning()) {
        if (XManTrainingPopup* popup = XManTrainingPopup::create(eng::Size())) {
            popup->setPosition(kPopupCenterX, kPopupCenterY);
            popup->SetParentType(this, POPUP_PARENT_SCENE);
            addChild(popup, kPopupZOrder);
            SetTouchEnable(false);
        }
    }
    return true;
}

void PubScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}
