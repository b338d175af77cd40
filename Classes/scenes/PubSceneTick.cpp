// The lobby's one-second tick: the offerwall, the start-up popups, the event-stage countdown, the X-Man
// book badge and the promoted app's install reward.
#include "scenes/PubScene.h"

#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "platform/SignInAnswer.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/DailyRewardPopup.h"
#include "popups/social/EventListPopup.h"
#include "popups/social/NewEventPopup.h"
#include "popups/social/RankingNationNoticePopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/XManCardSelectPopup.h"

#include <json/value.h>

namespace {

constexpr int kOfferwallKinds[] = {4, 6};
constexpr int kEventInstallOtherApp = 14;
constexpr int kRewardSound = 11;
constexpr int kInstallRewardTitle = 40030002;

// The size the daily reward and the attendance are asked for; both size themselves.
const eng::Size kStartupPopupSize(621, 318);

// The event face NewEventPopup shows for a start-up entry.
constexpr int kFaceOneDay = 0;
constexpr int kFacePackageSale = 1;
constexpr int kFaceGemSaleEvent = 12;
constexpr int kFaceGemSale = 99;

BasePopup* CreateStartupPopup(LobbyStartupPopup entry) {
    switch (entry) {
    case LobbyStartupPopup::OneDay:
    case LobbyStartupPopup::OneDayReward:
        return NewEventPopup::create(kFaceOneDay);
    case LobbyStartupPopup::PackageSale:
        return NewEventPopup::create(kFacePackageSale);
    case LobbyStartupPopup::GemSaleEvent:
        return NewEventPopup::create(kFaceGemSaleEvent);
    case LobbyStartupPopup::GemSale:
        return NewEventPopup::create(kFaceGemSale);
    case LobbyStartupPopup::CountryNotice:
        return RankingNationNoticePopup::create();
    case LobbyStartupPopup::DailyReward:
        return DailyRewardPopup::create(kStartupPopupSize);
    case LobbyStartupPopup::Attendance:
        return AttendancePopup::create(kStartupPopupSize);
    }
    return nullptr;
}

std::string CountdownText(float seconds) {
    return seconds > 0 ? GGCommonUtil::GetTimeFromRemainSec(seconds) : "00:00";
}

} // namespace

void PubScene::Update_HalfSec(float) {
    ShowOfferwall();
    OpenStartupPopups();
    UpdateEventStageButton();
    const bool badge = GGGameData::sharedGameData()->m_AccountInfo.LobbyXmanBadge != 0;
    if (m_pDoll && m_pDoll->isVisible() == badge) {
        ShowBookBadge(badge);
    }
    CheckInstalledApp();
}

void PubScene::ShowOfferwall() {
    std::uint8_t& pending = GGGameData::sharedGameData()->m_ShowOffers;
    if (!pending || IsTutorialRunning() || m_nChildPopupCount > 0) {
        return;
    }
    for (int kind : kOfferwallKinds) {
        PlatformManager::sharedPlatformManager()->ShowTapjoy(nullptr, kind);
    }
    pending = 0;
}

void PubScene::OpenStartupPopups() {
    if (m_startupQueue.Pending() == 0) {
        return;
    }
    // An open popup counts, so at most one entry opens per tick; an entry whose popup cannot be built
    // leaves the queue all the same, and the next one gets its turn.
    LobbyStartupPopup entry;
    while (m_nChildPopupCount == 0 && !IsTutorialRunning() && m_startupQueue.Front(entry)) {
        m_startupQueue.Remove(entry);
        OpenPopup(CreateStartupPopup(entry), true);
    }
    // When the last entries opened nothing, no popup's close gives the menu back.
    if (m_startupQueue.Pending() == 0 && m_nChildPopupCount == 0) {
        SetMenuActive(true);
    }
}

void PubScene::UpdateEventStageButton() {
    if (!m_pEventStageButton || !m_pEventStartLabel || !m_pEventEndLabel) {
        return;
    }
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    m_pEventStartLabel->setString(CountdownText(account.EventStageStartCountdown));
    m_pEventEndLabel->setString(CountdownText(account.EventStageEndCountdown));
    const bool running = account.EventStageStartCountdown <= 0 && account.EventStageEndCountdown > 0;
    m_pEventStageButton->setEnabled(running);
    m_pEventStartLabel->setVisible(!running);
    m_pEventEndLabel->setVisible(running);
}

void PubScene::SetInstallCheck(bool on) {
    m_bInstallCheck = on;
    m_bInstallAsked = false;
}

// The platform is asked once per install check, not every second: once when the event list starts the
// check, and again each time the player comes back to the game while it is still open (the store visit
// happens outside the game).
void PubScene::CheckInstalledApp() {
    if (!m_bInstallCheck || m_bInstallAsked) {
        return;
    }
    const EventData* event = GGGameData::sharedGameData()->GetEventDataByType(kEventInstallOtherApp);
    if (!event) {
        return;
    }
    m_bInstallAsked = true;
    PlatformManager::sharedPlatformManager()->CheckOtherApp(this, event->Data.c_str());
}

void PubScene::WillEnterForeground() {
    m_bInstallAsked = false;
    BaseScene::WillEnterForeground();
}

void PubScene::EventCallback(int code, const char*) {
    if (code == PlatformCode::Make(ePLAT_EVENT_CHECK_OTHER_APP, PlatformCode::kResultSuccess)) {
        if (m_bInstallCheck) {
            Request_InstallOtherAppReward();
        }
        return;
    }
    SignInAnswer::Answer(code, this);
}

void PubScene::Request_InstallOtherAppReward() {
    m_bInstallCheck = false;
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + LoginQuery::Build(account, "event_installappreward", ""), account.CryptoKey);
    server->SendRequest(API_EVENT_INSTALLAPPREWARD, url, &PubScene::Response_InstallOtherAppReward, this,
                        true);
}

void PubScene::Response_InstallOtherAppReward(eng::HttpClient*, eng::HttpResponse* response) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_EVENT_INSTALLAPPREWARD, response, false);
    Json::Value json;
    GGGameData* data = GGGameData::sharedGameData();
    if (server->CheckResponse(reply, json, this, this)) {
        // The offer goes, so a refused reward is not asked for again.
        data->EraseEventType(kEventInstallOtherApp);
        return;
    }
    // The reward waits in the gift box; the reveal shows what went there.
    data->EraseEventType(JsonRead::Int(json, "RewardType"));
    data->m_AccountInfo.NewMailBadge = 1;
    NewCheck();
    ShowInstallReward(JsonRead::Int(json, "RewardValue"));
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kRewardSound, false);
}

void PubScene::ShowInstallReward(int gems) {
    // Over the event list when it is open, else over the lobby.
    auto* events = dynamic_cast<EventListPopup*>(getChildByTag(kTagEventListPopup));
    if (events) {
        events->RefreshUI();
    }
    XManCardSelectPopup* reveal = events ? XManCardSelectPopup::Open(events, POPUP_PARENT_POPUP)
                                         : XManCardSelectPopup::Open(this, POPUP_PARENT_SCENE);
    // Without gems it shows no reward, and closes at a touch.
    if (reveal && gems > 0) {
        reveal->SetReward(0, kRevealReward_Gem, gems);
        reveal->DisplayRewardMsg(kInstallRewardTitle);
    }
}
