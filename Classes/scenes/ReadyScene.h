#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "net/HttpSendAPI.h"

#include <json/value.h>
#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
} // namespace eng
class ReadyScenePage;
class ServerQuery;
class ShortageRoad;

// The pre-battle ready scene (untagged layer, kind 3). Every battle mode but the X-Man training passes
// through it: the opener sets the game data's StageKind and StageKey and replaces the running scene by
// EmptyScene<ReadyScene>. Three tab pages prepare the battle (0 skills, 1 battle items, 2 the X-Man
// line-up); the tab last chosen is the one the next ready scene opens on. The start button sends the
// start request of the mode (none in combo mode) and a good reply hands over to the loading scene.
//
// Back and home: the campaign modes return to the stage map, combo and training to the lobby; extreme
// and event stages have no home button and the back key opens the exit confirmation. While a start
// request is out neither acts, so its reply never replaces a scene the player has left.
class ReadyScene : public BaseScene, public PopupDelegate {
public:
    enum Tab { kTabSkill = 0, kTabItem = 1, kTabXman = 2, kTabCount = 3 };

    ReadyScene();
    ENG_CREATE_FUNC(ReadyScene)
    // A new engine scene holding a new ready layer; only the transition layer calls it.
    static eng::Scene* scene();

    bool init() override;
    // Gives the shared sheets back when the scene leaves the stage.
    void onExit() override;
    void Update(float dt) override;
    // The current page's touch follows the scene's menus, except over the fusion popup's tutorial.
    void SetMenuActive(bool active) override;
    void onBackKey() override;

    // Touch of the main menu and of the current page (the level profile popup switches it).
    void SetTouchEnable(bool enable);
    // Redraws the X-Man page (the shop and the fusion popup call it after their sales).
    void RefreshXManPage();

    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;

    void menuHomeCallback(eng::Ref* sender);
    void menuFreeCallback(eng::Ref* sender);
    void menuStartCallback(eng::Ref* sender);
    void menuCategoryCallback(eng::Ref* sender);

    void Request_StartPlay();
    void Request_StartExtreamStagePlay();
    void Request_StartEventStagePlay();
    void Response_StartPlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_StartExtreamStagePlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_StartEventStagePlay(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetCurrentTab() const { return m_nCurrentTab; }
    ReadyScenePage* GetPage(int tab) const { return tab >= 0 && tab < kTabCount ? m_pages[tab] : nullptr; }
    eng::MenuItem* GetStartButton() const { return m_pStartButton; }
    eng::MenuItem* GetHomeButton() const { return m_pHomeButton; }
    eng::MenuItem* GetTabButton(int tab) const;

    std::string describe() const override { return "ReadyScene"; }

private:
    void AddMainButtons();
    void AddTabs();
    void TutorialCheck();
    void ShowTab(int tab);
    // The main menu and the start button off while a start request is out.
    void SetStartBusy(bool busy);
    // The reply check every start reply begins with; true when the reply is good and in json.
    bool TakeStartReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json);
    void SendStartRequest(kHTTPSendAPI id, const ServerQuery& query,
                          void (ReadyScene::*handler)(eng::HttpClient*, eng::HttpResponse*));
    void EnterLoading();
    // The "new" marks of every owned item, skill and X-Man, once the player has seen them here.
    static void ClearNew();
    static bool IsTutorialFinished(int group);

    ReadyScenePage* m_pages[kTabCount] = {};
    eng::MenuItem* m_pStartButton = nullptr;
    eng::MenuItem* m_pHomeButton = nullptr;
    GGMenu* m_pTabMenu = nullptr;
    ShortageRoad* m_shortage = nullptr;
    int m_nCurrentTab = kTabSkill;
    bool m_bHomeAllowed = true;
};
