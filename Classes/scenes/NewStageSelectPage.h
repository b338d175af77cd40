#pragma once

#include "app/PopupDelegate.h"
#include "base/Geometry.h"
#include "battle/MissionData.h"
#include "nodes/Layer.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class LayerColor;
class MenuItem;
class Sprite;
} // namespace eng
class BaseScene;
class BasePopup;
class GGMenu;

// The panel the stage map shows over itself for one castle: its title, a preview of its area, the
// account's record on it, the experience of one to three stars, its drops, its mission and the enemy
// kinds of its first waves. Ready leads to the ready scene; Auto clears a three-star castle at once with
// autostart_play.do and leads to the result scene, within the daily and per-castle limits that the
// auto-play popup resets.
//
// The map makes one page, keeps it hidden and fills it for every castle (RefreshPage). While it is shown
// it counts as a popup open on the map. While autostart_play.do is out, or a popup of the page is open,
// the page is busy: its close does nothing and the map's back key leaves it alone.
class NewStageSelectPage : public eng::Layer, public PopupDelegate {
public:
    static constexpr int kEnemyIcons = 14;
    static constexpr int kDropIcons = 5;
    static constexpr int kPreviewTag = 99;
    // Auto plays a day and a castle allow, and the stars a castle needs for them.
    static constexpr int kDailyAutoPlays = 10;
    static constexpr int kCastleAutoPlays = 3;
    static constexpr int kAutoPlayStars = 3;

    ENG_CREATE_FUNC(NewStageSelectPage)
    bool init() override;

    // The map the page stands on; not retained. The map clears it when it leaves the stage, so a late
    // reply finds no map.
    void SetOwner(BaseScene* owner) { m_pOwner = owner; }
    BaseScene* GetOwner() const { return m_pOwner; }

    // Shows or hides the page and its dimming, counting it on the owner as an open popup while shown.
    void Show(bool visible);
    bool IsShown() const { return isVisible(); }
    // Fills the page for a castle (normal 1 to 150, hard 1001 to 1150) and makes it the battle's stage.
    void RefreshPage(int castle);
    int GetCastle() const { return m_nCastle; }
    bool IsBusy() const;

    // The touch of the page's buttons.
    void SetMenuActive(bool active);
    // The Ready button and the whole menu at once.
    void SetEnableReadyButton(bool enable);

    // Called by the auto-play popup after a successful reset of this castle's or the day's count.
    void ResetStageAutoPlayCount();
    void ResetTotalAutoPlayCount();

    // The icon of an enemy letter of the stage file.
    static int GetEnemyIndexFromType(const std::string& letter);
    // The castle's mission and enemy kinds from its stage file.
    void LoadEnemy();

    void menuCloseCallback(eng::Ref* sender);
    void menuReadyCallback(eng::Ref* sender);
    void menuAutoCallback(eng::Ref* sender);
    void menuResetStageAutoCallback(eng::Ref* sender);

    // autostart_play.do (request id 57) and its reply.
    void Request_AutoStartPlay();
    void Response_AutoStartPlay(eng::HttpClient* sender, eng::HttpResponse* response);

    // Stops a node's actions and takes it off.
    void onFinishAnim(eng::Node* node);

    // Every answer of a popup opened by the page gives the page its buttons back.
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithCANCEL(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;

    eng::MenuItem* GetCloseButton() const { return m_pCloseButton; }
    eng::MenuItem* GetReadyButton() const { return m_pReadyButton; }
    eng::MenuItem* GetAutoButton() const { return m_pAutoButton; }
    eng::MenuItem* GetPlusButton() const { return m_pPlusButton; }
    eng::Sprite* GetEnemyIcon(int index) const { return m_pEnemyIcon[index]; }
    eng::Sprite* GetDropIcon(int index) const { return m_pDropIcon[index]; }
    eng::Sprite* GetPanel() const { return m_pPanel; }

    std::string describe() const override { return "NewStageSelectPage"; }

private:
    void InitAutoPage();
    void AddButtons();
    void AddLabels();
    void AddIcons();
    eng::LabelTTF* AddLabel(eng::LabelTTF* label, const eng::Vec2& position);

    void RefreshTitle();
    void RefreshCastleImage();
    void RefreshMapInfoDetail();
    void RefreshMission();
    void RefreshRecord();
    void RefreshReward();
    void RefreshDropItem();
    void RefreshAutoButton();
    std::string MissionText() const;

    // Opens a popup over the page, answering to it; the page's buttons stay off until it answers.
    void OpenPopup(BasePopup* popup);
    // Saves the castle as the last one of its campaign in the client configuration.
    void SaveLastCastle() const;
    bool HasThreeStars() const;

    BaseScene* m_pOwner = nullptr;
    int m_nCastle = 0;
    int m_nStageKind = 0;
    MissionData m_mission;
    int m_enemyFlags[kEnemyIcons] = {};
    bool m_bRequestOut = false;

    eng::LayerColor* m_pDimLayer = nullptr;
    eng::Sprite* m_pPanel = nullptr;
    GGMenu* m_pMenu = nullptr;
    eng::MenuItem* m_pCloseButton = nullptr;
    eng::MenuItem* m_pReadyButton = nullptr;
    eng::MenuItem* m_pAutoButton = nullptr;
    eng::MenuItem* m_pPlusButton = nullptr;
    eng::LabelTTF* m_pTitleLabel = nullptr;
    eng::LabelTTF* m_pHighScoreLabel = nullptr;
    eng::LabelTTF* m_pComboLabel = nullptr;
    eng::LabelTTF* m_pAutoPlayLabel = nullptr;
    eng::LabelTTF* m_pMissionLabel = nullptr;
    eng::LabelTTF* m_pRewardLabel[3] = {};
    eng::Sprite* m_pEnemyIcon[kEnemyIcons] = {};
    eng::Sprite* m_pDropIcon[kDropIcons] = {};
};
