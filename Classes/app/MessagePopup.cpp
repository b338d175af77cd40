/*
 * Builds a message box with one answer button, its text taken from a string id or given directly.
 * Both create functions store the source of the text before initWithSize runs, because the label
 * is chosen there; when no label results, BuildConnectionLostMessage fills the box instead. The
 * answer button calls the base's ClosePopupWithYES, while ClosePopup adds the store page for one
 * message. The pop-in starts only when the opener calls setPosition.
 */
#include "app/MessagePopup.h"

#include "ServerUrl.h"
#include "app/GGMenu.h"
#include "app/PopupPanel.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

#include <new>

namespace {

const eng::Size kMessageSize(405, 234);
const char kFrameName[] = "popup_small_01.png";
const char kPanelName[] = "popup_small_02.png";
const eng::Size kPanelSize(379, 135);
// In frame coordinates, while the label is centred within the panel.
const eng::Vec2 kPanelPosition(202, 155);
const eng::Size kLabelBox(330, 95);
const eng::Vec2 kButtonPosition(202.5f, 47);

constexpr int kRawTextStyle = 40020001;
constexpr int kCaptionOK = 33010306;
constexpr int kCaptionLayout5 = 33010309;
// The update-required message: closing it opens the store page.
constexpr int kUpdateRequiredMessage = 40020006;

const char kConnectionLostText[] = "The network has been disconnected.\n Do you want to connect again?";
constexpr float kConnectionLostFontSize = 18;

// The common end of both create functions. A null popup from a failed allocation passes through
// too: deleting null does nothing and the caller gets null.
template <class Popup> Popup* CreatePopup(Popup* popup, const eng::Size& size, _kPopupBtn layout) {
    if (popup && popup->initWithSize(size, layout)) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

} // namespace

MessagePopup* MessagePopup::create(const eng::Size& size, _kPopupBtn layout, int stringId) {
    auto* popup = new (std::nothrow) MessagePopup();
    if (popup) {
        popup->m_stringId = stringId;
    }
    return CreatePopup(popup, size, layout);
}

MessagePopup* MessagePopup::create(const eng::Size& size, _kPopupBtn layout, const char* text) {
    auto* popup = new (std::nothrow) MessagePopup();
    if (popup) {
        popup->m_stringId = kRawText;
        // A null text becomes an empty one. The popup keeps its own copy, so the caller's buffer
        // may go away.
        popup->m_rawText = TextFormat::Cut(text ? text : "", kMaxTextBytes);
    }
    return CreatePopup(popup, size, layout);
}

MessagePopup::~MessagePopup() {
    MessagePopup::destroy();
}

bool MessagePopup::initWithSize(const eng::Size&, _kPopupBtn layout) {
    // Layout 10 keeps the base from making buttons of its own; the message adds its own below.
    if (!BasePopup::initWithSize(kMessageSize, kFrameName, kPopupBtn10, false)) {
        return false;
    }
    // Has to be set before setPosition, which triggers the pop-in.
    if (layout == kPopupBtn8) {
        m_popIn = false;
    }
    setTag(kTagMessagePopup);

    eng::NineSliceSprite* panel = CreatePopupPanel(kPanelName, kPanelSize, kPanelPosition);
    m_frame->addChild(panel);

    GGGameData* data = GGGameData::sharedGameData();
    // A given text borrows the style of string 40020001. An id is first checked for a row, so an
    // unknown one leaves m_label null and leads to the fallback below.
    if (m_stringId == kRawText) {
        m_label = data->GetStringLabelTTF(kRawTextStyle, m_rawText.c_str(), kLabelBox);
    } else if (data->GetStringRow(m_stringId)) {
        m_label = data->GetStringLabelTTF(m_stringId, kLabelBox);
    }
    // A string without text (no table yet) says what the player most likely needs to hear.
    if (!m_label) {
        BuildConnectionLostMessage(panel);
        // The fallback box is complete, with its own button, so creation counts as successful.
        return true;
    }
    m_label->setPosition(kPanelSize.width * 0.5f, kPanelSize.height * 0.5f);
    panel->addChild(m_label);

    std::vector<eng::MenuItem*> items;
    if (layout != kPopupBtn10) {
        items.push_back(AddCloseButton());
    }
    GGButtonItem* button =
        CreateMenuItem(layout == kPopupBtn5 ? kCaptionLayout5 : kCaptionOK, &BasePopup::ClosePopupWithYES);
    if (button) {
        button->setTag(kTagPopupStandardButton);
        button->setPosition(kButtonPosition);
    }
    items.push_back(button);
    AddButtonMenu(items);
    // Set after the label is made, so it overrides the alignment of the string's style.
    m_label->setHorizontalAlignment(eng::TextHAlignment::Center);
    return true;
}

void MessagePopup::BuildConnectionLostMessage(eng::Node* panel) {
    GGGameData* data = GGGameData::sharedGameData();
    // Text, size and colour come from the code and not from the string table, so this works before
    // the table is loaded.
    m_label = data->CreateTTF(kConnectionLostText, data->m_AccountInfo.BoldFontName, kConnectionLostFontSize,
                              eng::Color4B{255, 255, 255, 255}, eng::TextHAlignment::Center,
                              eng::TextVAlignment::Center, false, kLabelBox, eng::Vec2());
    m_label->setPosition(kPanelSize.width * 0.5f, kPanelSize.height * 0.5f);
    panel->addChild(m_label);

    GGButtonItem* button = CreateMenuItem(kCaptionOK, &BasePopup::ClosePopupWithYES);
    if (button) {
        button->setTag(kTagPopupStandardButton);
        button->setPosition(kButtonPosition);
        // The caption's text is missing too: the button says OK in the default style.
        eng::LabelTTF* caption = data->GetStringLabelTTF(0, "", button->getContentSize());
        caption->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
        button->addChild(caption, 2);
        // The label starts empty in style 0 and gets its word here, again without the string
        // table.
        caption->setString("OK");
    }
    AddButtonMenu({button});
}

void MessagePopup::destroy() {
    // The label belongs to the node tree and m_label only points to it, so the pointer is cleared
    // once the base has cleaned up.
    BasePopup::destroy();
    m_label = nullptr;
}

void MessagePopup::Update(float) {}

void MessagePopup::ClosePopup(eng::Ref*) {
    if (m_stringId == kUpdateRequiredMessage) {
        PlatformManager::sharedPlatformManager()->OpenWebLink(kStorePageURL);
    }
    // Passes the popup itself in place of the sender, so a call with a null sender is not refused
    // for lacking one.
    BasePopup::ClosePopup(this);
}

void MessagePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    // Comes after the move, so the pop-in plays at the new place; each further call requests it
    // again.
    spawnPopup();
}
