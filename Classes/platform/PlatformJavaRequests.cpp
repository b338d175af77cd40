// What the Java side asks of the module: codes whose top byte is 0. Each request becomes one game-server
// operation (PlatformJavaReplies.cpp handles the replies); purchase data, signatures and tokens are never
// logged.
#include "platform/PlatformManager.h"

#include "app/BaseScene.h"
#include "app/EmptyScene.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "base/Director.h"
#include "base/Log.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"
#include "scenes/TitleScene.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::size_t kQuerySize = 512;
constexpr int kDeviceKind = 1;

// A query value as it may stand in a URL or a form body: everything but letters, digits and "@./-_:"
// percent-encoded, so an id can never add fields or cut the query.
std::string UrlValue(const std::string& text) {
    const std::unique_ptr<char, decltype(&std::free)> encoded(GGCommonUtil::urlEncode(text.c_str()), &std::free);
    return encoded ? encoded.get() : "";
}

// The query formatted into the request road's 512-byte buffer; false (logged) when it would not fit, so a
// cut query is never sent.
bool FormatQuery(std::string* query, const char* operation, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool FormatQuery(std::string* query, const char* operation, const char* format, ...) {
    char buffer[kQuerySize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        eng::Log::printf("PlatformManager: %s query too long; not sent", operation);
        return false;
    }
    *query = buffer;
    return true;
}

Json::Value ParseData(const char* data) {
    Json::Value root;
    JsonRead::Parse(data, root);
    return root;
}

AccountInfo& Account() { return GGGameData::sharedGameData()->m_AccountInfo; }

// Base URL + query, enciphered under the account's crypto key, on the request road with the spinner.
template <class H>
void SendEnciphered(PlatformManager* bridge, kHTTPSendAPI id, const std::string& query, H handler) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string url =
        GGEncryptManager::sharedEncrytManager()->Encrypt(server->GetBaseURL() + query, Account().CryptoKey);
    server->SendRequest(id, url, handler, bridge, true);
}

// Decimal text of a reward amount; anything else is 0, an amount beyond int stops at its limit.
int RewardAmount(const char* data) {
    errno = 0;
    char* end = nullptr;
    const long long amount = std::strtoll(data, &end, 10);
    if (end == data) {
        return 0;
    }
    if (errno == ERANGE || amount > INT_MAX || amount < INT_MIN) {
        return amount < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(amount);
}

// The requests that need data do nothing without it (the Java side always sends some).
bool HasData(const char* request, const char* data) {
    if (data) {
        return true;
    }
    eng::Log::printf("PlatformManager: %s request without data ignored", request);
    return false;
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
    std::string query;
    if (data) {
        const Json::Value login = ParseData(data);
        FormatQuery(&query, "login_account", "login_account.do?logintype=%d&accountid=%s",
                    JsonRead::Int(login, "Type"), UrlValue(JsonRead::String(login, "AccountID")).c_str());
    }
    if (query.empty()) {
        SystemCallback(ePLAT_EVENT_LOGIN | PlatformCode::kResultFailure, nullptr);
        return;
    }
    SendEnciphered(this, API_LOGIN_ACCOUNT, query, &PlatformManager::Response_AccountLogin);
}

void PlatformManager::Request_MappingAccount(const char* data) {
    if (data && std::string(data) == "fb") {
        Account().NextLoginType = ePLAT_LOGIN_FACEBOOK;
        GGGameData::sharedGameData()->SaveClientConfigFile();
        return;
    }
    std::string query;
    if (data) {
        const Json::Value mapping = ParseData(data);
        FormatQuery(&query, "mapping_account", "mapping_account.do?kavidx=%s&accountid=%s",
                    UrlValue(JsonRead::String(mapping, "ID")).c_str(),
                    UrlValue(JsonRead::String(mapping, "AccountID")).c_str());
    }
    if (query.empty()) {
        // The listener of MappingAccount waits for an outcome.
        SystemCallback(ePLAT_EVENT_MAPPING_ACCOUNT | PlatformCode::kResultFailure, nullptr);
        return;
    }
    SendEnciphered(this, API_MAPPING_ACCOUNT, query, &PlatformManager::Response_MappingAccount);
}

void PlatformManager::Request_PurchaseCheck(const char* data) {
    if (!HasData("purchase-receipt check", data)) {
        return;
    }
    const AccountInfo& account = Account();
    // A key of 0 (the version check has not answered yet) would send the receipt's secrets plain: the
    // purchase fails instead, as the Java side reports a failed one, and its buyer hears of it.
    if (account.CryptoKey == 0) {
        eng::Log::printf("PlatformManager: purchase-receipt check before the request key is set; refused");
        SystemCallback(ePLAT_EVENT_PURCHASE | PlatformCode::kResultFailure, nullptr);
        return;
    }
    const Json::Value purchase = ParseData(data);
    const GGEncryptManager* cipher = GGEncryptManager::sharedEncrytManager();
    const std::pair<const char*, std::string> fields[] = {
        {"uidx", std::to_string(static_cast<std::uint32_t>(account.UIDX))},
        {"loginkey", std::to_string(account.LoginKey)},
        {"dbnumber", std::to_string(account.DBNumber)},
        {"billingkey", std::to_string(account.BillingKey)},
        {"devicekind", std::to_string(kDeviceKind)},
        {"productid", JsonRead::String(purchase, "productid")},
        {"signature", cipher->EncryptData(JsonRead::String(purchase, "SignatureData"), account.CryptoKey)},
        {"pdata", cipher->EncryptData(JsonRead::String(purchase, "PurchaseData"), account.CryptoKey)},
        {"token", cipher->EncryptData(JsonRead::String(purchase, "token"), account.CryptoKey)},
    };
    // Every value form-encoded, whatever it holds, so none can add or cut a field.
    std::string body;
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + std::string(name) + "=" + UrlValue(value);
    }

    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    server->SendRequestPost(API_PURCHASE_CHECK, server->GetBaseURL() + "check_billingreceipt2.do", body,
                            &PlatformManager::Response_PurchaseCheck, this);
}

void PlatformManager::Request_CompleteGoogleAchivement(const char* data) {
    if (!HasData("Google achievement", data)) {
        return;
    }
    const AchieveInfo* info = AchieveManager::sharedAchieveManager()->GetAchieveInfo(data);
    if (!info) {
        // The id goes in as text: it is the Java side's, not a format.
        PlaceOnFirstScene(BaseScene::ShowMessagePopup("%s", data));
        return;
    }
    const std::string id = data;
    const int star = id == info->GoogleId1 ? 1 : id == info->GoogleId2 ? 2 : 3;
    char extra[64];
    std::snprintf(extra, sizeof extra, "&achieveidx=%d&achievestar=%d", info->Idx, star);
    SendEnciphered(this, API_COMPLETE_GOOGLEACHIEVEMENT,
                   LoginQuery::Build(Account(), "complete_googleachievement", extra),
                   &PlatformManager::Response_CompleteGoogleAchivement);
}

void PlatformManager::Request_TapjoyReward(const char* data) {
    if (!HasData("offerwall reward", data)) {
        return;
    }
    SendEnciphered(this, API_TAPJOY_REWARD,
                   LoginQuery::Build(Account(), "tapjoy_reward", "&rewardgold=" + std::to_string(RewardAmount(data))),
                   &PlatformManager::Response_TapjoyReward);
}

void PlatformManager::Request_AdcReward(const char* data) {
    if (!HasData("video reward", data)) {
        return;
    }
    SendEnciphered(this, API_ADPOP_REWARD,
                   LoginQuery::Build(Account(), "adpop_reward", "&reward=" + std::to_string(RewardAmount(data))),
                   &PlatformManager::Response_AdcReward);
}

void PlatformManager::ReturnToTitle() {
    // Nothing else is reset: the bridge stays initialised, so the title skips Initialize.
    eng::Director::instance().replaceScene(EmptyScene<TitleScene>::scene());
}
