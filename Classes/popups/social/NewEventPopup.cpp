// The event popup's frame: choosing and framing a face, its buttons and closing. NewEventPopupSales.cpp
// holds the notice and sale faces, NewEventPopupCodes.cpp the code and coupon faces.
#include "popups/social/NewEventPopup.h"

#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "popups/social/PopupParts.h"
#include "resources/CreateHelpers.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

const char* const kSheets[] = {"Event/popup_banner_packing.plist", "Event/event_packing.plist"};
const eng::Size kMessageSize(340, 230);

// The first of the pictures that loads, with its file name; null when none does.
eng::Sprite* LoadPicture(const std::vector<std::string>& pictures, std::string& loaded) {
    for (const std::string& picture : pictures) {
        if (eng::Sprite* sprite = eng::Sprite::create(GGCommonUtil::FilePath_Smart(picture))) {
            // The name goes back with the sprite because BeginFace must frame the popup with the
            // very picture that loaded, which need not be the first.
            loaded = picture;
            return sprite;
        }
    }
    return nullptr;
}

} // namespace

NewEventPopup* NewEventPopup::create(int type) {
    return eng::createWith<NewEventPopup>([type](NewEventPopup& popup) { return popup.initWithType(type); });
}

bool NewEventPopup::initWithType(int type) {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    // Stored before a face is built, since BeginFace names the type when it logs a missing
    // picture.
    m_nType = type;
    switch (type) {
    case 0:
        return CreateEvent00UI();
    case 1:
        return CreateEvent01UI();
    case 2:
        return CreateEvent02UI();
    case 3:
        return CreateEvent03UI();
    case 6:
        return CreateEvent06UI();
    case 7:
        return CreateEvent07UI();
    case 8:
        return CreateEvent08UI();
    case 9:
        return CreateZendaEventUI();
    case 11:
        return CreateEvent11UI();
    case 12:
        return CreateEvent12UI();
    case 99:
        return CreateEvent99UI();
    default:
        GGCommonUtil::LOG("NewEventPopup: event type %d has no face", type);
        return false;
    }
}

bool NewEventPopup::BeginFace(const std::vector<std::string>& pictures, bool closeButton,
                              std::vector<eng::MenuItem*>& items) {
    // Loaded before the old face goes, so a face that cannot be shown leaves the popup as it was.
    std::string picture;
    // The sprite serves only to prove that the picture loads and to give its size; the base popup
    // gets the file name for its frame.
    eng::Sprite* sprite = LoadPicture(pictures, picture);
    if (!sprite) {
        GGCommonUtil::LOG("NewEventPopup: picture %s of event type %d not found",
                          pictures.empty() ? "" : pictures.front().c_str(), m_nType);
        return false;
    }
    removeAllChildren(true);
    // Both may have pointed at children that removeAllChildren has just taken away, so they are
    // cleared before the new face sets its own.
    m_editBox = nullptr;
    m_couponLabel = nullptr;
    // The old face is gone by now, so a failure here leaves the popup emptied, unlike the early
    // return above.
    if (!BasePopup::initWithSize(sprite->getContentSize(), picture.c_str(), kPopupBtn10, true)) {
        return false;
    }
    if (closeButton) {
        items.push_back(AddCloseButton());
    }
    return true;
}

// Comes last in building a face: the items must all be in the list by now, since they go into one
// menu here.
void NewEventPopup::FinishFace(const std::vector<eng::MenuItem*>& items) {
    AddButtonMenu(items);
    setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
}

std::vector<std::string> NewEventPopup::LanguagePictures(int number) {
    char own[48];
    char english[48];
    std::snprintf(own, sizeof own, "Event/%s_Event_%02d.png",
                  GGGameData::sharedGameData()->m_AccountInfo.Language, number);
    // Number 3 with language KO gives Event/KO_Event_03.png, then Event/EN_Event_03.png, and
    // LoadPicture tries them in that order. A name longer than 47 characters would be cut off by
    // snprintf.
    std::snprintf(english, sizeof english, "Event/EN_Event_%02d.png", number);
    return {own, english};
}

eng::MenuItem* NewEventPopup::AddButton(const std::string& stem, const eng::Vec2& at, Handler handler) {
    eng::MenuItemSprite* button = PopupParts::Button(stem + "_n.png", stem + "_c.png", "", this, handler);
    // A button that could not be made is not placed, and its null is passed on to the caller.
    if (button) {
        button->setPosition(at);
    }
    return button;
}

eng::MenuItem* NewEventPopup::AddArea(const eng::Size& size, const eng::Vec2& at, Handler handler) {
    eng::MenuItem* area = eng::MenuItem::create(this, handler);
    area->setContentSize(size);
    area->setPosition(at);
    return area;
}

void NewEventPopup::ShowMessage(int stringId, const eng::Vec2& at, int zOrder) {
    // When the message cannot be created nothing is shown and the face stays as it is.
    if (MessagePopup* message = MessagePopup::create(kMessageSize, kPopupBtn10, stringId)) {
        message->setPosition(at);
        message->SetParentType(this, POPUP_PARENT_POPUP);
        addChild(message, zOrder);
    }
}

void NewEventPopup::ClosePopup(eng::Ref*) {
    if (m_busy) {
        return;
    }
    BasePopup::ClosePopup(this);
}

void NewEventPopup::onExit() {
    // The store lets go of the popup before the base class takes it off the stage, so a purchase
    // that ends later does not call PurchaseEnded on it.
    StorePurchase::sharedStorePurchase()->Forget(this);
    BasePopup::onExit();
}
