// The response check every handler starts with, the base scene's stamina refresh and the Java side's
// requests.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "net/GGHttpCommunicator.h"
#include "platform/PlatformManager.h"

#include <json/json.h>

namespace {

void Check(BaseScene* scene, std::string_view body) {
    Json::Value json;
    GGHttpCommunicator::sharedHttpCommunicator()->CheckResponse(std::string(body), json, scene, nullptr);
}

void RefreshBulra(BaseScene* scene, std::string_view body) {
    scene->Response_RefreshBulra(nullptr, fuzzing::Reply(body));
}

// The replies to the Java side's requests; the shop popup is open for the ones that place their error on it.
template <void (PlatformManager::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Bridge(BaseScene* scene, std::string_view body) {
    scene->addChild(eng::Node::create(), 10, kTagTreasurePopup);
    (PlatformManager::sharedPlatformManager()->*kResponse)(nullptr, fuzzing::Reply(body));
}

const fuzzing::RegisterReply kCheck("check", Check);
const fuzzing::RegisterReply kRefresh("refresh_bulra", RefreshBulra);
const fuzzing::RegisterReply kLogin("login_account", Bridge<&PlatformManager::Response_AccountLogin>);
const fuzzing::RegisterReply kMapping("mapping_account", Bridge<&PlatformManager::Response_MappingAccount>);
const fuzzing::RegisterReply kReceipt("check_billingreceipt2",
                                      Bridge<&PlatformManager::Response_PurchaseCheck>);
const fuzzing::RegisterReply kAchievement("complete_googleachievement",
                                          Bridge<&PlatformManager::Response_CompleteGoogleAchivement>);
const fuzzing::RegisterReply kTapjoy("tapjoy_reward", Bridge<&PlatformManager::Response_TapjoyReward>);
const fuzzing::RegisterReply kAdc("adpop_reward", Bridge<&PlatformManager::Response_AdcReward>);

} // namespace
