// The shop's free offers: the free card and the free gems for a rewarded video, the offerwall for gold.
#include "popups/cards_shop/TreasurePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/BoughtCards.h"
#include "popups/cards_shop/VideoReward.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"

#include <cstring>

namespace {

// Kinds handed to ShowAdc. The answer to the card video comes back to EventCallback under the
// TAPJOY event and the answer to the gem video under ADC, so the cases there must be told apart by
// code and not by event name.
constexpr int kFreeCardVideo = 2;
constexpr int kFreeGemVideo = 1;
constexpr int kOfferwall = 1;
// The Java side's word for a video watched to its end.
constexpr char kVideoWatched[] = "apv";
// More cards than this leave no room for a free one.
constexpr std::size_t kFreeCardRoom = 59;
constexpr int kInventoryFullText = 40030026;
constexpr int kNoVideoText = 40030009;
constexpr int kRestMinutes = 240;
constexpr int kFreeCardTrackEvent = 40234;
constexpr int kBadgeKind = 4;
constexpr int kFreeCardBadge = 1;
constexpr int kFreeGemBadge = 2;
constexpr int kPurchaseSound = 11;

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

PlatformManager* Platform() {
    return PlatformManager::sharedPlatformManager();
}

void PauseSound() {
    GGSoundManager::sharedSoundManager()->PauseBGM();
    GGSoundManager::sharedSoundManager()->PauseAllEff();
}

void PlayPurchaseSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kPurchaseSound, false);
}

} // namespace

// CanFreeXManCardMin is the gate: while it is above 0 a tap is dropped without even a click.
// StartRest sets it to 240 and UpdateTime puts it back to 0 once the end time has passed.
void TreasurePopup::menuFreeCardCallback(eng::Ref*) {
    if (Account().CanFreeXManCardMin > 0) {
        return;
    }
    PopupParts::PlayClick();
    // With 59 cards held the video still starts; with 60 the inventory message opens instead, so
    // nobody watches a video for a card that has no room.
    if (Account().XmanCardInfoMap.size() > kFreeCardRoom) {
        OpenMessage(kInventoryFullText, kPopupBtn2, 0, eng::Node::kInvalidTag, true);
        return;
    }
    Platform()->ShowAdc(this, kFreeCardVideo);
    PauseSound();
}

void TreasurePopup::menuFreeGemCallback(eng::Ref*) {
    if (Account().CanFreeGemMin > 0) {
        return;
    }
    PopupParts::PlayClick();
    Platform()->ShowAdc(this, kFreeGemVideo);
    PauseSound();
}

void TreasurePopup::menuFreeGoldCallback(eng::Ref*) {
    PopupParts::PlayClick();
    // The offerwall's rewards reach the account through the bridge; the shop waits for nothing.
    Platform()->ShowTapjoy(nullptr, kOfferwall);
}

void TreasurePopup::EventCallback(int code, const char* data) {
    switch (code) {
    case ePLAT_EVENT_TAPJOY | PlatformCode::kResultSuccess:
        // A success code alone earns nothing: the text must be exactly the watched word. Null or
        // another text sends no request, and the sound still resumes below the switch.
        if (data && std::strcmp(data, kVideoWatched) == 0) {
            Request_FreeXManCard();
        }
        break;
    case ePLAT_EVENT_TAPJOY | PlatformCode::kResultFailure:
        OpenMessage(kNoVideoText, kPopupBtn3, kPopupZOrderLow, kTagFreeCardOffer, true);
        break;
    case ePLAT_EVENT_ADC | PlatformCode::kResultSuccess:
        Request_FreeGem(data);
        break;
    case ePLAT_EVENT_ADC | PlatformCode::kResultFailure:
        OpenMessage(kNoVideoText, kPopupBtn3, kPopupZOrderLow, kTagFreeGemOffer, true);
        break;
    default:
        // Busy has to go first, because Reactivate ends in SetMenuActive, which keeps everything
        // off while the shop is busy.
        SetBusy(false);
        Reactivate();
        break;
    }
    // Every case breaks out to here, so the sound that the offer's tap paused comes back whatever
    // the result was.
    GGSoundManager::sharedSoundManager()->ResumeBGM();
    GGSoundManager::sharedSoundManager()->ResumeAllEff();
}

void TreasurePopup::Request_FreeXManCard() {
    Platform()->CheckBadge();
    Platform()->AalarmBadge(kBadgeKind, kFreeCardBadge);
    Platform()->SendTrackEvent(kFreeCardTrackEvent);
    // Item index 0 makes SendRequest leave the item out of the query; the operation name says it
    // all.
    SendRequest(API_GET_FREEXMANCARD, "get_freexmancard", 0, &TreasurePopup::Response_FreeXManCard);
}

void TreasurePopup::Request_FreeGem(const char* reward) {
    // Parsed before anything else happens: a text that gives no number returns with the touch
    // still on and no badge call made.
    const std::optional<int> amount = ParseVideoReward(reward);
    if (!amount) {
        GGCommonUtil::LOG("TreasurePopup: video reward that is no whole number; nothing asked for");
        return;
    }
    Platform()->CheckBadge();
    Platform()->AalarmBadge(kBadgeKind, kFreeGemBadge);
    // The query carries a reward amount instead of an item index, so it does not go through
    // SendRequest and has to switch the touch off itself.
    SetTouchEnable(false);
    PopupRequest::Send(this, API_ADPOP_REWARD,
                       ServerQuery::ForAccount("adpop_reward", Account(), true).Int("reward", *amount),
                       &TreasurePopup::Response_FreeGem);
}

void TreasurePopup::Response_FreeXManCard(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    PlayPurchaseSound();
    if (!TakeReply(API_GET_FREEXMANCARD, response, reply)) {
        return;
    }
    ShopReveal::Open(this, ShopReveal::Face::FreeCards, BoughtCards::Store(reply), 0);
    RefreshTopBar();
    AccountInfo& account = Account();
    // The rest begins only after a reply was taken. A failed request returns above and leaves the
    // offer ready for another try.
    StartRest(m_freeCard, account.CanFreeXManCardMin, account.NextFreeXManCardTime);
}

void TreasurePopup::Response_FreeGem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!TakeReply(API_ADPOP_REWARD, response, reply)) {
        return;
    }
    PlayPurchaseSound();
    // The reveal gets an empty card list, and the amount it shows is the one in the reply, not the
    // one that was asked for.
    ShopReveal::Open(this, ShopReveal::Face::VideoGems, {}, JsonRead::Int(reply, "RewardValue"));
    AccountInfo& account = Account();
    // The gems wait in the gift box.
    account.NewMailBadge = 1;
    StartRest(m_freeGem, account.CanFreeGemMin, account.NextFreeGemTime);
}

// Sets the three things that must agree: the minutes that block the tap, the end time that
// UpdateTime compares, and the resting cover without which UpdateTime skips the offer. The
// references point into the account, so the rest is kept there and not in the popup. Started at
// 10:00, an offer rests until 14:00.
void TreasurePopup::StartRest(FreeOfferCover& cover, int& minutes, eng::TimeOfDay& end) {
    minutes = kRestMinutes;
    end = FreeOfferCover::MinutesFromNow(kRestMinutes);
    cover.ShowResting(FreeOfferCover::TimeLeftText(kRestMinutes));
}
