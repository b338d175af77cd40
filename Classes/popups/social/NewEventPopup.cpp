#include "popups/social/NewEventPopup.h"

namespace {
const eng::Size kSize(405, 234);
}

NewEventPopup* NewEventPopup::create(int type) {
    return eng::createAutoreleased<NewEventPopup>(type);
}

bool NewEventPopup::init(int type) {
    if (!initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    m_nType = type;
    return true;
}
