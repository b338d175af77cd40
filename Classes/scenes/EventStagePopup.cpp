/*
 * Builds a scrolling list with one picture and one price button per event stage, and takes a
 * tapped stage through to the battle's ready scene. A tap compares the account's gold with the
 * price: enough gold sends the entry request, too little opens the shortage popup, whose YES comes
 * back here as a delegate call. The stage key travels as the button's tag, then as a query field,
 * and finally comes back in the reply, which decides what is played. Touch on the list and the
 * menu is switched off when a request starts and back on when its reply arrives.
 */
#include "scenes/EventStagePopup.h"

#include "app/EmptyScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/ScrollMenu.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItemSprite.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ReadyScene.h"

#include <cstdio>

namespace {

const eng::Size kPopupSize(701, 434);
const char kFramePicture[] = "UI1/Popup/popup_small_17.png";
// Where the lobby's event-stage button is.
const eng::Vec2 kPopInStart(875, 514);

// Ten rows of 67 fill the 670 points: the first is centred at 637 and the last at 637 - 9 * 67 =
// 34. The view of 339 shows about five at a time. More stages or another pitch need a new content
// height and first row.
const eng::Size kListContent(663, 670);
const eng::Size kListView(663, 339);
const eng::Vec2 kListAt(24, 19);
constexpr int kListMenuTag = 101;
constexpr float kFirstRowY = 637;
constexpr float kRowPitch = 67;
constexpr float kRowX = 328;
constexpr float kButtonX = 561;

const eng::Vec2 kPriceAt(86, 25);
const eng::Size kPriceBox(89, 26);
const eng::Size kSoldOutBox(158, 26);
constexpr int kSoldOutCaption = 33010343;
constexpr int kTitle = 33010342;

// Row picture parts, relative to the row's centre.
constexpr float kEnemyX = -210;
// Enemies stand at -210, -135, -60 and so on from the row's centre.
constexpr float kEnemyPitch = 75;
constexpr int kFirstEnemyZOrder = 5;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// The row's numeral, counted from I for the first stage.
std::string NumeralFrame(int stage) {
    char frame[40];
    // Stage 20001 gives popup_romenum_01.png and 20010 gives popup_romenum_10.png.
    std::snprintf(frame, sizeof frame, "popup_romenum_%02d.png", stage - EventStagePopup::kFirstStage + 1);
    return frame;
}

void AddPrice(eng::Node* picture, const std::string& price) {
    PopupParts::AddPlainText(picture, price, true, 18, eng::TextHAlignment::Center, kPriceBox, kPriceAt);
}

} // namespace

EventStagePopup* EventStagePopup::create(const eng::Size& size) {
    return eng::createWith<EventStagePopup>([&](EventStagePopup& popup) { return popup.initWithSize(size); });
}

bool EventStagePopup::initWithSize(const eng::Size&) {
    // The enemy portraits are looked up by frame name while the rows are built, so their sheet has
    // to be in the cache before AddList runs.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("UI1/Popup/xman_upper_packing.plist"));
    if (!BasePopup::initWithSize(kPopupSize, kFramePicture, kPopupBtn10, true)) {
        return false;
    }
    // SelectCallback and the YES delegate use this pointer without a check, so a popup that cannot
    // have it fails to build.
    m_shortage = ShortageRoad::create(this);
    if (!m_shortage) {
        return false;
    }
    addChild(m_shortage);
    AddList();
    AddButtonMenu({BasePopup::AddCloseButton()});
    PopupParts::AddString(m_frame, kTitle, eng::Size(371, 32), eng::Vec2(350, 396));
    return true;
}

// Builds row and button of a stage at the same height, then shows them as one scroll view inside
// the frame. If no view comes back, m_list stays null, which the touch and scroll handlers test
// for.
void EventStagePopup::AddList() {
    PopupList list(kListContent);
    for (int k = 0; k < kStageCount; ++k) {
        const int stage = kFirstStage + k;
        const float y = kFirstRowY - kRowPitch * static_cast<float>(k);
        list.AddRow(CreateEventStageSprite(stage), eng::Vec2(kRowX, y));
        // The last argument becomes the button's tag, and SelectCallback reads the stage key from
        // it.
        list.AddButton(CreateStageButton(stage), eng::Vec2(kButtonX, y), stage);
    }
    m_list = list.Show(m_frame, kListTag, 0, kListView, kListAt, kListMenuTag, nullptr);
    if (!m_list) {
        return;
    }
    m_list->setDelegate(this);
    // A tap that began before a confirmation switched the list off still chooses its stage.
    if (ScrollMenu* menu = m_list->getScrollMenu()) {
        menu->SetCancelTapWhileTouchOff(false);
    }
}

// Makes a button from three separate sprites, one per state, and returns null when a frame is
// missing. The price is read here once, for the caption only; a tap reads it again.
eng::MenuItem* EventStagePopup::CreateStageButton(int stage) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_button_12_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("common_button_12_c.png");
    eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName("common_button_12_d.png");
    if (!normal || !pressed || !disabled) {
        GGCommonUtil::LOG("Error : event stage button frames not found");
        return nullptr;
    }
    const std::string price = GGCommonUtil::AddComma(Data()->GetEventStageNeedGold(stage));
    // A label belongs to one parent, so the normal and the pressed picture each need their own.
    AddPrice(normal, price);
    AddPrice(pressed, price);
    // The disabled picture carries the sold-out text instead of a price, in a box of 158 rather
    // than 89 for the longer words.
    PopupParts::AddString(disabled, kSoldOutCaption, kSoldOutBox, kPriceAt);
    eng::MenuItemSprite* button =
        eng::MenuItemSprite::create(normal, pressed, disabled, this, &EventStagePopup::SelectCallback);
    if (button) {
        // A result of 0 means not cleared yet, and only then can the stage be tapped.
        button->setEnabled(Data()->IsEventStageClear(stage) == 0);
    }
    return button;
}

eng::Node* EventStagePopup::CreateEventStageSprite(int stage) {
    eng::Node* row = eng::Node::create();
    PopupParts::AddFrame(row, "popup_edit_08.png", eng::Vec2(-59.5f, 0));
    // A stage without a table entry still gets its frame and numeral, just no enemies.
    if (const EventStageValue* value = Data()->GetEventStageValue(stage)) {
        for (int i = 0; i < EventStageValue::kEnemyXManCount; ++i) {
            const int xman = value->EnemyXMan[i];
            // Only enemy Z-Uzi indexes name a character; anything else in the table shows nothing.
            const int slot =
                xman > 0 ? GGGameData::GetXmanSlotNumByAnimchar(GGGameData::GetEnemyXmanAnimcharByIndex(xman))
                         : -1;
            // Skipping leaves the gap open: the position comes from i, so the enemies after it do
            // not move up.
            if (slot < 0) {
                continue;
            }
            char frame[32];
            std::snprintf(frame, sizeof frame, "xman_upper_%02d.png", slot);
            // The z-order falls with i, so each enemy is drawn over its right-hand neighbour: 5
            // for the first, 4 for the second.
            PopupParts::AddFrame(row, frame, eng::Vec2(kEnemyPitch * static_cast<float>(i) + kEnemyX, 0),
                                 kFirstEnemyZOrder - i);
        }
    }
    // Orders 8, 9 and 10 lie above the highest enemy order of 5, so these parts and the numeral
    // cover the portraits.
    PopupParts::AddFrame(row, "popup_edit_09.png", eng::Vec2(-59.5f, 0), 8);
    PopupParts::AddFrame(row, "popup_edit_07.png", eng::Vec2(0, 0), 9);
    PopupParts::AddFrame(row, NumeralFrame(stage), eng::Vec2(-292, 0), 10);
    return row;
}

void EventStagePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    // The target is the position just set, so the frame's movement ends where the popup belongs.
    // Setting the position again starts the movement again.
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

// The list is a scroll view with its own touch switch, which the base does not know; without this
// line it would go on scrolling and taking taps behind another popup.
void EventStagePopup::SetMenuActive(bool active) {
    if (m_list) {
        m_list->setTouchEnabled(active);
    }
    BasePopup::SetMenuActive(active);
}

void EventStagePopup::scrollViewDidScroll(eng::ScrollView*) {
    if (m_list) {
        m_list->ClampContentOffset();
    }
}

// --- choosing and entering ---

void EventStagePopup::SelectCallback(eng::Ref* sender) {
    const int stage = PopupParts::TagOf(sender);
    // Kept in a member so that GetChosenPrice can report it after the tap, even when the gold
    // falls short.
    m_price = Data()->GetEventStageNeedGold(stage);
    const int gold = Data()->m_AccountInfo.Gold;
    if (gold >= m_price) {
        Request_EnterEventStage(stage);
    } else {
        // The amount passed is what is missing: with a price of 5000 and 3200 gold it is 1800.
        m_shortage->Open(this, kNotEnoughGold, 0, m_price - gold, 0);
    }
}

// The server's format: the entry carries no login key.
void EventStagePopup::Request_EnterEventStage(int stage) {
    // The list waits for the reply too, so a second tap cannot pay for a second entry.
    SetMenuActive(false);
    // The closing false leaves the login key out of the query.
    ServerQuery query = ServerQuery::ForAccount("enter_eventstage", Data()->m_AccountInfo, false);
    query.Int("stagekey", stage);
    PopupRequest::Send(this, API_ENTER_EVENTSTAGE, query, &EventStagePopup::Response_EnterEventStage);
}

void EventStagePopup::Response_EnterEventStage(eng::HttpClient*, eng::HttpResponse* response) {
    // Busy state and touch are given back before the reply is looked at, so each early return
    // below leaves a popup that can be used.
    SetBusy(false);
    SetMenuActive(true);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_ENTER_EVENTSTAGE, response, false);
    Json::Value json;
    // Errors show on the lobby; the popup stays open.
    if (server->CheckResponse(reply, json, getParent(), nullptr)) {
        return;
    }
    GGGameData* data = Data();
    // Gold is taken over before the stage key is checked, so the balance follows the server even
    // when the key is refused.
    data->m_AccountInfo.SetGoldFromReply(json);
    // The server may name another stage than the one sent; it is the one played.
    const int key = JsonRead::Int(json, "StageKey");
    // Accepts 20001 to 20010. Any other key is logged and the player stays in the popup instead of
    // entering a stage that is not in the list.
    if (key < kFirstStage || key >= kFirstStage + kStageCount) {
        GGCommonUtil::LOG("enter_eventstage.do named no event stage (%d)", key);
        return;
    }
    data->UpdateEventStageInfo(key, 0, 0, 0, 0);
    data->StageKind = kStageKind_Event;
    data->StageKey = key;
    eng::Director::instance().replaceScene(EmptyScene<ReadyScene>::scene());
}

// Climbs from the pressed item to the ancestor that is a direct child of this popup, because the
// tag telling which popup answered sits there and not on the button.
void EventStagePopup::DelegateClosePopupWithYES(eng::Ref* sender) {
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        if (node->getParent() == this) {
            if (node->getTag() == kTagNotEnoughPopup) {
                m_shortage->OpenShop(this);
                return;
            }
            break;
        }
    }
    // Reached when the sender is no node, lies outside this popup or belongs to a child with
    // another tag.
    SetMenuActive(true);
}
