#include "scenes/TitleScene.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <json/value.h>

namespace {

// The user-information "Type" is the platform's own numbering; the account keeps four login types.
int LoginTypeOf(int platformType) {
    switch (platformType) {
    case 1:
    case 4:
        return ePLAT_LOGIN_FACEBOOK;
    case 2:
    case 5:
        return ePLAT_LOGIN_GOOGLE;
    case 3:
    case 6:
        return ePLAT_LOGIN_GAMECENTER;
    default:
        return ePLAT_LOGIN_GUEST;
    }
}

} // namespace

TitleScene::TitleScene() {
    SceneKind = 0;
}

eng::Scene* TitleScene::scene() {
    return MakeScene<TitleScene>(kSceneLayerTitle);
}

bool TitleScene::init() {
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    if (!TutorialManager::GetInstance()) {
        TutorialManager::GlobalInit();
    }
    PlatformManager* platform = PlatformManager::sharedPlatformManager();
    if (!platform->IsInitialized()) {
        platform->Initialize(this);
    }
    platform->ReceiveReconnect(this);
    return true;
}

void TitleScene::EventCallback(int code, const char* data) {
    const int result = PlatformCode::ResultOf(code);
    switch (PlatformCode::EventOf(code)) {
    case ePLAT_EVENT_LOGIN:
        OnLoginResult(result);
        break;
    case ePLAT_EVENT_USER_INFO:
        OnUserInfo(result, data);
        break;
    case ePLAT_EVENT_SAVED_GAME_UI:
        OnSavedGame(result, data);
        break;
    default:
        break;
    }
}

void TitleScene::OnLoginResult(int result) {
    if (result != PlatformCode::kResultSuccess) {
        return;
    }
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
        tutorial->Initialize();
    }
    PlatformManager::sharedPlatformManager()->GetUserInfo(this);
}

void TitleScene::OnUserInfo(int result, const char* data) {
    if (result != PlatformCode::kResultSuccess || !data) {
        return;
    }
    Json::Value info;
    if (!JsonRead::Parse(data, info) || !info.isObject()) {
        GGCommonUtil::LOG("Title: user information unreadable (%zu bytes)", std::strlen(data));
        return;
    }
    const std::string id = JsonRead::String(info, "ID");
    char* end = nullptr;
    errno = 0;
    const long long account = std::strtoll(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0' || errno == ERANGE) {
        GGCommonUtil::LOG("Title: user information without a numeric ID");
        return;
    }
    GGGameData* gameData = GGGameData::sharedGameData();
    gameData->m_AccountInfo.LoginType = LoginTypeOf(JsonRead::Int(info, "Type"));
    gameData->m_AccountInfo.PlatformAccountIdx = account;
    gameData->SaveClientConfigFile();
}

void TitleScene::OnSavedGame(int result, const char* data) {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    if (result == PlatformCode::kResultSuccess && tutorial) {
        tutorial->SetClearData(data);
    }
}
