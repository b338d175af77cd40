#pragma once

#include "app/BaseScene.h"
#include "base/RefPtr.h"
#include "input/ScrollViewDelegate.h"
#include "scenes/NewStageSelectPage.h"
#include "scenes/StageMapLayout.h"

#include <vector>

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng
class GGScrollView;

// The stage map (layer tag 1005, kind 2): one wide, scrolling picture of islands on which the castles of
// the normal (1 to 150) and the hard campaign (1001 to 1150) stand, a campaign at a time. Opened castles
// show with their stars; the selected one glows under an arrow; islands show as progress and the account
// level open them, and a castle or island just opened plays its unlock effect. A touch on an opened
// castle shows the stage page over the map; the back button returns to the lobby.
//
// Everything comes from the game data store; the map writes only the battle's stage choice (through the
// page) and clears the unlock flags whose effects it plays.
class NewStageSelectScene : public BaseScene, public eng::ScrollViewDelegate {
public:
    static constexpr int kBackButtonTag = 50;
    static constexpr int kIslandEffectTag = 2000;

    NewStageSelectScene();
    ENG_CREATE_FUNC(NewStageSelectScene)
    // A new engine scene holding a new stage-map layer tagged 1005.
    static eng::Scene* scene();

    bool init() override;
    // The map's effect sheets and unused textures go when it leaves the stage; a reply still on its way
    // to the page then finds no map.
    void onExit() override;

    void RefreshUI();
    // Shows the opened castles of the shown campaign with their stars; the index of a castle waiting
    // for its unlock effect (hard castles 1000 + index), else -1.
    int RefreshCastle();
    // The islands without a castle unlock; the island due its unlock effect, else -1.
    int RefreshContinents();
    // The islands while the castle of `index` (as RefreshCastle gives it) waits for its unlock effect.
    int RefreshContinents2(int index);
    void MoveArrow(bool scroll);
    void RefreshArrow(bool scroll);
    void CreateCastleEffect(int index);
    void CreateContinentEffect(int island);
    void CastleFinishAnim(eng::Node* node);
    void ContinentFinishAnim(eng::Node* node);
    void SetSelectedCastle();
    void TutorialCheck();

    void menuCastleCallback(eng::Ref* sender);
    void menuChangeModeCallback(eng::Ref* sender);
    void menuHomeCallback(eng::Ref* sender);

    // Touch of the main menu and of the scroll view with its castles.
    void SetTouchEnable(bool enable);
    void SetMenuActive(bool active) override;
    void SetScrollActive(bool active) override;
    // A popup of the map has closed: the page, when shown, or the map takes touches again.
    void NotifyFromChildPopup(eng::Node* popup) override;
    // The page first, when shown; then the lobby.
    void onBackKey() override;
    // Keeps the map within its ends.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    bool IsHardMode() const { return m_bHardMode; }
    int GetSelectedIndex() const { return m_bHardMode ? m_nSelectedHard : m_nSelectedNormal; }
    const StageMapLayout::Extent& GetExtent() const { return m_extent; }
    NewStageSelectPage* GetPage() const { return m_page.get(); }
    GGScrollView* GetScrollView() const { return m_pScrollView; }
    eng::MenuItem* GetCastleMarker(int index) const;
    eng::Sprite* GetStar(int index, bool hard) const;
    eng::Sprite* GetGlow(int index) const;
    eng::Sprite* GetArrow(bool hard) const { return hard ? m_pHardArrow : m_pNormalArrow; }
    eng::Sprite* GetContinent(int island) const;

    std::string describe() const override { return "NewStageSelectScene"; }

private:
    // The nodes of one castle index, shared by both campaigns.
    struct Castle {
        eng::MenuItem* marker = nullptr;
        eng::Sprite* glow = nullptr;
        eng::Sprite* normalStar = nullptr;
        eng::Sprite* hardStar = nullptr;
    };
    // A campaign's frame and corner figure.
    struct Decoration {
        eng::Sprite* terminal = nullptr;
        eng::Sprite* figure = nullptr;
    };

    void LoadSheets();
    void ApplyCampaignAfterSpecialBattle();
    void BuildBackground(eng::Node* container);
    void BuildMenus();
    void BuildDecoration();
    Decoration AddDecoration(const char* terminal, const char* figure, int caption);
    void BuildContinents(eng::Node* container);
    void BuildCastles(eng::Node* container);
    void AddCastleFlag(eng::Node* marker, int index);
    void BuildFigures();
    void BuildArrows();
    void PlayUnlockEffects();
    void OpenPage();
    void ShowAdvert();
    // Shows the islands of a reveal; its island to unlock stays hidden.
    void ApplyReveal(const std::vector<bool>& shown);
    // Shakes the scroll view from `from` back to its place.
    void ShakeScrollView(const eng::Vec2& from, float seconds);

    // The newest opened castle of the shown campaign, within the map's castles.
    int NewestCastle() const;
    int LastCastle() const;
    int CampaignBase() const { return m_bHardMode ? StageMapLayout::kHardCastleBase : 0; }

    StageMapLayout::Extent m_extent{};
    bool m_bHardMode = false;
    int m_nSelectedNormal = 0;
    int m_nSelectedHard = 0;

    GGScrollView* m_pScrollView = nullptr;
    eng::MenuItem* m_pBackButton = nullptr;
    eng::MenuItem* m_pToNormalButton = nullptr;
    eng::MenuItem* m_pToHardButton = nullptr;
    Decoration m_normalDecoration;
    Decoration m_hardDecoration;
    std::vector<Castle> m_castles;
    std::vector<eng::Sprite*> m_continents;
    eng::Sprite* m_pNormalArrow = nullptr;
    eng::Sprite* m_pHardArrow = nullptr;
    // The map owns its page; the page is also its child.
    eng::RefPtr<NewStageSelectPage> m_page;
};
