#include "popups/social/AccountChangePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/PopupCreate.h"
#include "app/PopupPanel.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "platform/SignInAnswer.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

#include <cstdint>
#include <cstdio>

namespace {

const eng::Size kSize(405, 234);
const eng::Size kPanelSize(379, 135);
const eng::Vec2 kPanelPosition(202, 155);
const eng::Size kMessageBox(351, 77);
const eng::Vec2 kMessagePosition(189, 65);
constexpr int kMessage = 33010099;
constexpr int kReLoginCaption = 33010183;
constexpr int kLinkCaption = 33010184;
const eng::Vec2 kReLoginPosition(97, 47);
const eng::Vec2 kLinkPosition(308, 48);

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

bool IsLoginType(int type) {
    return type >= ePLAT_LOGIN_GUEST && type <= ePLAT_LOGIN_GAMECENTER;
}

} // namespace

AccountChangePopup* AccountChangePopup::create() {
    return CreatePopupWithSize<AccountChangePopup>();
}

AccountChangePopup* AccountChangePopup::OfferTo(ePLAT_LOGIN_STATE next) {
    AccountInfo& account = Account();
    if (account.LoginType > ePLAT_LOGIN_FACEBOOK) {
        return nullptr;
    }
    account.NextLoginType = next;
    return create();
}

bool AccountChangePopup::initWithSize() {
    // Layout 7: the base adds only its close button, which starts the popup's menu.
    if (!BasePopup::initWithSize(kSize, "popup_small_01.png", kPopupBtn7, true)) {
        return false;
    }
    eng::NineSliceSprite* panel = CreatePopupPanel("popup_small_02.png", kPanelSize, kPanelPosition);
    m_frame->addChild(panel);
    if (eng::LabelTTF* message = GGGameData::sharedGameData()->GetStringLabelTTF(kMessage, kMessageBox)) {
        message->setPosition(kMessagePosition);
        panel->addChild(message);
    }

    GGButtonItem* reLogin = CreateMenuItem(kReLoginCaption, &AccountChangePopup::ReLoginButtonCallback);
    GGButtonItem* link = CreateMenuItem(kLinkCaption, &AccountChangePopup::ChangeButtonCallback);
    if (reLogin) {
        reLogin->setPosition(kReLoginPosition);
    }
    if (link) {
        link->setPosition(kLinkPosition);
    }
    if (!m_menu) {
        AddButtonMenu({reLogin, link});
        return true;
    }
    for (eng::MenuItem* button : {static_cast<eng::MenuItem*>(reLogin), static_cast<eng::MenuItem*>(link)}) {
        if (button) {
            m_menu->addChild(button);
        }
    }
    return true;
}

void AccountChangePopup::onExit() {
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    BasePopup::onExit();
}

void AccountChangePopup::ReLoginButtonCallback(eng::Ref*) {
    SetMenuActive(false);
    PlatformManager::sharedPlatformManager()->Logout(this);
}

void AccountChangePopup::ChangeButtonCallback(eng::Ref*) {
    const int next = Account().NextLoginType;
    if (!IsLoginType(next)) {
        GGCommonUtil::LOG("AccountChangePopup: no platform to link for login type %d", next);
        return;
    }
    SetMenuActive(false);
    PlatformManager::sharedPlatformManager()->MappingAccount(this, static_cast<ePLAT_LOGIN_STATE>(next));
}

void AccountChangePopup::EventCallback(int code, const char*) {
    switch (PlatformCode::EventOf(code)) {
    case ePLAT_EVENT_LOGIN:
        SignInAnswer::OnLogin(code);
        break;
    case ePLAT_EVENT_LOGOUT:
        // Signed out or not, the title signs in again with the chosen platform.
        SignInAnswer::TakeChosenPlatformAndRestart();
        break;
    case ePLAT_EVENT_MAPPING_ACCOUNT:
        if (PlatformCode::ResultOf(code) == PlatformCode::kResultSuccess) {
            Request_ChangeLoginType();
        } else {
            BasePopup::ClosePopup(this);
        }
        break;
    default:
        break;
    }
}

void AccountChangePopup::Request_ChangeLoginType() {
    const AccountInfo& account = Account();
    // The login type goes out as asked; the account takes it from the reply. The operation carries no
    // login key: the server decides on the user and platform indexes alone.
    char query[128];
    std::snprintf(query, sizeof query, "change_logintype.do?uidx=%lu&logintype=%d&kavidx=%lld",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(account.UIDX)), account.NextLoginType,
                  static_cast<long long>(account.PlatformAccountIdx));
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string url =
        GGEncryptManager::sharedEncrytManager()->Encrypt(server->GetBaseURL() + query, account.CryptoKey);
    SetBusy(true);
    server->SendRequest(API_CHANGE_LOGINTYPE, url, &AccountChangePopup::Response_ChangeLoginType, this, true);
}

void AccountChangePopup::Response_ChangeLoginType(eng::HttpClient*, eng::HttpResponse* response) {
    // Closing the settings popup below releases this one.
    eng::RefPtr<AccountChangePopup> keepAlive(this);
    SetBusy(false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_CHANGE_LOGINTYPE, response, false);
    Json::Value json;
    // A message goes over this popup, so that it is seen and its close gives the buttons back; exit and
    // restart messages go on the scene under the settings popup.
    if (server->CheckResponse(reply, json, getParent(), this)) {
        return;
    }
    const int loginType = JsonRead::Int(json, "LoginType", ePLAT_LOGIN_NONE);
    if (!IsLoginType(loginType)) {
        GGCommonUtil::LOG("AccountChangePopup: change_logintype reply without a login type; nothing saved");
        SetMenuActive(true);
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo.LoginType = loginType;
    data->SaveClientConfigFile();
    // The settings popup closes and takes this one with it; the lobby gets its menus back.
    if (auto* opener = dynamic_cast<BasePopup*>(getParent())) {
        opener->ClosePopup(this);
    } else {
        BasePopup::ClosePopup(this);
    }
}
