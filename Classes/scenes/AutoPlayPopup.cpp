/*
 * Offers the reset buttons for one of two auto-play limits and turns a tap into one server
 * request. The paid buttons send theirs straight away, while the free one plays a rewarded video
 * first and sends when the platform reports that it was watched. Each request takes the same road:
 * SendReset locks the popup, the matching response method calls TakeReply to unlock it and sort
 * out errors, and FinishReset tells the parent page and closes. A response method writes the
 * shared account before FinishReset runs, so the page is called with the new values already in
 * place.
 */
#include "scenes/AutoPlayPopup.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupCreate.h"
#include "app/PopupPanel.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "scenes/NewStageSelectPage.h"

#include <json/value.h>
#include <string>

namespace {

const eng::Size kSize(405, 234);
// The text box leaves 49 points of the panel's width and 40 of its height free as a margin around
// the text.
const eng::Size kPanelSize(379, 135);
const eng::Vec2 kPanelPosition(202, 155);
const eng::Size kTextBox(330, 95);
constexpr int kCastleText = 33010231;
constexpr int kDailyText = 33010232;

// The lone castle button sits at half the frame's width, 405 / 2 = 202.5. The daily pair is
// balanced around the same point: (106 + 299) / 2 = 202.5.
const eng::Vec2 kStageResetPosition(202.5f, 47);
const eng::Vec2 kFreeResetPosition(106, 47);
const eng::Vec2 kTotalResetPosition(299, 47);
constexpr int kStageResetCaption = 33010352;
constexpr int kFreeResetCaption = 33010312;
constexpr int kTotalResetCaption = 33010351;
const eng::Vec2 kStageResetCaptionOffset(-30, 0);
const eng::Vec2 kTotalResetCaptionOffset(0, 12);

constexpr int kVideoFailedMessage = 40030009;
const eng::Size kMessageSize(340, 230);
// The video's success carries this text.
constexpr char kVideoWatched[] = "apv";

// Gives a reference to the one shared account. Callers that write must keep it as a reference,
// since a copy would lose the new gems and counts.
AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// Accepts null because a popup creates only its own mode's buttons. Callers can therefore name all
// three without testing the mode.
void SetEnabled(eng::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

} // namespace

AutoPlayPopup* AutoPlayPopup::create(int mode, int castle) {
    return CreatePopupWithSize<AutoPlayPopup>(mode, castle);
}

bool AutoPlayPopup::initWithSize(int mode, int castle) {
    if (!BasePopup::initWithSize(kSize, "popup_small_01.png", kPopupBtn10, true)) {
        return false;
    }
    // Any value other than 1 becomes the daily mode, so 0 or 7 acts as 2 and the code below has
    // just two cases to tell apart.
    m_mode = mode == kCastleReset ? kCastleReset : kDailyReset;
    m_nCastle = castle;
    eng::NineSliceSprite* panel = CreatePopupPanel("popup_small_02.png", kPanelSize, kPanelPosition);
    m_frame->addChild(panel);
    const int text = m_mode == kCastleReset ? kCastleText : kDailyText;
    if (eng::LabelTTF* label = GGGameData::sharedGameData()->GetStringLabelTTF(text, kTextBox)) {
        const eng::Size& panelSize = panel->getContentSize();
        label->setPosition(panelSize.width / 2, panelSize.height / 2);
        panel->addChild(label);
    }

    std::vector<eng::MenuItem*> items = {AddCloseButton()};
    // The other mode's button pointers stay null, and the placing loop and SetEnabled rely on
    // that.
    if (m_mode == kCastleReset) {
        m_pStageReset =
            GGButtonItem::NewCreate(this, "common01_button_13", &AutoPlayPopup::menuStageResetCallback,
                                    kStageResetCaption, 0, kStageResetCaptionOffset);
        items.push_back(m_pStageReset);
    } else {
        m_pFreeReset =
            GGButtonItem::NewCreate(this, "common01_button_11", &AutoPlayPopup::menuFreeResetCallback,
                                    kFreeResetCaption, 0, eng::Vec2());
        m_pTotalReset =
            GGButtonItem::NewCreate(this, "common01_button_12", &AutoPlayPopup::menuTotalResetCallback,
                                    kTotalResetCaption, 0, kTotalResetCaptionOffset);
        items.push_back(m_pFreeReset);
        items.push_back(m_pTotalReset);
    }
    // This table copies the pointers, so it has to be built after the buttons are created.
    const std::pair<eng::MenuItem*, eng::Vec2> placed[] = {{m_pStageReset, kStageResetPosition},
                                                           {m_pFreeReset, kFreeResetPosition},
                                                           {m_pTotalReset, kTotalResetPosition}};
    for (const auto& [item, position] : placed) {
        if (item) {
            item->setPosition(position);
        }
    }
    AddButtonMenu(items);
    ApplyButtonRules();
    return true;
}

void AutoPlayPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}

void AutoPlayPopup::onExit() {
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    BasePopup::onExit();
}

// Works the states out afresh from the account, so it can follow any earlier disabling. With 7
// gems the castle reset (5) is on and the paid daily reset (10) is off; exactly 10 gems turn the
// latter on.
void AutoPlayPopup::ApplyButtonRules() {
    const AccountInfo& account = Account();
    SetEnabled(m_pStageReset, account.Gem >= kCastleResetGems);
    SetEnabled(m_pTotalReset, account.Gem >= kDailyResetGems);
    SetEnabled(m_pFreeReset, account.CanFreeResetAutoPlay != 0);
}

void AutoPlayPopup::menuStageResetCallback(eng::Ref*) {
    // A tap during a pending request ends here, before the click sound and before a second request
    // could go out.
    if (IsBusy()) {
        return;
    }
    PlayClick();
    Request_ResetStageAutoPlayCount();
}

void AutoPlayPopup::menuTotalResetCallback(eng::Ref*) {
    if (IsBusy()) {
        return;
    }
    PlayClick();
    Request_ResetTotalAutoPlayCount();
}

// Sends no request itself: the reset waits for EventCallback, which also resumes the music and
// effects paused here.
void AutoPlayPopup::menuFreeResetCallback(eng::Ref*) {
    if (IsBusy()) {
        return;
    }
    PlayClick();
    PlatformManager::sharedPlatformManager()->ShowTapjoy(this, kVideoKind);
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->PauseBGM();
    sound->PauseAllEff();
}

void AutoPlayPopup::EventCallback(int code, const char* data) {
    if (PlatformCode::EventOf(code) == ePLAT_EVENT_TAPJOY) {
        const int result = PlatformCode::ResultOf(code);
        // The null test must come before the comparison, because building a std::string from a
        // null pointer is undefined. A success with any other text sends no reset.
        if (result == PlatformCode::kResultSuccess && data && std::string(data) == kVideoWatched) {
            Request_ResetFreeAutoPlayCount();
        } else if (result == PlatformCode::kResultFailure) {
            // Kept as the game has always had it: the message's YES still takes the free reset.
            if (MessagePopup* message = MessagePopup::create(kMessageSize, kPopupBtn3, kVideoFailedMessage)) {
                message->setPosition(kPopupCenterX, kPopupCenterY);
                message->SetParentType(this, POPUP_PARENT_POPUP);
                message->SetDelegate(this);
                addChild(message, kPopupZOrderLow);
            }
        }
    }
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->ResumeBGM();
    sound->ResumeAllEff();
}

void AutoPlayPopup::DelegateClosePopupWithYES(eng::Ref*) {
    Request_ResetFreeAutoPlayCount();
}

// Locks before sending, so no second tap can slip in. TakeReply is the only place here that
// unlocks, so every `handler` must call it, with the same `id`. `extra` is appended to the query
// as it stands and needs its own leading "&".
void AutoPlayPopup::SendReset(kHTTPSendAPI id, const char* operation, const std::string& extra,
                              ReplyHandler handler) {
    SetBusy(true);
    SetEnabled(m_pStageReset, false);
    SetEnabled(m_pTotalReset, false);
    SetEnabled(m_pFreeReset, false);
    const AccountInfo& account = Account();
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + LoginQuery::Build(account, operation, extra), account.CryptoKey);
    server->SendRequest(id, url, handler, this, true);
}

bool AutoPlayPopup::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json) {
    // Unlocking comes before any check, so a failed reply also leaves the popup usable. The button
    // rules still see the old gems here; a success stores the new ones afterwards.
    SetBusy(false);
    ApplyButtonRules();
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // The request is ended before the running test, so this also happens for a popup that has left
    // the screen.
    const std::string reply = server->EndResponse(id, response, false);
    if (!isRunning()) {
        GGCommonUtil::LOG("Auto-play reset reply (request %d) after the popup has gone; ignored",
                          static_cast<int>(id));
        return false;
    }
    // Messages open over this popup, so that its buttons are off beneath them; exit and restart
    // messages go on the map.
    return server->CheckResponse(reply, json, this, this) == nullptr;
}

void AutoPlayPopup::FinishReset(void (NewStageSelectPage::*tellPage)()) {
    // Closing lets go of the popup while this call still runs.
    eng::RefPtr<AutoPlayPopup> keepAlive(this);
    // The parent is looked up before closing. If it is not a stage page the cast gives null, and
    // the popup closes without telling anyone.
    if (auto* page = dynamic_cast<NewStageSelectPage*>(getParent())) {
        (page->*tellPage)();
    }
    BasePopup::ClosePopup(this);
}

// For castle 3 the extra text is "&castlenum=3". The two daily resets name no castle and pass an
// empty one.
void AutoPlayPopup::Request_ResetStageAutoPlayCount() {
    SendReset(API_RESET_STAGEAUTOPLAYCOUNT, "reset_stageautoplaycount",
              "&castlenum=" + std::to_string(m_nCastle), &AutoPlayPopup::Response_ResetStageAutoPlayCount);
}

void AutoPlayPopup::Response_ResetStageAutoPlayCount(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_RESET_STAGEAUTOPLAYCOUNT, response, json)) {
        return;
    }
    Account().SetGemFromReply(json);
    FinishReset(&NewStageSelectPage::ResetStageAutoPlayCount);
}

void AutoPlayPopup::Request_ResetTotalAutoPlayCount() {
    SendReset(API_RESET_TOTALAUTOPLAYCOUNT, "reset_totalautoplaycount", "",
              &AutoPlayPopup::Response_ResetTotalAutoPlayCount);
}

void AutoPlayPopup::Response_ResetTotalAutoPlayCount(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_RESET_TOTALAUTOPLAYCOUNT, response, json)) {
        return;
    }
    AccountInfo& account = Account();
    // The present count is passed as the fallback, so a reply without this field leaves it
    // unchanged.
    account.TotalAutoPlayCount = JsonRead::Int(json, "TotalAutoPlayCount", account.TotalAutoPlayCount);
    account.SetGemFromReply(json);
    FinishReset(&NewStageSelectPage::ResetTotalAutoPlayCount);
}

void AutoPlayPopup::Request_ResetFreeAutoPlayCount() {
    SendReset(API_RESET_FREEAUTOPLAYCOUNT, "reset_freeautoplaycount", "",
              &AutoPlayPopup::Response_ResetFreeAutoPlayCount);
}

void AutoPlayPopup::Response_ResetFreeAutoPlayCount(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_RESET_FREEAUTOPLAYCOUNT, response, json)) {
        return;
    }
    AccountInfo& account = Account();
    account.TotalAutoPlayCount = JsonRead::Int(json, "TotalAutoPlayCount", account.TotalAutoPlayCount);
    // The day's free reset is marked as used locally, not read from the reply, so the free button
    // stays off if the popup is opened again. Gems are left alone, as this reset costs none.
    account.CanFreeResetAutoPlay = 0;
    // The page gets the same call as after the paid daily reset, since both change the same total
    // count.
    FinishReset(&NewStageSelectPage::ResetTotalAutoPlayCount);
}
