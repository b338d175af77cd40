#include "popups/social/RankingPopup.h"

#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGHttpCommunicator.h"

#include <json/value.h>

namespace {
const eng::Size kSize(960, 640);
constexpr int kTagRankingPopup = 108;
} // namespace

RankingPopup* RankingPopup::create() {
    return eng::createAutoreleased<RankingPopup>();
}

bool RankingPopup::init() {
    if (!initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagRankingPopup);
    return true;
}

void RankingPopup::Response_MyRank(eng::HttpClient*, eng::HttpResponse* response) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_GET_MYRANK2, response, false);
    Json::Value json;
    if (server->CheckResponse(reply, json, getParent(), this)) {
        return;
    }
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.MyGlobalRank = JsonRead::Int(json, "MyGlobalRank");
    account.MyRankScore = JsonRead::Int(JsonRead::Member(json, "MyRankInfo"), "TotalScore");
}
