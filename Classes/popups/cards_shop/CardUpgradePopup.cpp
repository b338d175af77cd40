#include "popups/cards_shop/CardUpgradePopup.h"

#include "data/GGGameData.h"

namespace {
const eng::Size kSize(405, 234);
}

CardUpgradePopup* CardUpgradePopup::create(int selected) {
    return eng::createAutoreleased<CardUpgradePopup>(selected);
}

bool CardUpgradePopup::init(int) {
    if (!initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagCardUpgradePopup);
    return true;
}

void CardUpgradePopup::ClosePopup(eng::Ref* sender) {
    // Only a close that goes through clears the badge.
    if (sender && !IsBusy()) {
        GGGameData::sharedGameData()->m_AccountInfo.TopBarCardBadge = 0;
    }
    BasePopup::ClosePopup(sender);
}
