#include "scenes/RewardPopup.h"

#include "app/GGMenu.h"
#include "app/GGSoundManager.h"

namespace {
constexpr int kOKCaption = 33010306;
}

RewardPopup* RewardPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<RewardPopup>(size);
}

bool RewardPopup::init(const eng::Size& size) {
    if (!initWithSize(size, "popup_small_01.png", kPopupBtn0, false)) {
        return false;
    }
    eng::MenuItem* ok =
        CreateMenuItem(kOKCaption, static_cast<void (BasePopup::*)(eng::Ref*)>(&RewardPopup::menuOKCallback));
    if (ok) {
        ok->setPosition(size.width * 0.5f, 47);
        AddButtonMenu({ok});
    }
    return true;
}

void RewardPopup::menuOKCallback(eng::Ref*) {
    if (GGMenu* menu = GetButtonMenu()) {
        menu->setEnabled(false);
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    stopAllActions();
    if (m_pOKTarget && m_pOKHandler) {
        (m_pOKTarget->*m_pOKHandler)(this);
    }
}
