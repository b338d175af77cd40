/*
 * Reports used items and beaten X-Men or dragons to the server and books what it answers. Each
 * Request_ method passes its parameters to SendBattleRequest, which names the matching Response_
 * method as the callback. The responses first go through TakeReply, and a failed reply changes no
 * game data. Item use updates the account's item record and the use counter, while both hunts
 * share TakeHuntDrop and add to the reward list.
 */
#include "battle/PlayScene.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"

#include <limits>
#include <string>

namespace {

constexpr int kRewardKindItem = 6;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Ends the request and lets the communicator check the reply; false (its popup shown) when it failed.
bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json, eng::Node* layer) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(id, response, false);
    // A null result from CheckResponse means success. Only then may the caller read json.
    return server->CheckResponse(reply, json, layer, layer) == nullptr;
}

// The reply's item index; 0, logged, when it names no item (missing, 0 or beyond the int range).
int ReplyItemIdx(const Json::Value& object, const char* what) {
    const unsigned idx = JsonRead::Uint(object, "ItemIdx");
    // The range is tested while the value is still unsigned: 2147483648 would not fit an int, so
    // it gives 0 instead of a wrapped negative index.
    if (idx == 0 || idx > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        GGCommonUtil::LOG("PlayScene: %s reply names no item; ignored", what);
        return 0;
    }
    return static_cast<int>(idx);
}

// A hunt reply's drop, an item, goes to the reward list the result scene shows.
void TakeHuntDrop(kHTTPSendAPI id, eng::HttpResponse* response, eng::Node* layer) {
    Json::Value json;
    if (!TakeReply(id, response, json, layer)) {
        return;
    }
    const Json::Value& drop = JsonRead::Member(json, "DropItemInfo");
    // A hunt without a drop is a normal outcome, so it ends here without the log line that
    // ReplyItemIdx would write.
    if (!drop.isObject() || drop.empty()) {
        return;
    }
    const int itemIdx = ReplyItemIdx(drop, "hunt drop");
    if (itemIdx == 0) {
        return;
    }
    ListRewardData reward;
    reward.Type = kRewardKindItem;
    reward.RewardIdx = itemIdx;
    // RewardValue holds the number added by this drop, ResultValue the resulting number the server
    // reports.
    reward.RewardValue = JsonRead::Int(drop, "AddItemNum");
    reward.ResultValue = JsonRead::Int(drop, "ResultItemNum");
    Data()->AddRewardData(reward);
}

} // namespace

// --- battle requests ---

void PlayScene::SendBattleRequest(int apiId, const char* operation, const std::string& extra,
                                  void (PlayScene::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
    const AccountInfo& account = Data()->m_AccountInfo;
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // Base address and query are joined first and encrypted as one string with the account's key.
    // The extra part is appended to the query, which is why each caller starts it with "&", as in
    // "&itemidx=12".
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + LoginQuery::Build(account, operation, extra), account.CryptoKey);
    server->SendRequest(static_cast<kHTTPSendAPI>(apiId), url, handler, this, false);
}

void PlayScene::Request_UseItem(int itemidx) {
    SendBattleRequest(API_USE_ITEM, "use_item", "&itemidx=" + std::to_string(itemidx),
                      &PlayScene::Response_UseItem);
}

void PlayScene::Request_HuntXMan(int xmanidx, long damageeff) {
    SendBattleRequest(API_HUNT_XMAN, "hunt_xman",
                      "&xmanidx=" + std::to_string(xmanidx) + "&damageeff=" + std::to_string(damageeff),
                      &PlayScene::Response_HuntXMan);
}

void PlayScene::Request_HuntDragon(int dragonidx) {
    SendBattleRequest(API_HUNT_DRAGON, "hunt_dragon", "&dragonidx=" + std::to_string(dragonidx),
                      &PlayScene::Response_HuntDragon);
}

void PlayScene::Response_UseItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_USE_ITEM, response, json, this)) {
        return;
    }
    GGGameData* data = Data();
    ItemInfo info;
    info.ItemIdx = ReplyItemIdx(json, "use_item");
    info.ItemNum = JsonRead::Int(json, "ItemNum");
    // Index 0 marks a reply without a usable item, so no record is written under it. The use is
    // still counted below, because the request itself succeeded.
    if (info.ItemIdx != 0) {
        data->SetAccountItemInfo(info);
    }
    // Counted once the server has taken the item.
    ++data->m_PlayInfo.UseItemCount;
}

void PlayScene::Response_HuntXMan(eng::HttpClient*, eng::HttpResponse* response) {
    TakeHuntDrop(API_HUNT_XMAN, response, this);
}

void PlayScene::Response_HuntDragon(eng::HttpClient*, eng::HttpResponse* response) {
    TakeHuntDrop(API_HUNT_DRAGON, response, this);
}
