#include "popups/social/BuddyPopup.h"

BuddyPopup* BuddyPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<BuddyPopup>(size);
}

bool BuddyPopup::init(const eng::Size& size) {
    if (!initWithSize(size, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagBuddyPopup);
    return true;
}
