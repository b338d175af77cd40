// The notice and sale faces: the one-day notice, the event package and the gem sale with their store
// purchases and do-not-show items, the bare notice and the shop banner.
#include "popups/social/NewEventPopup.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

namespace {

constexpr int kTolvaneCodeEvent = 6;
// The advertisement kind of the package sale's do-not-show.
constexpr int kDismissAdvertKind = 3;

struct FaceText {
    int stringId;
    eng::Size box;
    eng::Vec2 at;
};

const FaceText kOneDayNotice[] = {
    {34010128, {142, 25}, {118, 325}}, {34010129, {142, 25}, {118, 299}}, {34010130, {142, 45}, {118, 253}}};
const FaceText kOneDayNoticeCaption{33010234, {293, 44}, {175, 39}};
const FaceText kOneDayReward[] = {
    {34010151, {142, 25}, {118, 325}}, {34010152, {142, 25}, {118, 299}}, {34010153, {142, 45}, {118, 253}}};
const FaceText kOneDayRewardCaption{33010242, {293, 30}, {175, 39}};
constexpr float kOneDayCaptionFontSize = 14;

const FaceText kPackageTexts[] = {{34010131, {183, 44}, {273, 363}}, {34010132, {110, 30}, {165, 150}},
                                  {34010133, {110, 30}, {271, 150}}, {34010134, {110, 30}, {387, 150}},
                                  {34010135, {150, 30}, {544, 167}}, {34010136, {150, 40}, {544, 125}}};
const eng::Vec2 kPackagePointLine(544, 169);

const FaceText kDismissCaption{33010253, {350, 30}, {237, 34}};
const eng::Size kDismissArea(64, 64);
const eng::Vec2 kDismissAreaPosition(34, 34);
constexpr int kBuyCaption = 33010285;
const eng::Vec2 kBuyButtonPosition(547, 47);

const eng::Size kBannerCloseArea(43, 43);
const eng::Vec2 kBannerClosePosition(648, 429);
constexpr float kBannerMargin = 50;

eng::LabelTTF* AddText(eng::Node* frame, const FaceText& text, float fontSize = 0) {
    return PopupParts::AddString(frame, text.stringId, text.box, text.at, 0, fontSize);
}

void AddLeftAligned(eng::Node* frame, const FaceText& text, float fontSize = 0) {
    if (eng::LabelTTF* label = AddText(frame, text, fontSize)) {
        label->setHorizontalAlignment(eng::TextHAlignment::Left);
    }
}

} // namespace

bool NewEventPopup::CreateEvent00UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace({"Event/popup_event_1day.png"}, true, items)) {
        return false;
    }
    // The notice comes first: with both flags set, both of the lobby's one-day popups show it.
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    if (account.bShowOneDay) {
        for (const FaceText& text : kOneDayNotice) {
            AddText(m_frame, text);
        }
        AddLeftAligned(m_frame, kOneDayNoticeCaption, kOneDayCaptionFontSize);
    } else if (account.bShowOneDayReward) {
        for (const FaceText& text : kOneDayReward) {
            AddText(m_frame, text);
        }
        AddLeftAligned(m_frame, kOneDayRewardCaption, kOneDayCaptionFontSize);
        account.bShowOneDayReward = 0;
    }
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent01UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace({"Event/popup_event_01.png"}, true, items)) {
        return false;
    }
    for (const FaceText& text : kPackageTexts) {
        AddText(m_frame, text);
    }
    PopupParts::AddFrame(m_frame, "event_point_line.png", kPackagePointLine);
    AddSaleControls(items, &NewEventPopup::menuEvent01BuyCallback, &NewEventPopup::menuEvent01ChcekCallback);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent02UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(2), true, items)) {
        return false;
    }
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent12UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace({"Event/popup_event_12.png"}, true, items)) {
        return false;
    }
    AddSaleControls(items, &NewEventPopup::menuEvent12BuyCallback, &NewEventPopup::menuEvent12ChcekCallback);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent99UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(9), false, items)) {
        return false;
    }
    const eng::Size& size = m_size;
    items.push_back(AddArea(eng::Size(size.width - kBannerMargin, size.height),
                            eng::Vec2(size.width * 0.5f, size.height * 0.5f),
                            &NewEventPopup::menuEvent99Callback));
    // Last, so that where the two areas overlap the close area takes the touch.
    items.push_back(AddArea(kBannerCloseArea, kBannerClosePosition, &NewEventPopup::ClosePopup));
    FinishFace(items);
    return true;
}

void NewEventPopup::AddSaleControls(std::vector<eng::MenuItem*>& items, Handler buy, Handler dismiss) {
    items.push_back(AddArea(kDismissArea, kDismissAreaPosition, dismiss));
    AddLeftAligned(m_frame, kDismissCaption);
    if (GGButtonItem* button =
            GGButtonItem::NewCreate(this, "common01_button_16", buy, kBuyCaption, 0, eng::Vec2())) {
        button->setPosition(kBuyButtonPosition);
        items.push_back(button);
    }
}

void NewEventPopup::menuEvent01BuyCallback(eng::Ref*) {
    BuySale(kPackageItem, StorePurchase::Grant::Package);
}

void NewEventPopup::menuEvent12BuyCallback(eng::Ref*) {
    BuySale(kGemSaleItem, StorePurchase::Grant::Gems);
}

void NewEventPopup::BuySale(int itemIndex, StorePurchase::Grant grant) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    // Busy from the billing request until the road ends (the store's failure, or the grant's reply), as the
    // shop is: a second purchase or a close meanwhile would lose track of a paid one.
    if (StorePurchase::sharedStorePurchase()->Start(this, itemIndex, grant)) {
        SetBusy(true);
    }
}

void NewEventPopup::PurchaseEnded(Outcome, int) {
    // The road has granted and thanked, or shown its error; a store failure shows nothing.
    SetBusy(false);
}

void NewEventPopup::RememberDismissal() {
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo.FirstBillingPopupDate = static_cast<int>(GGCommonUtil::getCurrentTime());
    data->SaveClientConfigFile();
}

void NewEventPopup::menuEvent01ChcekCallback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    RememberDismissal();
    GGGameData* data = GGGameData::sharedGameData();
    if (static_cast<int>(GGCommonUtil::fgRangeRand(0, 100)) < data->GetAdmobRate(kDismissAdvertKind)) {
        PlatformManager::sharedPlatformManager()->ShowAd();
    }
    // The package gives way to the Tolvane code in the same popup, which keeps its type.
    if (data->IsEventTypeOn(kTolvaneCodeEvent) && CreateEvent06UI()) {
        return;
    }
    ClosePopup(this);
}

void NewEventPopup::menuEvent12ChcekCallback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    RememberDismissal();
    ClosePopup(this);
}

void NewEventPopup::menuEvent99Callback(eng::Ref*) {
    PopupParts::PlayClick();
    TreasurePopup* shop = TreasurePopup::create(kTreasureTypeCard);
    if (!shop) {
        return;
    }
    shop->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    shop->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(shop, kPopupZOrder);
}
