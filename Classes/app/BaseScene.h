#pragma once

#include "nodes/Layer.h"
#include "nodes/Scene.h"

#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class ProgressTimer;
class Sprite;
struct TimeOfDay;
} // namespace eng

class BasePopup;
class GGMenu;
class MessagePopup;

// Layer tags of the scene layers, set by each scene's scene().
enum SceneLayerTag {
    kSceneLayerTitle = 1001,
    kSceneLayerLoading = 1002,
    kSceneLayerPub = 1003,
    kSceneLayerStageSelect = 1005,
    kSceneLayerExtremeSelect = 1005,
    kSceneLayerPlay = 1006,
    kSceneLayerResult = 1007,
};

// The layer every game scene derives from. It runs the frame common to all scenes (the platform
// hand-over, the pending tutorial, the Bulra recharge timer and the event countdowns, then the
// scene's own Update), watches for stuck requests, builds the top bar of the lobby-type scenes,
// handles the back key with its exit confirmation, makes the standard message popups, counts the
// popups open on it and pauses the whole game when the app goes to the background.
//
// A scene sets SceneKind in its constructor (0 title, 1 lobby, 2 stage map, 3 ready, 4 battle,
// 5 result, 6 extreme select; -1 intro, loading and transition layers), calls BaseScene::init from
// its own init and then sets m_pMainMenu.
class BaseScene : public eng::Layer {
public:
    BaseScene();
    ~BaseScene() override;

    // A bare base scene, and an engine scene holding one; nothing in the game uses them.
    static BaseScene* create();
    static eng::Scene* scene();

    // A new engine scene holding a new T layer with that tag (none by default); the scenes' scene().
    template <class T> static eng::Scene* MakeScene(int tag = eng::Node::kInvalidTag) {
        eng::Scene* holder = eng::Scene::create();
        if (T* layer = T::create()) {
            layer->setTag(tag);
            holder->addChild(layer);
        }
        return holder;
    }

    // False only when the engine layer cannot initialise.
    bool init() override;

    // Teardown, run from the destructor: the extra menus, the time record and the timers.
    virtual void destroy();
    // Leaving the stage empties the server client's pending requests, and a tutorial overlay shown on
    // this scene ends with it, not when the last holder lets go.
    void onExit() override;
    // The scene's own per-frame update, called from OnUpdate.
    virtual void Update(float dt);
    // A popup attached with the scene parent type has closed.
    virtual void NotifyFromChildPopup(eng::Node* popup);
    // Touch of the main menu and of every extra menu.
    virtual void SetMenuActive(bool active);
    virtual void SetScrollActive(bool active);
    virtual void OnTouchesBegan(const eng::TouchSet& touches, eng::Event* event);
    virtual void OnTouchesMoved(const eng::TouchSet& touches, eng::Event* event);
    virtual void OnTouchesEnded(const eng::TouchSet& touches, eng::Event* event);
    // Called by the application object when the app leaves or comes back.
    virtual void DidEnterBackground();
    virtual void WillEnterForeground();
    virtual void PausePlay();
    virtual void ResumePlay();

    // Scheduled every frame by init.
    void OnUpdate(float dt);
    // Scheduled every 3 s by init: a restart message when requests stayed pending.
    void CheckNetwork(float dt);
    // Stops the watchdog and a scene's own Update timer.
    void UnSchedule();
    // Measures the wall-clock time since the previous call and adds it to the total.
    void CalcDeltaTime();

    // Top bar: the counts from the account, and the level with its gauge.
    void UpdateAssetInfo();
    void SetLevelExp();

    // The stamina refresh request (id 66) and its reply.
    void Request_RefreshBulra();
    void Response_RefreshBulra(eng::HttpClient* sender, eng::HttpResponse* response);

    // The top bar's shop, card and level buttons.
    void menuChargeCallback(eng::Ref* sender);
    void menuXmanBookCallback(eng::Ref* sender);
    void menuLevelCallback(eng::Ref* sender);

    // Standard popups (button layout 10, one YES button, no close button), not yet placed or
    // attached: the caller positions them, calls SetParentType and adds them.
    static MessagePopup* ShowMessagePopup(int stringId);
    static MessagePopup* ShowMessagePopup(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Closing one ends the app.
    static MessagePopup* ShowExitMessagePopup(int stringId);
    static MessagePopup* ShowExitMessagePopup(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Closing it restarts the game at the title.
    static MessagePopup* ShowRestartMessagePopup();

    // Engine layer handlers: the multi-touch set and the back key.
    void touchesBegan(const eng::TouchSet& touches, eng::Event* event) override;
    void touchesMoved(const eng::TouchSet& touches, eng::Event* event) override;
    void touchesEnded(const eng::TouchSet& touches, eng::Event* event) override;
    void onBackKey() override;

    std::string describe() const override { return "BaseScene"; }

    // Seconds of the current frame (0 while paused) and their sum since init.
    float m_fDeltaTime = 0;
    double m_dTotalTime = 0;
    // Top-bar counts; null without a top bar.
    eng::LabelTTF* m_pGemLabel = nullptr;
    eng::LabelTTF* m_pGoldLabel = nullptr;
    eng::LabelTTF* m_pBulraLabel = nullptr;
    eng::LabelTTF* m_pRechargeLabel = nullptr;
    // Set by the battle's own pause; stops the frame time.
    bool m_bPause = false;
    int SceneKind = -1;
    // The menu the back key and SetMenuActive look at; the scene sets it after the base init.
    GGMenu* m_pMainMenu = nullptr;
    // Switched together with the main menu; the top bar's menu is one of them.
    std::vector<GGMenu*> m_vExtraMenu;
    // Tutorial bits handed to the tutorial manager on the first eligible frame; -1 none pending.
    int m_nPendingTutorialMask = 0;
    // Top-bar level badge and new-item marks; null without a top bar.
    eng::LabelTTF* m_pLevelLabel = nullptr;
    eng::ProgressTimer* m_pExpGauge = nullptr;
    eng::Sprite* m_pCardBadge = nullptr;
    eng::Sprite* m_pShopBadge = nullptr;
    // Popups open on this scene with the scene parent type.
    int m_nChildPopupCount = 0;

protected:
    // A new, empty main menu on the layer for the scene's buttons; false when it cannot be made.
    bool AddMainMenu();
    // True once the tutorial manager exists and shows a step.
    static bool IsTutorialRunning();

private:
    void BuildTopBar();
    // The top bar's shop badge rule: a free card or a free gem is ready.
    static bool IsFreeOfferReady();
    static float ExpPercentage();
    // Places a popup at the screen centre, attached to this scene with the scene parent type.
    void AttachPopup(BasePopup* popup, int zOrder);

    // CalcDeltaTime's previous reading; made by init, freed by destroy.
    eng::TimeOfDay* m_pLastTime = nullptr;
    bool m_bFirstCalc = true;
};
