#include "popups/social/EventListPopup.h"

EventListPopup* EventListPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<EventListPopup>(size);
}

bool EventListPopup::init(const eng::Size& size) {
    if (!initWithSize(size, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagEventListPopup);
    return true;
}
