/*
 * Works out from the account, the running events and the clock which greeting popups are due, then
 * hands them out in enum order. Fill sets one flag per popup and Front finds the first flag still
 * set. Front takes nothing out, so the caller must Remove an entry before asking for the next one.
 */
#include "scenes/LobbyStartupQueue.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"

#include <algorithm>

namespace {

constexpr int kEventPackageSale = 1;
constexpr int kEventGemSale = 12;
// The sale notices come back one day after the player asked not to see them again.
constexpr std::time_t kSaleNoticePause = 86400;

} // namespace

void LobbyStartupQueue::Fill(std::time_t now) {
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    // Strictly more than 86400 s must have passed; at exactly one day both sale notices still stay
    // away.
    const bool salePauseOver = now - account.FirstBillingPopupDate > kSaleNoticePause;
    queued_[Index(LobbyStartupPopup::PackageSale)] = data->IsEventTypeOn(kEventPackageSale) && salePauseOver;
    queued_[Index(LobbyStartupPopup::GemSaleEvent)] = data->IsEventTypeOn(kEventGemSale) && salePauseOver;
    queued_[Index(LobbyStartupPopup::GemSale)] = account.GemSale > 0;
    queued_[Index(LobbyStartupPopup::DailyReward)] = account.ShowSelectReward != 0;
    queued_[Index(LobbyStartupPopup::Attendance)] = account.AttendanceClaimable != 0;
    queued_[Index(LobbyStartupPopup::OneDay)] = account.bShowOneDay != 0;
    queued_[Index(LobbyStartupPopup::OneDayReward)] = account.bShowOneDayReward != 0;
    // The stored date is single precision, so the time is compared in single precision too.
    const bool noticeDue =
        account.RankNation[0] != '\0' && account.RankingNationNoticeDate < static_cast<float>(now);
    queued_[Index(LobbyStartupPopup::CountryNotice)] = noticeDue;
    if (noticeDue) {
        account.RankingNationNoticeDate = GGCommonUtil::GetNextMonday();
        data->SaveClientConfigFile();
    }
}

int LobbyStartupQueue::Pending() const {
    return static_cast<int>(std::count(queued_.begin(), queued_.end(), true));
}

bool LobbyStartupQueue::Front(LobbyStartupPopup& entry) const {
    const auto first = std::find(queued_.begin(), queued_.end(), true);
    if (first == queued_.end()) {
        return false;
    }
    // Index casts the enum straight to an array place, so the distance is the enum value: a first
    // flag at place 4 gives PackageSale.
    entry = static_cast<LobbyStartupPopup>(first - queued_.begin());
    return true;
}
