#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "app/PopupTypes.h"
#include "net/GGPatchDelegate.h"
#include "platform/PlatformDelegate.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace eng
struct AccountInfo;

// The first scene and the one every restart returns to (layer tag 1001, kind 0). It brings the module
// from nothing to a signed-in account: the platform bridge's initialise, the URL-information document,
// the version check (which hands out the request cipher's key), data patching, the client configuration
// and the content tables, platform sign-in (guest or Google Play on a first run), the account login, a
// nickname for a new account, and the whole account; then "Touch to Play!!!" leads on to the intro while
// the first castle has no star, otherwise to the lobby. A half-second tick drives the steps that wait.
//
// When it leaves the stage it unregisters from the patcher and the platform bridge, and a server reply
// that still reaches it afterwards is dropped.
class TitleScene : public BaseScene, public GGPatchDelegate, public PlatformDelegate, public PopupDelegate {
public:
    // Popups of the title, by node tag.
    enum Tag {
        kTagNickname = 3,
        kTagGuestConfirm = 122,
        kTagGoogleConfirm = 123,
        kTagPatchFailure = 132456,
    };
    // Where "Touch to Play!!!" leads.
    enum NextScene { kNextIntro = -1, kNextLobby = 1, kNextStageMap = 2 };

    TitleScene();
    ~TitleScene() override;
    ENG_CREATE_FUNC(TitleScene)
    // A new engine scene holding a new title layer tagged 1001.
    static eng::Scene* scene();

    bool init() override;
    void onExit() override;
    // Unschedules the half-second tick and removes the children.
    void destroy() override;

    void OnProgress(const char* text) override;
    void OnSuccess() override;
    void OnFailed(PackageUpdater::ErrorCode code) override;
    void EventCallback(int code, const char* data) override;
    // YES on the patch-failure popup reconnects; on a sign-in confirmation it signs in that way; on the
    // login-failure popup it starts sign-in again. CANCEL ends the app.
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithCANCEL(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;

    // The client configuration, the sound settings and every content table, in the start-up order.
    void LoadData();
    // Platform sign-in of that login type (0 to 3); other values do nothing.
    void StartLogin(int type);
    // Sign-in by the saved login type; with none saved, the guest and Google Play buttons.
    void StartLoginNew();
    // The nickname popup (tag 3) hands over an accepted name; change_nickname.do takes it.
    void URLOpenPopupOKCallback(eng::Node* popup, const char* nickname);

    void menuStartCallback(eng::Ref* sender);
    void menuGuestLoingCallback(eng::Ref* sender);
    void menuLoingCallback(eng::Ref* sender);

    void Update_HalfSec(float dt);
    void logoUnVisible(float dt);
    void Reconnect(float dt);

    // The start-up's server operations (request ids 1 to 5) and their replies.
    void Request_URLInfo();
    void Response_URLInfo(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_CheckVersion();
    void Response_CheckVersion(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_Login();
    void Response_Login(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_Nickname(const std::string& nickname);
    void Response_Nickname(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_UserInfo();
    void Response_UserInfo(eng::HttpClient* sender, eng::HttpResponse* response);

    eng::LabelTTF* GetProgressLabel() const { return m_pProgressLabel; }
    eng::LabelTTF* GetTouchLabel() const { return m_pTouchLabel; }
    eng::MenuItem* GetStartItem() const { return m_pStartItem; }
    eng::MenuItem* GetGuestButton() const { return m_pGuestButton; }
    eng::MenuItem* GetGoogleButton() const { return m_pGoogleButton; }
    int GetNextScene() const { return m_nNextScene; }

    std::string describe() const override { return "TitleScene"; }

private:
    static AccountInfo& Account();
    void BuildScreen();
    void OnLoginResult(int result);
    void OnUserInfo(int result, const char* data);
    void OnSavedGame(int result, const char* data);
    void OnReconnect(int result);
    // A message popup centred on the scene with the title as its delegate.
    void OpenMessage(int stringId, _kPopupBtn layout, int tag, int zOrder);
    // The exit popup at the screen centre; closing it ends the app.
    void OpenExitMessage(MessagePopup* popup);
    void ShowSignInButtons(bool show);
    // False (the reply is dropped) once the title has left the stage. A return to the title asks for the
    // URL information while the title is built, so a reply may come before it is on stage: it is the title's.
    bool IsStillShown(const char* operation) const;
    // The advert and the next scene, once the account has arrived.
    void ShowTouchToPlay();

    eng::Sprite* m_pPublisherLogo = nullptr;
    eng::LabelTTF* m_pProgressLabel = nullptr;
    eng::LabelTTF* m_pTouchLabel = nullptr;
    eng::MenuItem* m_pStartItem = nullptr;
    eng::MenuItem* m_pGuestButton = nullptr;
    eng::MenuItem* m_pGoogleButton = nullptr;
    bool m_bPatchWait = true;
    int m_nTickCount = 0;
    bool m_bVersionConfirmed = false;
    int m_nNextScene = kNextLobby;
    bool m_bLoadRequested = false;
    bool m_bDataLoaded = false;
    bool m_bLoginStarted = false;
    bool m_bLeft = false;
};
