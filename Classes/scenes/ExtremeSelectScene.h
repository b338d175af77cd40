#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "data/BuddyInfo.h"
#include "data/RankingInfo.h"
#include "input/ScrollViewDelegate.h"
#include "net/HttpSendAPI.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
class ScrollView;
class Sprite;
} // namespace eng
struct ExtreamRewardData;
class GGScrollView;
class ServerQuery;
class ShortageRoad;

// The extreme mode's select scene (layer tag 1005, kind 6): a horizontal ruler of wave nodes, one per
// block of ten waves (1, 11, 21, ...) as far as the reward table goes, each showing the block's reward, a
// skull once passed, the player's best wave on its block and the three best friends or ranked players of
// the block; a thin ruler below marks everyone's best wave on a scale of 1000 waves.
//
// The month's player ranking is the game data's (shared with the ranking popup, fetched again only when
// empty or 600 s after the last fetch); the friends are the friends popup's map, so friend marks appear
// only once that popup has fetched them in this run. Ready enters the mode for 2 Bulra through
// enter_extream.do and the ready scene; too few Bulra open the shortage road to the shop's Bulra tab.
// While a request is out the back and Ready buttons and the back key do nothing, so no reply replaces a
// scene the player has left.
class ExtremeSelectScene : public BaseScene, public PopupDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr int kEntryBulra = 2;
    static constexpr int kMaxWaveNodes = 100;
    static constexpr float kNodePitch = 150;

    ExtremeSelectScene();
    ENG_CREATE_FUNC(ExtremeSelectScene)
    // A new engine scene holding a new extreme layer tagged 1005.
    static eng::Scene* scene();

    bool init() override;
    // SetTouchEnable, then the base's menus.
    void SetMenuActive(bool active) override;
    void onBackKey() override;
    // Keeps the ruler within its ends.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // The wave nodes in their scroll view, and the marks on the thin ruler.
    void RefreshUI();
    // The node of the block starting at `wave`; null when the block has no reward row (wave 1 always has
    // a node) or the frame is missing.
    eng::Sprite* CreateWaveNode(int wave);

    void Request_Ranking();
    void Response_Ranking(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_EnterExtream();
    void Response_EnterExtream(eng::HttpClient* sender, eng::HttpResponse* response);

    void menuReadyCallback(eng::Ref* sender);
    void menuBackCallback(eng::Ref* sender);

    // Touch of the main menu and of the wave view.
    void SetTouchEnable(bool enable);

    // The shortage popup's YES: the shop's Bulra tab 0.2 s later.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;

    // Where a wave sits on the thin ruler.
    static float RulerX(int wave);

    GGScrollView* GetWaveView() const { return m_waveView; }
    eng::Sprite* GetRuler() const { return m_ruler; }
    eng::MenuItem* GetBackButton() const { return m_backButton; }
    eng::MenuItem* GetReadyButton() const { return m_readyButton; }

    std::string describe() const override { return "ExtremeSelectScene"; }

private:
    bool AddButtons();
    // Off while a request is out: the buttons and the menu's enabled switch, which the back key tests.
    void SetRequestBusy(bool busy);
    void Send(kHTTPSendAPI id, const ServerQuery& query,
              void (ExtremeSelectScene::*handler)(eng::HttpClient*, eng::HttpResponse*));
    // Ends the request; true when the reply is good and in json (else the communicator's popup is up).
    bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json);

    // Wave node parts.
    static void AddBestBlock(eng::Sprite* node, int bestWave);
    static void AddRewards(eng::Sprite* node, int wave, const ExtreamRewardData& reward);
    void AddBlockRanks(eng::Sprite* node, int wave) const;
    void AddRulerMark(const char* frame, int wave, float y) const;

    eng::Sprite* m_background = nullptr;
    GGScrollView* m_waveView = nullptr;
    eng::Sprite* m_ruler = nullptr;
    eng::MenuItem* m_backButton = nullptr;
    eng::MenuItem* m_readyButton = nullptr;
    ShortageRoad* m_shortage = nullptr;
    // The game data's month ranking and friend map.
    std::vector<RankingInfo>* m_rankingList = nullptr;
    std::map<int, std::unique_ptr<BuddyInfo>>* m_friends = nullptr;
};
