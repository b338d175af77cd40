/*
 * Builds a popup of three training cards and sends the chosen one into a battle. initWithSize
 * takes the day's three indices from DailyTrainingTable, and AddCard turns each into pictures, a
 * name and a touch item tagged with that index. A tap runs through the card's own callback into
 * Select, which copies the tag into m_nSelectedXmanIndex and moves the marker. Start then hands
 * the choice on through the shared GGGameData before it replaces the scene.
 */
#include "popups/cards_shop/XManTrainingPopup.h"

#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/PopupCreate.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/DailyTrainingTable.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/LoadingScene.h"

#include <cstdio>

namespace {

const eng::Size kSize(XManTrainingPopup::kWidth, XManTrainingPopup::kHeight);
const char kSheet[] = "BasicUI/herocard_packing.plist";
const char kFrame[] = "UI1/Popup/exp_popup_01.png";

// The middle card stands at 233, half of the popup's width of 466, and the other two 149 to either
// side. A touch area is 134 wide, so 15 units stay free between neighbours.
constexpr float kCardX[DailyTrainingTable::kCardsPerDay] = {84, 233, 382};
constexpr float kCardY = 173;
constexpr float kPictureY = 185;
constexpr float kNameY = 113;
constexpr float kCardScale = 0.8f;
const eng::Size kCardTouch(134, 158);
// Lower orders are drawn first, so the picture lies beneath the card frame, and the marker at 61
// lies above both.
constexpr int kCardFrameZOrder = -1;
constexpr int kPictureZOrder = -2;
constexpr int kMarkerZOrder = 61;
constexpr int kNameStyle = 33010141;
const eng::Size kNameBox(274, 40);
constexpr float kNameFontSize = 12;

const eng::Vec2 kStartPosition(370, 47);
constexpr int kStartCaption = 33010284;
constexpr int kTitle = 34010123;
const eng::Size kTitleBox(274, 40);
const eng::Vec2 kTitlePosition(233, 288);
constexpr int kHint = 34010124;
const eng::Size kHintBox(253, 60);
const eng::Vec2 kHintPosition(154, 47);

constexpr int kTrainingStageKey = 1;

// Slots count from 0 and the picture names from 1, so slot 4 gives herocard_hero_05.png.
std::string HeroPicture(int xmanIndex) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "herocard_hero_%02d.png",
                  GGGameData::GetXmanSlotNumByIndex(xmanIndex) + 1);
    return frame;
}

} // namespace

XManTrainingPopup* XManTrainingPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<XManTrainingPopup>(size);
}

bool XManTrainingPopup::initWithSize(const eng::Size&) {
    // The card pictures are looked up by frame name further down, so their sheet has to be loaded
    // first.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kSheet));
    if (!BasePopup::initWithSize(kSize, kFrame, kPopupBtn10, true)) {
        return false;
    }
    // The base's close button, bound to the close that also clears the training flag.
    eng::MenuItem* close = AddCloseButton();
    if (close) {
        close->setTarget(this, &XManTrainingPopup::menuCloseCallback);
    }
    m_pStartButton = GGButtonItem::NewCreate(
        this, "common01_button_16", &XManTrainingPopup::menuStartCallback, kStartCaption, 0, eng::Vec2());
    if (m_pStartButton) {
        m_pStartButton->setPosition(kStartPosition);
    }

    // The day is read once, here. A popup left open past a change of day keeps offering these
    // three.
    const DailyTrainingTable::Row& offer = DailyTrainingTable::ForDay(GGCommonUtil::getCurrentDay());
    AddCard(0, offer[0], &XManTrainingPopup::menuSelectXMan01Callback);
    AddCard(1, offer[1], &XManTrainingPopup::menuSelectXMan02Callback);
    AddCard(2, offer[2], &XManTrainingPopup::menuSelectXMan03Callback);
    // The marker's place and the chosen index are set separately, so both must point to the same
    // card, here the first.
    m_pSelect = PopupParts::AddFrame(m_frame, "exp_select.png", eng::Vec2(kCardX[0], kCardY), kMarkerZOrder);
    m_nSelectedXmanIndex = offer[0];

    // AddCard fills m_pCards but gives its item no parent, so this must follow the three calls
    // above.
    AddButtonMenu({close, m_pStartButton, m_pCards[0], m_pCards[1], m_pCards[2]});
    PopupParts::AddString(m_frame, kTitle, kTitleBox, kTitlePosition);
    if (eng::LabelTTF* hint = PopupParts::AddString(m_frame, kHint, kHintBox, kHintPosition)) {
        hint->disableShadow();
    }
    return true;
}

eng::MenuItem* XManTrainingPopup::AddCard(int card, int xmanIndex,
                                          void (XManTrainingPopup::*handler)(eng::Ref*)) {
    const float x = kCardX[card];
    PopupParts::AddFrame(m_frame, "herocard_05.png", eng::Vec2(x, kCardY), kCardFrameZOrder, kCardScale);
    PopupParts::AddFrame(m_frame, HeroPicture(xmanIndex), eng::Vec2(x, kPictureY), kPictureZOrder,
                         kCardScale);
    // The name comes from the X-Man's next row, as it always has; no row, no name.
    GGGameData* data = GGGameData::sharedGameData();
    if (const ListEnemyData* row = data->GetEnemyData(xmanIndex + 1)) {
        PopupParts::AddStyled(m_frame, kNameStyle, data->GetStringData(static_cast<int>(row->NameStrIndex)),
                              kNameBox, eng::Vec2(x, kNameY), 0, kNameFontSize);
    }
    // The pictures hang on the popup's frame and not on this item, so its touch area has to be set
    // by hand.
    eng::MenuItem* item = eng::MenuItem::create(this, handler);
    if (item) {
        item->setContentSize(kCardTouch);
        item->setPosition(x, kCardY);
        item->setTag(xmanIndex);
    }
    m_pCards[card] = item;
    return item;
}

eng::MenuItem* XManTrainingPopup::GetCard(int card) const {
    return card >= 0 && card < DailyTrainingTable::kCardsPerDay ? m_pCards[card] : nullptr;
}

// The choice comes from the sender's tag and the marker's place from the card number, so each
// callback must pass the number its card was built with.
void XManTrainingPopup::Select(eng::Ref* sender, int card) {
    PopupParts::PlayClick();
    if (const auto* item = dynamic_cast<eng::Node*>(sender)) {
        m_nSelectedXmanIndex = item->getTag();
    }
    if (m_pSelect) {
        m_pSelect->setPosition(kCardX[card], kCardY);
    }
}

void XManTrainingPopup::menuSelectXMan01Callback(eng::Ref* sender) {
    Select(sender, 0);
}

void XManTrainingPopup::menuSelectXMan02Callback(eng::Ref* sender) {
    Select(sender, 1);
}

void XManTrainingPopup::menuSelectXMan03Callback(eng::Ref* sender) {
    Select(sender, 2);
}

void XManTrainingPopup::menuStartCallback(eng::Ref*) {
    PopupParts::PlayClick();
    if (m_nSelectedXmanIndex <= 0) {
        return;
    }
    // The choice and the stage are written before the scene is replaced, so they are in place for
    // whatever runs next.
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo.XManTrainingIdx = m_nSelectedXmanIndex;
    data->StageKind = kStageKind_Training;
    data->StageKey = kTrainingStageKey;
    eng::Director::instance().replaceScene(EmptyScene<LoadingScene>::scene());
}

// The flag lives in the shared account data and not in the popup, so clearing it outlasts the
// close.
void XManTrainingPopup::menuCloseCallback(eng::Ref* sender) {
    GGGameData::sharedGameData()->m_AccountInfo.XManTrainingResult = 0;
    BasePopup::ClosePopup(sender);
}
