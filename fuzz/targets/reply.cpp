// Server replies: the response check every handler starts with, and each reply handler built so far, fed
// an arbitrary body (JSON or not) while its scene is running. The first byte picks the handler.
#include "FuzzEnvironment.h"

#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "net/GGHttpCommunicator.h"
#include "nodes/Scene.h"
#include "platform/PlatformManager.h"
#include "popups/social/RankingPopup.h"

#include <json/json.h>

#include <iterator>

namespace {

// A lobby-type scene, so the error popups have their home and the top bar its labels.
BaseScene* RunFreshScene() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = BaseScene::scene();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    fuzzing::RunFrames(1);
    return scene->getChildren().empty() ? nullptr : dynamic_cast<BaseScene*>(scene->getChildren().front());
}

void Check(BaseScene* scene, std::string_view body) {
    Json::Value json;
    GGHttpCommunicator::sharedHttpCommunicator()->CheckResponse(std::string(body), json, scene, nullptr);
}

void RefreshBulra(BaseScene* scene, std::string_view body) {
    scene->Response_RefreshBulra(nullptr, fuzzing::Reply(body));
}

void MyRank(BaseScene* scene, std::string_view body) {
    if (RankingPopup* ranking = RankingPopup::create()) {
        scene->addChild(ranking);
        ranking->Response_MyRank(nullptr, fuzzing::Reply(body));
    }
}

// The replies to the Java side's requests; the shop popup is open for the ones that place their error on it.
template <void (PlatformManager::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Bridge(BaseScene* scene, std::string_view body) {
    scene->addChild(eng::Node::create(), 10, kTagTreasurePopup);
    (PlatformManager::sharedPlatformManager()->*kResponse)(nullptr, fuzzing::Reply(body));
}

using Handler = void (*)(BaseScene*, std::string_view);
constexpr Handler kHandlers[] = {
    Check,
    RefreshBulra,
    MyRank,
    Bridge<&PlatformManager::Response_AccountLogin>,
    Bridge<&PlatformManager::Response_MappingAccount>,
    Bridge<&PlatformManager::Response_PurchaseCheck>,
    Bridge<&PlatformManager::Response_CompleteGoogleAchivement>,
    Bridge<&PlatformManager::Response_TapjoyReward>,
    Bridge<&PlatformManager::Response_AdcReward>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    const Handler handler = kHandlers[input.Byte() % std::size(kHandlers)];
    BaseScene* scene = RunFreshScene();
    if (!scene) {
        return 0;
    }
    handler(scene, input.Rest());
    // Popups opened by the reply settle, and the next input starts from a fresh scene.
    fuzzing::RunFrames(2);
    return 0;
}
