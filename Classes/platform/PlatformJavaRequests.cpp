// What the Java side asks of the module: codes whose top byte is 0.
#include "platform/PlatformManager.h"

#include "app/EmptyScene.h"
#include "base/Director.h"
#include "base/Log.h"
#include "scenes/TitleScene.h"

#include <cstring>

namespace {

void LogNotBuilt(const char* request, const char* data) {
    eng::Log::printf("PlatformManager: %s request (%zu bytes of data) is not built yet; ignored", request,
                     data ? std::strlen(data) : std::size_t{0});
}

} // namespace

void PlatformManager::RunJavaRequest(int code, const char* data) {
    switch (PlatformCode::RequestOf(code)) {
    case PlatformCode::kRequestAccountLogin:
        Request_AccountLogin(data);
        break;
    case PlatformCode::kRequestMappingAccount:
        Request_MappingAccount(data);
        break;
    case PlatformCode::kRequestPurchaseCheck:
        Request_PurchaseCheck(data);
        break;
    case PlatformCode::kRequestGoogleAchievement:
        Request_CompleteGoogleAchivement(data);
        break;
    case PlatformCode::kRequestTapjoyReward:
        Request_TapjoyReward(data);
        break;
    case PlatformCode::kRequestAdcReward:
        Request_AdcReward(data);
        break;
    case PlatformCode::kRequestReturnToTitle:
        ReturnToTitle();
        break;
    default:
        eng::Log::printf("PlatformManager: unknown request 0x%08x ignored", static_cast<unsigned>(code));
        break;
    }
}

void PlatformManager::Request_AccountLogin(const char* data) {
    LogNotBuilt("account login", data);
}

void PlatformManager::Request_MappingAccount(const char* data) {
    LogNotBuilt("account mapping", data);
}

void PlatformManager::Request_PurchaseCheck(const char* data) {
    LogNotBuilt("purchase-receipt check", data);
}

void PlatformManager::Request_CompleteGoogleAchivement(const char* data) {
    LogNotBuilt("Google achievement", data);
}

void PlatformManager::Request_TapjoyReward(const char* data) {
    LogNotBuilt("offerwall reward", data);
}

void PlatformManager::Request_AdcReward(const char* data) {
    LogNotBuilt("video reward", data);
}

void PlatformManager::ReturnToTitle() {
    // Nothing else is reset: the bridge stays initialised, so the title skips Initialize.
    eng::Director::instance().replaceScene(EmptyScene<TitleScene>::scene());
}
