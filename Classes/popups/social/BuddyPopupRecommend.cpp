// The friends popup's operations that no screen reaches: recommending a player by nickname, the texts of the
// recommendation counts, the recommend, link and Google buttons' handlers and the local time as a date text.
#include "popups/social/BuddyPopup.h"

#include "app/GGCommonUtil.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "platform/PlatformTypes.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"

namespace {

constexpr int kOwnNickname = 40010030;
constexpr int kLinkRefused = 34010109;
constexpr int kRecommendCountFormat = 33010084;
constexpr int kRecommendGoalFormat = 33010085;
constexpr int kRecommendGoals[] = {1, 3, 10, 20, 50};

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

} // namespace

void BuddyPopup::Request_NicknameRecommend(const std::string& nickname) {
    if (nickname == Account().NickName) {
        ShowMessage(kOwnNickname);
        return;
    }
    // Plain, as the server takes it; the nickname goes percent-encoded, as a search's does.
    ServerQuery query = ServerQuery::ForAccount("recommend_friend", Account(), true);
    query.Int64("kavidx", Account().PlatformAccountIdx).Text("friendnickname", nickname);
    PopupRequest::Send(this, API_RECOMMEND_FRIEND, query, &BuddyPopup::Response_NicknameRecommend, false);
}

void BuddyPopup::Response_NicknameRecommend(eng::HttpClient*, eng::HttpResponse* response) {
    // The reply carries nothing the popup keeps: it is only judged, and a fault shown.
    Json::Value json;
    PopupRequest::Receive(this, API_RECOMMEND_FRIEND, response, json, m_closeButton);
}

std::string BuddyPopup::RecommendCountText() {
    return TextFormat::Format(GGGameData::sharedGameData()->GetStringData(kRecommendCountFormat),
                              {BuddyLists::Shared().myRecommendedCount});
}

std::vector<std::string> BuddyPopup::RecommendGoalTexts() {
    const char* format = GGGameData::sharedGameData()->GetStringData(kRecommendGoalFormat);
    std::vector<std::string> texts;
    for (const int goal : kRecommendGoals) {
        texts.push_back(TextFormat::Format(format, {goal}));
    }
    return texts;
}

void BuddyPopup::LinkButtonCallback(eng::Ref*) {
    if (Account().LoginType == ePLAT_LOGIN_FACEBOOK) {
        return;
    }
    ShowMessage(kLinkRefused);
}

void BuddyPopup::GoogleButtonCallback(eng::Ref*) {
    PopupParts::PlayClick();
}

std::string BuddyPopup::GetTimeToString() {
    // A time of day is far beyond a day's seconds, so it reads as the local date and time.
    return GGCommonUtil::GetTimeToString(static_cast<long>(GGCommonUtil::getCurrentTime()));
}
