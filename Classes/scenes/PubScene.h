#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "app/ResourceEnums.h"
#include "platform/PlatformDelegate.h"
#include "scenes/LobbyStartupQueue.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace eng

// The lobby (layer tag 1003, kind 1): a tavern where the cannon hero, the three skill heroes and a goat
// idle, with the buttons that lead to every other screen. Its one-second tick opens the start-up popups
// one at a time, runs the event-stage countdown and watches for a promoted app being installed; a tap on
// an actor plays that actor's little scene.
//
// While start-up popups are still queued the lobby's menu stays off: SetMenuActive(true) is ignored until
// the queue is empty, so the menu comes back when the last of them closes.
class PubScene : public BaseScene, public PopupDelegate, public PlatformDelegate {
public:
    PubScene();
    ENG_CREATE_FUNC(PubScene)
    // A new engine scene holding a new lobby layer tagged 1003.
    static eng::Scene* scene();

    bool init() override;
    // The lobby's shared state (actor animations, sounds, music) goes when the lobby leaves the stage.
    void onExit() override;
    void destroy() override;
    void SetMenuActive(bool active) override;
    // Back from the store: a promoted app may have been installed meanwhile.
    void WillEnterForeground() override;

    // Touch of the lobby's main menu, then the badges; popups turn the lobby off with it while they
    // show a child of their own.
    void SetTouchEnable(bool enable);
    // The button badges and the new puzzle piece hint.
    void NewCheck();
    // Places the tavern props of the puzzle sets completed since the lobby was built, fading them in.
    void RefreshProps();
    // The tutorial the base scene starts on the first frame.
    void TutorialCheck();
    // Set by the event list when it sends the player to a promoted app's store page: the lobby then asks
    // the platform whether the app is installed, and pays the install reward once it is.
    void SetInstallCheck(bool on);

    // The lobby tick, every second.
    void Update_HalfSec(float dt);
    // event_installappreward.do (request 82) and its reply.
    void Request_InstallOtherAppReward();
    void Response_InstallOtherAppReward(eng::HttpClient* sender, eng::HttpResponse* response);

    // Actors: the state an actor plays (its sprite, position and sound), and the end of a scene.
    void ChangeAnim(_kAnimChar actor, _kAnimState state);
    void onFinishAnim(eng::Node* sprite);

    // Popups closing with the lobby as their delegate. An OK answer (the country notice's) opens the
    // country ranking.
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    // The platform's answer to the installed-app question; sign-in and sign-out results, should a road
    // register the lobby for them, as the screens opened from the lobby answer them (SignInAnswer).
    void EventCallback(int code, const char* data) override;

    // Buttons.
    void menuTrophyCallback(eng::Ref* sender);
    void menuBarrackCallback(eng::Ref* sender);
    void menuMailCallback(eng::Ref* sender);
    void menuSetupCallback(eng::Ref* sender);
    void menuRankCallback(eng::Ref* sender);
    void menuEventCallback(eng::Ref* sender);
    void menuRankNationCallback(eng::Ref* sender);
    void menuPuzzleCallback(eng::Ref* sender);
    void menuXManFigureCallback(eng::Ref* sender);
    void menuGooglePopCallback(eng::Ref* sender);
    void menuComoboModeCallback(eng::Ref* sender);
    void menuEventStageCallback(eng::Ref* sender);
    void menuXManTraningCallback(eng::Ref* sender);
    void menuTarvoltCallback(eng::Ref* sender);
    void menuExtreamCallback(eng::Ref* sender);
    void menuStageCallback(eng::Ref* sender);
    void menuIntroCallback(eng::Ref* sender);
    void menuClickHero(eng::Ref* sender);
    // Handlers that no control of the lobby is bound to: a video button (nothing), the platform's Google
    // Play Games screens, a charge button (only the click), the menu given back, the trophy badge.
    void menuVideoCallback(eng::Ref*) {}
    void menuGoogleAchievementCallback(eng::Ref* sender);
    void menuGoogleLeaderboardCallback(eng::Ref* sender);
    void menuChargeButtonCallback(eng::Ref* sender);
    void onClosePopup(eng::Ref* sender);
    void RefreshTrophyNew() {}

    std::string describe() const override { return "PubScene"; }

    static constexpr int kActorCount = 5;

private:
    // Layout, in the order init builds it; the menu items go into `items`.
    void AddBadgedButtons(std::vector<eng::MenuItem*>& items);
    void AddCountryRankingButton(std::vector<eng::MenuItem*>& items);
    void AddEventStageButton(std::vector<eng::MenuItem*>& items);
    void AddModeButtons(std::vector<eng::MenuItem*>& items);
    void AddHitAreas(std::vector<eng::MenuItem*>& items);
    void AddDecorations();
    void AddBookFigure();
    void PlaceCompletedProps();
    void AddActors();
    void StopActors();
    void ShowHolidayEvent();
    // A prop set's sprites, and with `fadeIn` each over a white copy of itself, fading in.
    void PlaceProps(int set, bool fadeIn);
    // A decoration looping the effect animation of that name; an empty sprite when it has no frames.
    eng::Sprite* AddEffect(const std::string& name, float seconds, const eng::Vec2& position, int zOrder = 0);

    // The tick's steps.
    void ShowOfferwall();
    void OpenStartupPopups();
    void UpdateEventStageButton();
    void ShowBookBadge(bool on);
    void CheckInstalledApp();
    // The install reward's reveal: its gems (none: an empty reveal), on the event list, rebuilt without the
    // offer, when it is open.
    void ShowInstallReward(int gems);

    // Centred, attached to the lobby with the scene parent type, at z-order 63; with `delegate` the lobby
    // hears how it closed. Nothing for null.
    void OpenPopup(BasePopup* popup, bool delegate);
    // A bottom button's popup, with the click and the lobby as its delegate; nothing while the lobby
    // already holds a child of that tag, so a second press opens no second copy.
    void OpenBottomPopup(int tag, BasePopup* (*create)());
    // A popup that keeps the lobby's touch off while it is open (Google Play, the mode entries, the
    // training), with the click; nothing while a tutorial runs.
    void OpenTouchOffPopup(BasePopup* (*create)());

    LobbyStartupQueue m_startupQueue;
    // The lobby states (_kAnimState) of the actors, in the order of the actor table.
    std::array<int, kActorCount> m_actorStates{};
    // Puzzle sets whose prop stands in the tavern.
    std::array<bool, 4> m_propPlaced{};
    bool m_bInstallCheck = false;
    // The platform has been asked about the promoted app in this install check.
    bool m_bInstallAsked = false;

    eng::MenuItem* m_pEventStageButton = nullptr;
    eng::LabelTTF* m_pEventStartLabel = nullptr;
    eng::LabelTTF* m_pEventEndLabel = nullptr;
    eng::Sprite* m_pPuzzleNew = nullptr;
    eng::Sprite* m_pPuzzleTalk = nullptr;
    eng::Sprite* m_pPubTalk = nullptr;
    eng::Sprite* m_pBookTalk = nullptr;
    eng::Sprite* m_pDoll = nullptr;
    eng::Sprite* m_pDollLit = nullptr;
};
