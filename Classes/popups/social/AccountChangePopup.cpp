#include "popups/social/AccountChangePopup.h"

namespace {
const eng::Size kSize(405, 234);
}

AccountChangePopup* AccountChangePopup::create() {
    return eng::createAutoreleased<AccountChangePopup>();
}

bool AccountChangePopup::init() {
    return initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true);
}
