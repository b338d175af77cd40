/*
 * Opens the shortage popup and later the shop on a given host, at once or after a delay. The
 * scheduled callbacks receive only a time, so Open and OpenShop leave their arguments in members.
 * CreateNotEnoughPopup also records the shop tab, which the short form of OpenShop uses after the
 * popup's YES.
 */
#include "popups/cards_shop/ShortageRoad.h"

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"

namespace {

// Parent type 1 on a scene, 2 on a popup.
PopupParentType ParentTypeOf(eng::Node* host) {
    return dynamic_cast<BasePopup*>(host) ? POPUP_PARENT_POPUP : POPUP_PARENT_SCENE;
}

} // namespace

ShortageRoad* ShortageRoad::create(PopupDelegate* delegate) {
    auto* road = eng::createAutoreleased<ShortageRoad>();
    if (road) {
        road->m_delegate = delegate;
    }
    return road;
}

void ShortageRoad::Open(eng::Node* host, _kPopupNotEnoughType kind, int index, int missing, float delay) {
    // A kind other than kNotEnoughNone marks a popup that is still waiting for its delay; the tag
    // finds one already on the host.
    if (!host || m_kind != kNotEnoughNone || host->getChildByTag(kTagNotEnoughPopup)) {
        return;
    }
    // A plain pointer kept across the delay, so the host has to live until the callback has run.
    m_host = host;
    m_kind = kind;
    m_index = index;
    m_missing = missing;
    if (delay > 0) {
        scheduleOnce(&ShortageRoad::CreateNotEnoughPopup, delay);
    } else {
        CreateNotEnoughPopup(0);
    }
}

void ShortageRoad::CreateNotEnoughPopup(float) {
    eng::Node* host = m_host;
    const _kPopupNotEnoughType kind = m_kind;
    // Cleared before the popup is created, so that a failed creation does not block later calls of
    // Open.
    m_kind = kNotEnoughNone;
    NotEnoughPopup* popup = NotEnoughPopup::create(eng::Size(NotEnoughPopup::kWidth, NotEnoughPopup::kHeight),
                                                   kPopupBtn2, kind, m_index, m_missing);
    if (!popup || !host) {
        return;
    }
    m_shopTab = NotEnoughPopup::ShopTab(kind);
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetDelegate(m_delegate);
    popup->SetParentType(host, ParentTypeOf(host));
    host->addChild(popup, kPopupZOrder);
    popup->SetEnableParentTouch(false);
    popup->SetEnableDimLayer(true);
}

void ShortageRoad::OpenShop(eng::Node* host, PopupDelegate* shopDelegate) {
    OpenShop(host, m_shopTab, kShopDelay, shopDelegate);
}

void ShortageRoad::OpenShop(eng::Node* host, kTreasureType tab, float delay, PopupDelegate* shopDelegate) {
    m_host = host;
    m_shopTab = tab;
    m_shopDelegate = shopDelegate;
    if (delay > 0) {
        // A second call before the delay ends replaces the host, tab and delegate that the
        // callback will use.
        scheduleOnce(&ShortageRoad::CreateTreasurePopup, delay);
    } else {
        CreateTreasurePopup(0);
    }
}

void ShortageRoad::CreateTreasurePopup(float) {
    if (!m_host) {
        return;
    }
    if (TreasurePopup* shop = TreasurePopup::create(m_shopTab)) {
        shop->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
        shop->SetDelegate(m_shopDelegate);
        shop->SetParentType(m_host, ParentTypeOf(m_host));
        m_host->addChild(shop, kPopupZOrder);
    }
}
