#include "popups/social/EventListPopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/LobbyHooks.h"
#include "popups/social/NewEventPopup.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const eng::Size kListPopupSize(445, 428);
const eng::Size kAttendanceSize(621, 318);
const char kBannerSheet[] = "Event/popup_banner_packing.plist";
constexpr int kListTag = 100;
constexpr int kBannerMenuTag = 101;
constexpr float kRowPitch = 93;
constexpr float kRowTop = 46;
constexpr float kRowX = 198;
const eng::Size kListViewSize(397, 334);
const eng::Vec2 kListPlace(24, 19);
constexpr int kTitle = 33010251;
constexpr int kInstallRewardMessage = 40030002;
constexpr int kRewardSound = 11;
constexpr int kGemReward = 2;

enum EventType {
    kEventAttendance = 2,
    kEventWebVisit = 4,
    kEventWebVisitOther = 5,
    kEventBannerOnly = 10,
    kEventNeverLoaded = 11,
    kEventFacebookShare = 13,
    kEventInstallApp = 14,
};
constexpr int kFirstTappedType = 1;
constexpr int kLastTappedType = 14;
// The web visits are rewarded from this account level on.
constexpr int kWebVisitLevel = 3;

bool IsShown(const EventData& event) {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    switch (event.Type) {
    case kEventWebVisit:
    case kEventWebVisitOther:
        return account.Level >= kWebVisitLevel;
    case kEventAttendance:
        return account.AttendanceOn != 0;
    case kEventNeverLoaded:
        return false;
    default:
        return true;
    }
}

// The banner frame of an event type in the account's language, else in English; null when neither exists.
eng::SpriteFrame* BannerFrame(int type) {
    const eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    char name[48];
    std::snprintf(name, sizeof name, "%s_banner_%02d_n.png",
                  GGGameData::sharedGameData()->m_AccountInfo.Language, type);
    if (eng::SpriteFrame* frame = frames.spriteFrameByName(name)) {
        return frame;
    }
    std::snprintf(name, sizeof name, "EN_banner_%02d_n.png", type);
    return frames.spriteFrameByName(name);
}

eng::MenuItemSprite* Banner(eng::SpriteFrame* frame, EventListPopup* list) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrame(frame);
    eng::Sprite* selected = eng::Sprite::createWithSpriteFrame(frame);
    if (!normal || !selected) {
        return nullptr;
    }
    const eng::Size& size = selected->getContentSize();
    PopupParts::AddFrame(selected, "common_banner_01_c.png", eng::Vec2(size.width / 2, size.height / 2));
    return eng::MenuItemSprite::create(normal, selected, list, &EventListPopup::SelectCallback);
}

} // namespace

EventListPopup* EventListPopup::create(const eng::Size& size) {
    return eng::createWith<EventListPopup>([&](EventListPopup& popup) { return popup.initWithSize(size); });
}

bool EventListPopup::initWithSize(const eng::Size&) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kBannerSheet));
    if (!BasePopup::initWithSize(kListPopupSize, "UI1/Popup/popup_small_06.png", kPopupBtn10, true)) {
        return false;
    }
    setTag(kTagEventListPopup);
    RefreshUI();
    // The base's close button stands where the list's does: (431, 415), over its mould.
    AddButtonMenu({AddCloseButton()});
    PopupParts::AddString(m_frame, kTitle, eng::Size(371, 30), eng::Vec2(222, 391));
    return true;
}

void EventListPopup::SetMenuActive(bool active) {
    if (m_pScrollView) {
        m_pScrollView->setTouchEnabled(active);
    }
    BasePopup::SetMenuActive(active);
}

void EventListPopup::scrollViewDidScroll(eng::ScrollView* view) {
    PopupList::HoldInRange(view);
}

// --- the banners ---

void EventListPopup::RefreshUI() {
    // The lobby may ask a list that has already closed.
    if (!m_frame) {
        return;
    }
    m_frame->removeChildByTag(kListTag);
    std::vector<const EventData*> events;
    for (const auto& entry : GGGameData::sharedGameData()->GetEventMap()) {
        events.push_back(&entry.second);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const EventData* a, const EventData* b) { return a->Type < b->Type; });
    // Every event takes its band, shown or not: the rows are packed from the top and the hidden ones leave
    // empty bands at the end.
    const float height = kRowPitch * static_cast<float>(events.size());
    PopupList list(eng::Size(kListViewSize.width, height));
    int row = 0;
    for (const EventData* event : events) {
        eng::SpriteFrame* frame = IsShown(*event) ? BannerFrame(event->Type) : nullptr;
        if (!frame) {
            continue;
        }
        list.AddButton(Banner(frame, this),
                       eng::Vec2(kRowX, height - kRowTop - kRowPitch * static_cast<float>(row)), event->Type);
        ++row;
    }
    m_pScrollView = list.Show(m_frame, kListTag, 0, kListViewSize, kListPlace, kBannerMenuTag, nullptr);
    if (!m_pScrollView) {
        return;
    }
    m_pScrollView->setDelegate(this);
    // A list rebuilt under a popup of its own (a refused reward's message) stays off with the menus.
    m_pScrollView->setTouchEnabled(IsMenuActive());
    // A banner still takes the lift of a finger that went down before the list's touch went off.
    if (ScrollMenu* menu = m_pScrollView->getScrollMenu()) {
        menu->SetCancelTapWhileTouchOff(false);
    }
}

// Nothing while a reward is asked for: a second request would replace the event that a refusal erases.
void EventListPopup::SelectCallback(eng::Ref* sender) {
    if (IsBusy()) {
        return;
    }
    PopupParts::PlayClick();
    m_nSelectEventType = PopupParts::TagOf(sender);
    const int type = m_nSelectEventType;
    if (type < kFirstTappedType || type > kLastTappedType) {
        return;
    }
    switch (type) {
    case kEventAttendance:
        OpenOnLobby(AttendancePopup::create(kAttendanceSize));
        break;
    case kEventWebVisit:
    case kEventWebVisitOther:
        if (const std::string* address = DataOfEvent(type)) {
            PlatformManager::sharedPlatformManager()->OpenWebLink(address->c_str());
            Request_EventReward(type);
        }
        break;
    case kEventBannerOnly:
        break;
    case kEventFacebookShare:
        if (DataOfEvent(type)) {
            PlatformManager::sharedPlatformManager()->ShareFb(this);
        }
        break;
    case kEventInstallApp:
        if (const std::string* package = DataOfEvent(type)) {
            PlatformManager::sharedPlatformManager()->CheckOtherApp(this, package->c_str());
        }
        break;
    default:
        OpenOnLobby(NewEventPopup::create(type));
        break;
    }
}

// The list closes rather than hiding under the popup: a hidden list would stay counted on the lobby, whose
// back key and start-up queue would then wait for it for ever, and the event button would stack another.
void EventListPopup::OpenOnLobby(BasePopup* popup) {
    eng::Node* lobby = getParent();
    if (!popup || !lobby) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(popup, kPopupZOrder);
    ClosePopup(this);
}

const std::string* EventListPopup::DataOfEvent(int type) {
    const EventData* event = GGGameData::sharedGameData()->GetEventDataByType(type);
    return event ? &event->Data : nullptr;
}

// --- the platform's answers ---

void EventListPopup::EventCallback(int code, const char*) {
    if (code == PlatformCode::Make(ePLAT_EVENT_SHARE_FB, PlatformCode::kResultSuccess)) {
        Request_FbShareReward();
    } else if (code == PlatformCode::Make(ePLAT_EVENT_CHECK_OTHER_APP, PlatformCode::kResultSuccess)) {
        Request_InstallAppReward();
    } else if (code == PlatformCode::Make(ePLAT_EVENT_CHECK_OTHER_APP, PlatformCode::kResultFailure)) {
        // Not installed: its store page, and the lobby watches for the install. Without the event there is
        // neither a page to open nor an install to watch for.
        if (const std::string* package = DataOfEvent(kEventInstallApp)) {
            PlatformManager::sharedPlatformManager()->OpenWebLink(
                ("market://details?id=" + *package).c_str());
            LobbyHooks::WatchInstall(getParent());
        }
    }
}

// --- the rewards ---

void EventListPopup::Request_EventReward(int eventType) {
    ServerQuery query =
        ServerQuery::ForAccount("event_reward", GGGameData::sharedGameData()->m_AccountInfo, true);
    query.Int("eventtype", eventType);
    PopupRequest::Send(this, API_EVENT_REWARD, query, &EventListPopup::Response_EventReward);
}

void EventListPopup::Request_FbShareReward() {
    PopupRequest::Send(
        this, API_EVENT_FBSHAREREWARD,
        ServerQuery::ForAccount("event_fbsharereward", GGGameData::sharedGameData()->m_AccountInfo, true),
        &EventListPopup::Response_FbShareReward, true, false);
}

void EventListPopup::Request_InstallAppReward() {
    PopupRequest::Send(
        this, API_EVENT_INSTALLAPPREWARD,
        ServerQuery::ForAccount("event_installappreward", GGGameData::sharedGameData()->m_AccountInfo, true),
        &EventListPopup::Response_InstallAppReward);
}

void EventListPopup::Response_EventReward(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!Receive(response, true, json)) {
        return;
    }
    switch (JsonRead::Int(json, "RewardType")) {
    case kEventWebVisit:
        ShowReward(json, RewardReveal::Display::FaceBook);
        break;
    case kEventWebVisitOther:
        ShowReward(json, RewardReveal::Display::Google);
        break;
    default:
        ShowReward(json, RewardReveal::Display::None);
        break;
    }
}

void EventListPopup::Response_FbShareReward(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (Receive(response, false, json)) {
        ShowReward(json, RewardReveal::Display::FaceBook);
    }
}

void EventListPopup::Response_InstallAppReward(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (Receive(response, true, json)) {
        ShowReward(json, RewardReveal::Display::Message);
    }
}

bool EventListPopup::Receive(eng::HttpResponse* response, bool withProgress, Json::Value& json) {
    // Request 82 is shared by the three rewards.
    if (PopupRequest::Receive(this, API_EVENT_REWARD, response, json, nullptr, withProgress)) {
        return true;
    }
    // Kept as the server has always seen it: a refused reward takes its banner away until the event map is
    // loaded again.
    GGGameData::sharedGameData()->EraseEventType(m_nSelectEventType);
    RefreshUI();
    return false;
}

void EventListPopup::ShowReward(const Json::Value& json, RewardReveal::Display display) {
    GGGameData* data = GGGameData::sharedGameData();
    data->EraseEventType(JsonRead::Int(json, "RewardType"));
    RefreshUI();
    // The gems wait in the gift box.
    data->m_AccountInfo.NewMailBadge = 1;
    RewardReveal::Content content;
    const int gems = JsonRead::Int(json, "RewardValue");
    if (gems > 0) {
        content.hasReward = true;
        content.kind = kGemReward;
        content.amount = gems;
        content.display = display;
        content.messageId = kInstallRewardMessage;
    }
    RewardReveal::Open(this, content, false);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kRewardSound, false);
}
