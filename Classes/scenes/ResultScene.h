#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "platform/PlatformDelegate.h"
#include "scenes/ResultReward.h"

#include <deque>

class GGButtonItem;
class ServerQuery;
namespace eng {
class HttpClient;
class HttpResponse;
class MenuItemSprite;
class Sprite;
} // namespace eng
namespace Json {
class Value;
}

// The scene a battle of the normal, hard, door, extreme and event modes ends in, and an instant auto-play
// clear (layer tag 1007, kind 5). It totals the outcome the battle left in the play values, reports it to
// the server (the result request of the mode, then the achievements and, after a win at the newest castle,
// the opening of the next castle) and applies the replies; then it reveals the outcome on a 0.2 s tick:
// the stars, the experience, the item counts and the score lines one by one, one reveal popup per queued
// reward, then the level-up popup. Home leads to the lobby; next to the stage map, to the lobby after an
// event stage, or after an extreme run to the ready scene again as a continue for 5 gems (with fewer, the
// gem shortage); the free continue, after a rewarded video. The buttons come on once the replies are in
// and the reveal is over; the scene cannot be left while a result request is out.
//
// Entered only through EmptyScene<ResultScene>.
class ResultScene : public BaseScene, public PlatformDelegate, public PopupDelegate {
public:
    static constexpr int kTotalCap = 500000;
    static constexpr int kExtremeTotalCap = 9999999;
    static constexpr int kContinueGems = 5;

    // Node tags the scene tests.
    enum Tag {
        kTagRevealNode = 100,
        kTagStar = 101,
        kTagEventStamp = 103,
        kTagHomeButton = 1000,
        kTagLoopingDecoration = 1001,
        kTagFreeContinueButton = 1002,
        kTagFallingPiece = 1003,
        kTagNextButton = 1004,
    };

    ResultScene();
    ~ResultScene() override;
    ENG_CREATE_FUNC(ResultScene)
    // A new engine scene holding a new result layer tagged 1007.
    static eng::Scene* scene();

    bool init() override;
    // Stops the sounds and the tick, unloads the result sounds and lets go of the platform's answer.
    void onExit() override;
    // Enables or disables home, next and the free continue (once the reveal has shown the buttons) and
    // switches the menus' touch.
    void SetMenuActive(bool active) override;
    // A closed level-up popup runs the tutorial check.
    void NotifyFromChildPopup(eng::Node* popup) override;
    // Home, unless a tutorial runs, a popup is open, the menu is off or a result request is out.
    void onBackKey() override;
    // The rewarded video of the free continue.
    void EventCallback(int code, const char* data) override;
    // The failed video's message grants the free continue; the gem shortage only closes.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    // Touch of the result scene's menu.
    void SetTouchEnable(bool enable);

    // The result total of the battle's score, combo score and gold with the level bonus, capped.
    static int ResultTotal(int cap);
    // The stars of a won normal-family stage with that total.
    static int StageStars(int total);

    // The reveal tick, every 0.2 s.
    void Update_HalfSec(float dt);
    void ActionRun(eng::Node* node);
    void ActionObject(int tag, eng::Node* node);
    void PlayStarSound(eng::Node* node);
    // The end of a decoration's run: a falling piece falls again from the top, anything else goes.
    void EffectFinish(eng::Node* node);
    void TutorialCheck();

    void menuHomeCallback(eng::Ref* sender);
    void menuCombatCallback(eng::Ref* sender);
    void menuFreeContinueCallback(eng::Ref* sender);
    void FreeContinue();

    // --- requests (ResultSceneRequests.cpp) ---
    void RequestResult();
    void Request_ResultPlay(int success, int stageKey, int score, int star);
    void Response_ResultPlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_ResultAutoPlay(int stageKey);
    void Response_ResultAutoPlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_ResultNewExtreamStagePlay(int stageKey, int score);
    void Response_ResultNewExtreamStagePlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_ResultEventStagePlay(int success, int stageKey, int score, int star);
    void Response_ResultEventStagePlay(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_PlayAchieve();
    void Response_PlayAchieve(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_OpenNewStage();
    void Response_OpenNewStage(eng::HttpClient* sender, eng::HttpResponse* response);
    // Whether the battle was won at the newest opened castle of its campaign; the castle that opens next
    // (or the last one again, when it is open already) is kept for open_newstage.do, whose reply raises
    // the account's counters.
    bool OpenNextQuest();
    // The account has no record of the castle, or one without a star.
    static bool IsFirstPlay(int castle);

    // --- result panels (ResultScenePanels.cpp) ---
    void SetStageMode(int exp, int eventExp);
    void SetExtremeMode();
    void SetEventStageMode();
    // A 19 x 16 reveal node (tag 100) with the text at its centre.
    eng::Node* CreateSideItem(const char* text);

    bool IsReady() const { return m_ready; }
    // The tick's closing step has run: every node shown and every reward popup opened.
    bool IsRevealOver() const { return m_finished; }
    int GetStars() const { return m_stars; }
    int GetTotal() const { return m_total; }
    std::size_t GetRevealCount() const { return m_revealList.size(); }
    std::size_t GetQueuedRewards() const { return m_rewardQueue.size(); }
    eng::MenuItemSprite* GetHomeButton() const { return m_homeButton; }
    GGButtonItem* GetNextButton() const { return m_nextButton; }
    GGButtonItem* GetFreeContinueButton() const { return m_freeContinueButton; }
    eng::Sprite* GetBackground() const { return m_background; }

    std::string describe() const override { return "ResultScene"; }

private:
    // The result sounds (category 3) the scene plays.
    enum ResultSound {
        kSoundVictory = 0,
        kSoundDefeat = 1,
        kSoundExtremeEnd = 2,
        kSoundSuccessShout = 3,
        kSoundFailShout = 4,
    };

    void AddButtons();
    void AddCaption(int stringId, const eng::Size& box, const eng::Vec2& position, eng::Node* parent);
    void PlayResultSound(int index);
    void ShowRewardPopup();
    void ShowLevelUpPopup();
    // The gem shortage of the extreme continue: the shortage popup of `missing` gems, the scene its
    // delegate and parent, its button only closing it (ResultSceneShortage.cpp).
    void OpenGemShortage(int missing);

    // Reply handling (ResultSceneRequests.cpp).
    void SendResultRequest(int id, const ServerQuery& query,
                           void (ResultScene::*handler)(eng::HttpClient*, eng::HttpResponse*));
    // Ends the request and checks the reply: false when the scene has left the stage, or (the check's
    // popup shown) when it failed.
    bool TakeReply(int id, eng::HttpResponse* response, Json::Value& json);
    // Stores a reply's cards in the account and puts the first four into the record.
    static void TakeCards(const Json::Value& list, ResultReward& reward);
    void TakeCardDrop(const Json::Value& json);
    // The item, card and puzzle-piece drops of a campaign or auto-play result.
    void TakeCampaignDrops(const Json::Value& json);
    void TakeExtremeRewards(const Json::Value& json);
    // Level (with the level-up check for the campaign replies), experience, money and the request key.
    void ApplyAccount(const Json::Value& json, bool levelUpCheck);
    static void ApplySkill(const Json::Value& json);
    // A campaign or auto-play result's level (with its level-up), money, skill and request key.
    void ApplyCampaignAccount(const Json::Value& json);
    void SetReady();

    // Panels and decorations (ResultScenePanels.cpp).
    eng::Node* AddRevealLabel(int styleId, const std::string& text, const eng::Size& box,
                              const eng::Vec2& position);
    // Score, combo score and gold, each with its level bonus (zeros for a lost battle), and the total text.
    void AddResultLines(bool won, int score, const std::string& total);
    void AddFirecrackers(int count);
    void AddVictoryDecorations();
    void AddDefeatDecorations();
    void AddLoopingEffect(const char* name, float seconds, const eng::Vec2& position, int zOrder);
    void AddFallingPiece(const char* name, float seconds, float wait);
    void AddEventStamp(bool won);
    void HideRevealNodes();

    eng::Sprite* m_background = nullptr;
    eng::MenuItemSprite* m_homeButton = nullptr;
    GGButtonItem* m_nextButton = nullptr;
    GGButtonItem* m_freeContinueButton = nullptr;
    // Nodes still to reveal, the next at the front; all of them are in the scene's tree.
    std::deque<eng::Node*> m_revealList;
    std::deque<ResultReward> m_rewardQueue;
    int m_stars = 0;
    int m_total = 0;
    bool m_ready = false;
    bool m_menuShown = false;
    bool m_homeVisible = false;
    bool m_levelUpPending = false;
    bool m_finished = false;
    bool m_rewardPending = false;
    // From the result request's send until the chain of replies has ended or failed.
    bool m_requestOut = false;
    // The scene has left the stage; a reply still on its way changes nothing.
    bool m_left = false;
    int m_lastNormalCastle = 150;
    int m_lastHardCastle = 1150;
    // The opening OpenNextQuest chose, applied by open_newstage.do's reply.
    int m_openNormalCastle = 0;
    int m_openHardCastle = 0;
    int m_newestCastle = 0;
};
