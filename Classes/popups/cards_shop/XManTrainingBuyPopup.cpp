/*
 * Offers the X-Man named by the account's XManTrainingIdx for its level-1 fusion price in gems
 * less a fixed discount. initWithSize builds the frame and both buttons, and AddOffer then puts
 * the price on the buy button, disables it where the offer cannot be taken, and adds the plate and
 * picture. Response_BuyXManSail handles a purchase reply: it stores the new gems and X-Man data in
 * the account, refreshes what depends on them and closes the popup.
 */
#include "popups/cards_shop/XManTrainingBuyPopup.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/PopupCreate.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/XmanReplyStore.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>

namespace {

const eng::Size kSize(XManTrainingBuyPopup::kWidth, XManTrainingBuyPopup::kHeight);
const char kFrame[] = "UI1/Popup/exp_popup_02_kr.png";
constexpr GGButtonType kBuyButtonType = 1;
const eng::Vec2 kBuyPosition(330, 43);
constexpr int kPriceStyle = 33010219;
const eng::Size kPriceBox(150, 34);
const eng::Vec2 kPricePosition(100, 33);
const eng::Vec2 kGemIconPosition(45, 33);
constexpr float kGemIconScale = 0.6f;
const eng::Vec2 kPlatePosition(334, 148);
const eng::Vec2 kPicturePosition(98, 171);
constexpr float kPictureScale = 0.55f;
// The backing and the picture share one position, so their order matters: the backing at -2 stays
// beneath the picture at -1.
constexpr int kBackZOrder = -2;
constexpr int kPictureZOrder = -1;
constexpr int kPurchaseSound = 11;

// The plate of the usual fusion prices; any other price has the plain one.
int PlateOf(int needGem) {
    // Chosen by the full price, before the discount: a row of 40 gems gives plate 3,
    // exp_price_03.png.
    switch (needGem) {
    case 35:
        return 2;
    case 40:
        return 3;
    case 45:
        return 4;
    case 50:
        return 5;
    default:
        return 1;
    }
}

std::string Printed(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

XManTrainingBuyPopup* XManTrainingBuyPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<XManTrainingBuyPopup>(size);
}

bool XManTrainingBuyPopup::initWithSize(const eng::Size&) {
    // The size passed in is ignored; the popup is always built at kSize, which the positions above
    // are laid out for.
    if (!BasePopup::initWithSize(kSize, kFrame, kPopupBtn10, true)) {
        return false;
    }
    m_pCloseButton = AddCloseButton();
    m_pBuyButton = GGButtonItem::create(kBuyButtonType, 0, this, &XManTrainingBuyPopup::menuBuyCallback);
    if (m_pBuyButton) {
        m_pBuyButton->setPosition(kBuyPosition);
    }
    // Needs m_pBuyButton to be set already, since the price label and icon become its children and
    // it may be disabled here.
    AddOffer(GGGameData::sharedGameData()->m_AccountInfo.XManTrainingIdx);
    AddButtonMenu({m_pCloseButton, m_pBuyButton});
    return true;
}

void XManTrainingBuyPopup::AddOffer(int xmanIndex) {
    GGGameData* data = GGGameData::sharedGameData();
    if (const XManMixInfo* mix = data->GetXManMixInfo(xmanIndex, 1)) {
        const int price = mix->NeedGem - kDiscountGems;
        // A discount that eats up the whole price leaves the button without a number or gem icon.
        if (price > 0 && m_pBuyButton) {
            m_pPriceLabel = PopupParts::AddStyled(m_pBuyButton, kPriceStyle, Printed("%d", price), kPriceBox,
                                                  kPricePosition);
            PopupParts::AddFrame(m_pBuyButton, "common_icon_gem.png", kGemIconPosition, 0, kGemIconScale);
        }
        // Gems equal to the price are enough. The ownership check goes by base index, so the X-Man
        // counts whatever level it has reached.
        if (m_pBuyButton && (data->m_AccountInfo.Gem < price ||
                             data->IsAccountXMan(GGGameData::GetXmanBaseIndexByIndex(xmanIndex)))) {
            m_pBuyButton->setEnabled(false);
        }
        PopupParts::AddFrame(m_frame, Printed("exp_price_%02d.png", PlateOf(mix->NeedGem)), kPlatePosition);
    }
    PopupParts::AddFrame(m_frame, "exp_back.png", kPicturePosition, kBackZOrder);
    const std::string picture =
        Printed("UI1/Play/play_spawntab_%02d.png", GGGameData::GetXmanSlotNumByIndex(xmanIndex));
    if (eng::Sprite* xman = PopupParts::AddPicture(m_frame, picture, kPicturePosition, kPictureZOrder)) {
        xman->setScale(kPictureScale);
    }
}

// The purchase has no request in this system: the tap is only heard.
void XManTrainingBuyPopup::menuBuyCallback(eng::Ref*) {
    PopupParts::PlayClick();
}

void XManTrainingBuyPopup::SetButtonActive(bool active) {
    // The cast gives both list entries the same type, which the braced list needs for its element
    // type to be deduced.
    for (eng::MenuItem* button : {m_pCloseButton, static_cast<eng::MenuItem*>(m_pBuyButton)}) {
        if (button) {
            button->setEnabled(active);
        }
    }
}

void XManTrainingBuyPopup::Response_BuyXManSail(eng::HttpClient*, eng::HttpResponse* response) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kPurchaseSound, false);
    Json::Value json;
    // When the reply is not accepted, nothing is stored and the popup stays open.
    if (!PopupRequest::Receive(this, API_BUY_XMANSAIL, response, json, m_pCloseButton)) {
        return;
    }
    // The gems and the X-Man are written to the account before RefreshAssets runs, so the refresh
    // works from the new values.
    GGGameData::sharedGameData()->m_AccountInfo.SetGemFromReply(json);
    XmanReplyStore::StoreXman(json);
    if (m_pBuyButton) {
        m_pBuyButton->setEnabled(false);
    }
    XmanReplyStore::RefreshAssets();
    BasePopup::ClosePopup(this);
}
