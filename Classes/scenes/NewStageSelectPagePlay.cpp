// The stage page's buttons: close, Ready, Auto with autostart_play.do, and the auto-play resets.
#include "scenes/NewStageSelectPage.h"

#include "app/BaseScene.h"
#include "app/EmptyScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"
#include "resources/LabelTTF.h"
#include "scenes/AutoPlayPopup.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"
#include "scenes/StageMapLayout.h"

#include <json/value.h>
#include <string>

namespace {

constexpr int kNoThreeStarsMessage = 33010230;
const eng::Size kMessageSize(340, 230);

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

void SetEnabled(eng::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

} // namespace

// Also false when the castle has no record, so after a true result a caller can use the record
// without a null check.
bool NewStageSelectPage::HasThreeStars() const {
    const StageInfo* record = Data()->GetStageInfoWithCastleNum(m_nCastle);
    return record && record->Star >= kAutoPlayStars;
}

// The choice yields a reference to one of two account fields, so the single assignment writes the
// hard or the normal one and leaves the other campaign's last castle alone.
void NewStageSelectPage::SaveLastCastle() const {
    AccountInfo& account = Data()->m_AccountInfo;
    (StageMapLayout::IsHardCastle(m_nCastle) ? account.LastHardCastle : account.LastNormalCastle) = m_nCastle;
    Data()->SaveClientConfigFile();
}

// Switches the page's menu off only once the popup is in place. A popup that could not be made
// returns early with the menu still active, since no answer would come to give it back.
void NewStageSelectPage::OpenPopup(BasePopup* popup) {
    if (!popup) {
        return;
    }
    popup->setPosition(kPopupCenterX, kPopupCenterY);
    popup->SetParentType(this, POPUP_PARENT_DELEGATE);
    popup->SetDelegate(this);
    addChild(popup, kPopupZOrder);
    SetMenuActive(false);
}

void NewStageSelectPage::menuCloseCallback(eng::Ref*) {
    // A reply must still find the page it was sent from.
    if (m_bRequestOut) {
        return;
    }
    PlayClick();
    if (m_pOwner) {
        m_pOwner->SetMenuActive(true);
    }
    // Hiding has to go through Show, which also takes the page off the map's count of open popups.
    Show(false);
}

void NewStageSelectPage::menuReadyCallback(eng::Ref*) {
    PlayClick();
    SaveLastCastle();
    // Clears the mark that an auto play sets to 1, so that it doesn't carry over into a battle the
    // player fights.
    Data()->m_AccountInfo.AutoPlayResult = 0;
    eng::Director::instance().replaceScene(EmptyScene<ReadyScene>::scene());
}

void NewStageSelectPage::menuAutoCallback(eng::Ref*) {
    PlayClick();
    SaveLastCastle();
    // Comes first because it also proves that the record exists, and the castle's limit below is
    // read through that record.
    if (!HasThreeStars()) {
        OpenPopup(MessagePopup::create(kMessageSize, kPopupBtn10, kNoThreeStarsMessage));
        return;
    }
    const StageInfo* record = Data()->GetStageInfoWithCastleNum(m_nCastle);
    // The day's limit goes before the castle's: with 10 plays today and 3 on this castle, the
    // daily reset is the one offered.
    if (Data()->m_AccountInfo.TotalAutoPlayCount >= kDailyAutoPlays) {
        OpenPopup(AutoPlayPopup::create(AutoPlayPopup::kDailyReset, m_nCastle));
    } else if (record->AutoPlayCount >= kCastleAutoPlays) {
        OpenPopup(AutoPlayPopup::create(AutoPlayPopup::kCastleReset, m_nCastle));
    } else {
        Request_AutoStartPlay();
    }
}

void NewStageSelectPage::menuResetStageAutoCallback(eng::Ref*) {
    PlayClick();
    // Without three stars the click only makes its sound; no reset is offered for a castle that
    // can't be auto played.
    if (HasThreeStars()) {
        OpenPopup(AutoPlayPopup::create(AutoPlayPopup::kCastleReset, m_nCastle));
    }
}

void NewStageSelectPage::Request_AutoStartPlay() {
    SetEnabled(m_pReadyButton, false);
    SetEnabled(m_pAutoButton, false);
    // Set before the request goes out, so Close and IsBusy hold the page in place from the start.
    m_bRequestOut = true;
    const AccountInfo& account = Data()->m_AccountInfo;
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // The castle number goes out as the stage key, so hard castle 1007 adds "&stagekey=1007".
    const std::string query =
        LoginQuery::Build(account, "autostart_play", "&stagekey=" + std::to_string(m_nCastle));
    const std::string url =
        GGEncryptManager::sharedEncrytManager()->Encrypt(server->GetBaseURL() + query, account.CryptoKey);
    server->SendRequest(API_AUTOSTART_PLAY, url, &NewStageSelectPage::Response_AutoStartPlay, this, true);
}

void NewStageSelectPage::Response_AutoStartPlay(eng::HttpClient*, eng::HttpResponse* response) {
    // Cleared ahead of the early returns below, so a late or refused reply doesn't leave the page
    // busy for good.
    m_bRequestOut = false;
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_AUTOSTART_PLAY, response, false);
    if (!m_pOwner) {
        GGCommonUtil::LOG("autostart_play reply after the stage map has gone; ignored");
        return;
    }
    Json::Value json;
    // A true result stops here, before the account or the record is changed and without leaving
    // the map.
    if (server->CheckResponse(reply, json, m_pOwner, m_pOwner)) {
        // Ready and Auto stay off until the page is filled again; the map gives the rest of the page
        // back once the message has gone.
        SetMenuActive(false);
        return;
    }
    SetEnabled(m_pReadyButton, true);
    SetEnabled(m_pAutoButton, true);
    GGGameData* data = Data();
    AccountInfo& account = data->m_AccountInfo;
    // The present count is passed as the fallback, so a reply without the field keeps it.
    account.TotalAutoPlayCount = JsonRead::Int(json, "TotalAutoPlayCount", account.TotalAutoPlayCount);
    account.SetBulraFromReply(json);
    // Guards the record, which is null for a castle never recorded.
    if (HasThreeStars()) {
        StageInfo* record = data->GetStageInfoWithCastleNum(m_nCastle);
        record->AutoPlayCount = JsonRead::Int(json, "StageAutoPlayCount", record->AutoPlayCount);
    }
    // No battle was fought, so its outcome is written by hand: a success with no score, combo or
    // gold. Otherwise the figures of the last real battle would still be there when the result
    // scene opens.
    data->m_BattleSuccess = 1;
    data->SetScore(0);
    data->SetComboScore(0);
    data->SetGold(0);
    account.AutoPlayResult = 1;
    eng::Director::instance().replaceScene(EmptyScene<ResultScene>::scene());
}

// Sets the label and the plus button directly instead of filling the page again, then clears the
// stored count so that the next refresh shows the same.
void NewStageSelectPage::ResetStageAutoPlayCount() {
    if (m_pOwner) {
        m_pOwner->UpdateAssetInfo();
    }
    if (m_pAutoPlayLabel) {
        m_pAutoPlayLabel->setString("0 / " + std::to_string(kCastleAutoPlays));
    }
    if (m_pPlusButton) {
        m_pPlusButton->setVisible(false);
    }
    Data()->ClearStageAutoPlayCount(m_nCastle);
    RefreshAutoButton();
}

// The day's count has no label on this page, so only the map's asset display and the Auto button
// are brought up to date.
void NewStageSelectPage::ResetTotalAutoPlayCount() {
    if (m_pOwner) {
        m_pOwner->UpdateAssetInfo();
    }
    RefreshAutoButton();
}

// Undoes the switching off in OpenPopup. All five answers do the same, because the menu would stay
// dead after any answer that left this out.
void NewStageSelectPage::DelegateClosePopup(eng::Ref*) {
    SetMenuActive(true);
}

void NewStageSelectPage::DelegateClosePopupWithOK(eng::Ref*) {
    SetMenuActive(true);
}

void NewStageSelectPage::DelegateClosePopupWithCANCEL(eng::Ref*) {
    SetMenuActive(true);
}

void NewStageSelectPage::DelegateClosePopupWithYES(eng::Ref*) {
    SetMenuActive(true);
}

void NewStageSelectPage::DelegateClosePopupWithNO(eng::Ref*) {
    SetMenuActive(true);
}
