#include "popups/cards_shop/TreasurePopup.h"

namespace {
const eng::Size kSize(405, 234);
}

TreasurePopup* TreasurePopup::create(kTreasureType tab) {
    return eng::createAutoreleased<TreasurePopup>(tab);
}

bool TreasurePopup::init(kTreasureType tab) {
    if (!initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagTreasurePopup);
    m_tab = tab;
    return true;
}
