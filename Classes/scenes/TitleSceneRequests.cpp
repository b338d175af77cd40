/*
 * Sends the title's start-up requests and takes their replies, with most reply handlers choosing
 * the next step. The address document yields the game server and the version reply yields the
 * cipher key; login fills the account, a nameless account goes through the nickname popup, and the
 * user data ends the chain at the touch prompt. Each step relies on what earlier ones stored in
 * the account or the communicator, so the order matters. Every handler calls EndResponse first,
 * then drops the reply if the title has left, and only then reads it.
 */
#include "scenes/TitleScene.h"

#include "app/BasePopup.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/UserInfoReply.h"
#include "input/MenuItem.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/GGPatchManager.h"
#include "net/LoginQuery.h"
#include "net/WebAddress.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "scenes/NicknamePopup.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <json/value.h>
#include <memory>

namespace {

constexpr int kClientType = 1;
constexpr char kClientVersion[] = "20170316";
constexpr char kNoPatchServerText[] = "Can't Connect To PatchServer";
constexpr int kMessageNoVersion = 40020001;
constexpr int kAdvertKind = 1;
constexpr int kFirstCastle = 1;
constexpr int kFirstArea = 2;
const eng::Size kNicknamePopupSize(365, 274);
constexpr int kNicknameZOrder = 0;

GGHttpCommunicator* Server() {
    return GGHttpCommunicator::sharedHttpCommunicator();
}

// Enciphers the whole address, server part included, not just the query. The base URL from
// Response_URLInfo and the key from Response_CheckVersion must therefore be in place before login
// or user data is asked for.
std::string Enciphered(const std::string& query, int cryptoKey) {
    return GGEncryptManager::sharedEncrytManager()->Encrypt(Server()->GetBaseURL() + query, cryptoKey);
}

} // namespace

// Handlers ask this after EndResponse and before touching the account, the screen or the next
// request, so a late reply goes back to the communicator and does nothing more here.
bool TitleScene::IsStillShown(const char* operation) const {
    if (!m_bLeft) {
        return true;
    }
    GGCommonUtil::LOG("Title: the %s reply came after the title had left; dropped", operation);
    return false;
}

void TitleScene::Request_URLInfo() {
    Server()->SendRequest(API_URLINFO, Server()->GetURLInfoAddress(), &TitleScene::Response_URLInfo, this,
                          true);
}

void TitleScene::Response_URLInfo(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body = Server()->EndResponse(API_URLINFO, response, false);
    if (!IsStillShown("URLInfo.json")) {
        return;
    }
    Json::Value json;
    if (body.empty() || !JsonRead::Parse(body.data(), body.size(), json) || !json.isObject()) {
        OpenExitMessage(ShowExitMessagePopup("%s", kNoPatchServerText));
        return;
    }
    // The document decides where requests and downloads go: only web addresses are taken, and
    // without a game server the start-up cannot go on.
    const std::string patchUrl = JsonRead::String(json, "LiveAOSPatchURL");
    const std::string gameUrl = JsonRead::String(json, "LiveGameURL");
    // A refused patch address is only logged: nothing is handed to the patcher and the start-up
    // goes on, whereas a refused game address stops it.
    if (WebAddress::IsHttp(patchUrl)) {
        GGPatchManager::sharedPatchManager()->SetPatchURL(patchUrl);
    } else {
        GGCommonUtil::LOG("Title: \"LiveAOSPatchURL\" is no http(s) address; not taken");
    }
    if (!WebAddress::IsHttp(gameUrl)) {
        GGCommonUtil::LOG("Title: \"LiveGameURL\" is no http(s) address");
        OpenExitMessage(ShowExitMessagePopup("%s", kNoPatchServerText));
        return;
    }
    Server()->SetBaseURL(gameUrl);
    Request_CheckVersion();
}

// Goes out unenciphered, since the key that Enciphered needs arrives only in the reply.
void TitleScene::Request_CheckVersion() {
    char query[96];
    std::snprintf(query, sizeof query, "check_newversion.do?type=%d&version=%s", kClientType, kClientVersion);
    Server()->SendRequest(API_CHECK_NEWVERSION, Server()->GetBaseURL() + query,
                          &TitleScene::Response_CheckVersion, this, true);
}

void TitleScene::Response_CheckVersion(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body = Server()->EndResponse(API_CHECK_NEWVERSION, response, false);
    if (!IsStillShown("check_newversion.do")) {
        return;
    }
    if (body.empty()) {
        OpenExitMessage(ShowExitMessagePopup(kMessageNoVersion));
        return;
    }
    Json::Value json;
    if (Server()->CheckResponse(body, json, this, this)) {
        return;
    }
    Account().CryptoKey = JsonRead::Int(json, "CryptoKey");
    // Set after the key, because login enciphers with that key. The chain pauses here: this
    // handler sends no request of its own.
    m_bVersionConfirmed = true;
}

void TitleScene::Request_Login() {
    char query[96];
    std::snprintf(query, sizeof query, "login_kav.do?logintype=%d&kavidx=%" PRId64, Account().LoginType,
                  Account().PlatformAccountIdx);
    Server()->SendRequest(API_LOGIN_KAV, Enciphered(query, Account().CryptoKey), &TitleScene::Response_Login,
                          this, true);
}

void TitleScene::Response_Login(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body = Server()->EndResponse(API_LOGIN_KAV, response, false);
    if (!IsStillShown("login_kav.do")) {
        return;
    }
    Json::Value json;
    if (Server()->CheckResponse(body, json, this, this)) {
        return;
    }
    AccountInfo& account = Account();
    // The account is filled before either way on, because Request_UserInfo builds its query from
    // it and Request_Nickname reads UIDX and LoginKey.
    account.UIDX = static_cast<int>(JsonRead::Uint(json, "UIDX"));
    account.LoginKey = JsonRead::Int(json, "LoginKey");
    account.DBNumber = JsonRead::Int(json, "DBNumber");
    account.ShowSelectReward = JsonRead::Bool(json, "ShowSelectReward") ? 1 : 0;
    account.bShowOneDay = JsonRead::Bool(json, "bShowOneDay") ? 1 : 0;
    account.bShowOneDayReward = JsonRead::Bool(json, "bShowOneDayReward") ? 1 : 0;
    ShowSignInButtons(false);
    const std::string nickname = JsonRead::String(json, "NickName");
    if (!nickname.empty()) {
        account.SetNickName(nickname.c_str());
        Request_UserInfo();
        return;
    }
    if (NicknamePopup* popup = NicknamePopup::create(kNicknamePopupSize)) {
        popup->setPosition(kPopupCenterX, kPopupCenterY);
        // The tag is how URLOpenPopupOKCallback recognises the popup and how Response_Nickname
        // finds it again.
        popup->setTag(kTagNickname);
        popup->SetParentType(this, POPUP_PARENT_SCENE);
        addChild(popup, kNicknameZOrder);
    }
}

void TitleScene::URLOpenPopupOKCallback(eng::Node* popup, const char* nickname) {
    if (!popup || popup->getTag() != kTagNickname || !nickname) {
        return;
    }
    // One name at a time: the popup's OK waits for the server's answer.
    if (auto* nicknamePopup = dynamic_cast<BasePopup*>(popup)) {
        nicknamePopup->SetBusy(true);
    }
    Request_Nickname(nickname);
}

void TitleScene::Request_Nickname(const std::string& nickname) {
    // The encoded text is a C buffer that must be freed here, so the pointer carries std::free as
    // its deleter. Encoding keeps a character such as & in a name from splitting the query.
    const std::unique_ptr<char, void (*)(void*)> encoded(GGCommonUtil::urlEncode(nickname.c_str()),
                                                         std::free);
    const AccountInfo& account = Account();
    const std::string query = "change_nickname.do?uidx=" + std::to_string(static_cast<long>(account.UIDX)) +
                              "&loginkey=" + std::to_string(account.LoginKey) +
                              "&logintype=" + std::to_string(account.LoginType) +
                              "&nickname=" + encoded.get();
    Server()->SendRequest(API_CHANGE_NICKNAME, Server()->GetBaseURL() + query, &TitleScene::Response_Nickname,
                          this, true);
}

void TitleScene::Response_Nickname(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body = Server()->EndResponse(API_CHANGE_NICKNAME, response, false);
    if (!IsStillShown("change_nickname.do")) {
        return;
    }
    auto* popup = dynamic_cast<BasePopup*>(getChildByTag(kTagNickname));
    // Cleared before the reply is judged, so a refused name leaves the popup ready for another
    // try.
    if (popup) {
        popup->SetBusy(false);
    }
    // A refusal shows over the nickname popup, which stays open for another name.
    Json::Value json;
    if (Server()->CheckResponse(body, json, this, popup)) {
        return;
    }
    // The name kept is the one the server sends back, not the one typed.
    Account().SetNickName(JsonRead::String(json, "NickName").c_str());
    if (popup) {
        popup->ClosePopup(popup);
    }
    SetMenuActive(true);
    PlatformManager::sharedPlatformManager()->SetUserLv(1);
    Request_UserInfo();
}

void TitleScene::Request_UserInfo() {
    Server()->SendRequest(API_GET_USERINFO,
                          Enciphered(LoginQuery::Build(Account(), "get_userinfo", ""), Account().CryptoKey),
                          &TitleScene::Response_UserInfo, this, true);
}

void TitleScene::Response_UserInfo(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string body = Server()->EndResponse(API_GET_USERINFO, response, false);
    if (!IsStillShown("get_userinfo.do")) {
        return;
    }
    Json::Value json;
    // The order of the tests matters: Apply runs only on a reply that CheckResponse has let
    // through, and the touch prompt appears only if Apply succeeds.
    if (Server()->CheckResponse(body, json, this, this) || !UserInfoReply::Apply(json)) {
        return;
    }
    ShowTouchToPlay();
}

void TitleScene::ShowTouchToPlay() {
    GGGameData* data = GGGameData::sharedGameData();
    const int draw = static_cast<int>(GGCommonUtil::fgRangeRand(0, 100));
    // The draw is cut to a whole number and must be below the rate, so with a rate of 30 a draw of
    // 29 passes and 30 does not. With a bullet tier of 1 or lower there is no advert, whatever the
    // draw.
    if (draw < data->GetAdmobRate(kAdvertKind) && data->m_CannonInfo.BulletTier > 1) {
        PlatformManager::sharedPlatformManager()->ShowAd();
    }
    const StageInfo* first = data->GetStageInfoWithCastleNum(kFirstCastle);
    // A missing first castle counts as one without a star. On that way the stage kind and key are
    // set to 2 and 1 for the intro; on the lobby way they are left alone.
    if (first && first->Star > 0) {
        m_nNextScene = kNextLobby;
    } else {
        data->StageKind = kFirstArea;
        data->StageKey = kFirstCastle;
        m_nNextScene = kNextIntro;
    }
    m_pProgressLabel->setVisible(false);
    m_pTouchLabel->setVisible(true);
    // Enabled once m_nNextScene is chosen, so a touch from here on finds its destination decided.
    m_pStartItem->setEnabled(true);
    ShowSignInButtons(false);
}
