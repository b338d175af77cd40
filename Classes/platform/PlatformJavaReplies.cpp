// The game server's replies to the Java side's requests. The bridge is their target and lives for the
// whole process, so each reply is handled exactly once, whatever the scenes did meanwhile.
#include "platform/PlatformManager.h"

#include "app/BasePopup.h"
#include "app/BaseScene.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "base/Log.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "java/JavaSide.h"
#include "net/GGHttpCommunicator.h"
#include "nodes/Scene.h"
#include "platform/BillingKey.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kPopupZOrder = 63;
const eng::Vec2 kPopupPoint(480, 320);

// The running scene's game scenes (kind other than -1), in child order.
std::vector<BaseScene*> GameScenes() {
    // Stays empty when no scene is running, which both placing functions treat as nowhere to put a
    // popup.
    std::vector<BaseScene*> scenes;
    if (eng::Scene* running = eng::Director::instance().getRunningScene()) {
        for (eng::Node* child : running->getChildren()) {
            if (auto* scene = dynamic_cast<BaseScene*>(child); scene && scene->SceneKind != -1) {
                scenes.push_back(scene);
            }
        }
    }
    return scenes;
}

// Sets the popup's position and parent type before adding it, so both are in place by the time it
// joins the parent.
void Attach(BasePopup* popup, eng::Node* parent, PopupParentType type) {
    popup->setPosition(kPopupPoint);
    popup->SetParentType(parent, type);
    parent->addChild(popup, kPopupZOrder);
}

} // namespace

// Searches the game scenes in child order and stops at the first that holds the shop popup, so the
// new popup gets at most one parent.
void PlatformManager::PlaceOnShop(BasePopup* popup) {
    if (!popup) {
        return;
    }
    for (BaseScene* scene : GameScenes()) {
        if (eng::Node* shop = scene->getChildByTag(kTagTreasurePopup)) {
            Attach(popup, shop, POPUP_PARENT_POPUP);
            return;
        }
    }
}

// Needs no open shop, so it suits replies that can arrive anywhere in the game, such as the
// achievement one.
void PlatformManager::PlaceOnFirstScene(BasePopup* popup) {
    const std::vector<BaseScene*> scenes = GameScenes();
    if (popup && !scenes.empty()) {
        Attach(popup, scenes.front(), POPUP_PARENT_SCENE);
    }
}

void PlatformManager::Response_AccountLogin(eng::HttpClient*, eng::HttpResponse* response) {
    // The Java side reads the reply itself, as it came.
    const std::string body =
        GGHttpCommunicator::sharedHttpCommunicator()->EndResponse(API_LOGIN_ACCOUNT, response, false);
    CallJava("SetUserInfo", "(Ljava/lang/String;)V", {body});
}

void PlatformManager::Response_MappingAccount(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body =
        GGHttpCommunicator::sharedHttpCommunicator()->EndResponse(API_MAPPING_ACCOUNT, response, false);
    Json::Value reply;
    // A body that does not parse counts as a failure, as does any ErrorCode other than 1.
    const bool mapped = JsonRead::Parse(body.c_str(), reply) && JsonRead::Int(reply, "ErrorCode") == 1;
    // The body goes along on failure too. This call only fills the event's entry; ScheduleUpdate
    // delivers it to the listener.
    SystemCallback(ePLAT_EVENT_MAPPING_ACCOUNT | (mapped ? PlatformCode::kResultSuccess : PlatformCode::kResultFailure),
                   body.c_str());
}

// Shared first step of the purchase, achievement and reward replies: it ends the request, then has
// CheckResponse examine the body. A popup coming back means an error, and placeError decides where
// it goes. Callers must stop on false and read the reply only after true.
bool PlatformManager::CheckedReply(kHTTPSendAPI id, eng::HttpResponse* response, void (*placeError)(BasePopup*),
                                   Json::Value& reply) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string body = server->EndResponse(id, response, false);
    if (MessagePopup* error = server->CheckResponse(body, reply, nullptr, nullptr)) {
        placeError(error);
        return false;
    }
    return true;
}

// After an error reply the account's billing key stays as it was and PurchaseFinish is not called.
void PlatformManager::Response_PurchaseCheck(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!CheckedReply(API_PURCHASE_CHECK, response, &PlaceOnShop, reply)) {
        return;
    }
    // Request_PurchaseCheck sends the stored key with the next receipt, so it is updated before
    // the Java side hears that this purchase finished. Without a usable key the old one stays, and
    // PurchaseFinish is still called.
    if (const std::optional<std::int64_t> key = BillingKeyOf(reply)) {
        GGGameData::sharedGameData()->m_AccountInfo.BillingKey = *key;
    } else {
        eng::Log::printf("PlatformManager: purchase check reply without an integral billing key; key kept");
    }
    CallJava("PurchaseFinish", "(Ljava/lang/String;I)V", {JsonRead::String(reply, "PID"), 0});
}

void PlatformManager::Response_CompleteGoogleAchivement(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!CheckedReply(API_COMPLETE_GOOGLEACHIEVEMENT, response, &PlaceOnFirstScene, reply)) {
        return;
    }
    // Index and star come from the reply, so nothing has to be remembered between the request and
    // its answer.
    AchieveManager::sharedAchieveManager()->SetAchieveStar(JsonRead::Int(reply, "AchieveIdx"),
                                                           JsonRead::Int(reply, "Star"), 1);
}

// Common path of both reward replies, which differ only in the id that ends the request.
void PlatformManager::HandleRewardReply(kHTTPSendAPI id, eng::HttpResponse* response) {
    Json::Value reply;
    if (!CheckedReply(id, response, &PlaceOnShop, reply)) {
        return;
    }
    // The reward waits in the mailbox.
    GGGameData::sharedGameData()->m_AccountInfo.NewMailBadge = 1;
}

void PlatformManager::Response_TapjoyReward(eng::HttpClient*, eng::HttpResponse* response) {
    HandleRewardReply(API_TAPJOY_REWARD, response);
}

void PlatformManager::Response_AdcReward(eng::HttpClient*, eng::HttpResponse* response) {
    // The id is the one Request_AdcReward sends under, although the names differ.
    HandleRewardReply(API_ADPOP_REWARD, response);
}
