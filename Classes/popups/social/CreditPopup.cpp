#include "popups/social/CreditPopup.h"

#include "app/GGMenu.h"
#include "app/PopupCreate.h"
#include "input/MenuItem.h"
#include "resources/NineSliceSprite.h"

namespace {

constexpr int kMenuZOrder = 62;

} // namespace

CreditPopup* CreditPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<CreditPopup>(size);
}

bool CreditPopup::initWithSize(const eng::Size& size) {
    // The base finds the picture, a patched copy first, and stretches it to the size.
    if (!BasePopup::initWithSize(size, "UI1/Popup/credit.png", kPopupBtn10, true)) {
        return false;
    }
    // The whole picture is the close button.
    eng::MenuItem* wholePicture = eng::MenuItem::create(this, &BasePopup::ClosePopup);
    wholePicture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    wholePicture->setContentSize(size);
    wholePicture->setPosition(size.width / 2, size.height / 2);
    m_menu = GGMenu::createWithItem(wholePicture);
    if (!m_menu) {
        return false;
    }
    m_menu->setPosition(0, 0);
    m_frame->addChild(m_menu, kMenuZOrder);
    return true;
}

void CreditPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}
