#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "battle/EffBattleLayer.h"
#include "battle/FailedStageNotice.h"
#include "battle/MissionData.h"
#include "battle/UnitBattleLayer.h"

#include <vector>

namespace eng {
class LayerColor;
class LabelTTF;
class MenuItem;
class Node;
class ProgressTimer;
class Sprite;
} // namespace eng

class GGItem;
class GGMenu;
class GGUnit;
class GGUnitKang;
class GGUnitKim;
class GGUnitLee;
class GGUnitYou;
class RewardPopup;

// The three enemy X-Man characters of the running battle (0 for none); cleared by every set-up.
extern _kAnimChar g_XMan[3];

// One battle: the layer inside a fresh engine scene, tagged 1006 and of scene kind 4. Units, effects and
// items never keep it; they find it as the running scene's child tagged 1006.
//
// The class is split over files by job: set-up and resets (PlayScene.cpp), the frame loop
// (PlaySceneLoop.cpp), the interface of each mode (PlaySceneHud.cpp) and the end (PlaySceneEnd.cpp).
class PlayScene : public BaseScene, public PopupDelegate, public EffBattleLayer, public UnitBattleLayer {
public:
    // Reference-counted nodes that the loop walks; each is also a child of the layer.
    using NodeList = std::vector<eng::RefPtr<eng::Node>>;

    // --- set-up ---
    PlayScene();
    ~PlayScene() override;
    ENG_CREATE_FUNC(PlayScene)
    // A new engine scene holding a new battle layer tagged 1006 (none when the layer fails to init).
    static eng::Scene* scene();

    // Sheets, timers, play values, animations, managers, stage and the interface of the mode. A stage that
    // fails to load still gives a layer: stageLoaded is false and the battle is not started.
    bool init() override;
    // Brings the battle state to its start; the interface builders end with it.
    void Reset();
    // The per-battle values, the mission text and the first fireball times.
    void DataInit();

    // False when the stage of StageKind / StageKey did not load; the end's failed-stage road reads it.
    bool IsStageLoaded() const { return stageLoaded; }

    // The battle's own pause, nesting; the base's hooks stay reachable.
    using BaseScene::PausePlay;
    using BaseScene::ResumePlay;
    void PausePlay(bool showPopup);
    void ResumePlay(bool fromPopup);

    // The unit and effect calls on the battle layer.
    void EnemyFire(GGUnit* unit) override;
    void ReorderZSort(eng::Node* node, int zOrder) override;
    void RemoveObject(eng::Node* node) override;
    void onFinishEnemyFire(eng::Node* node) override;
    void Request_HuntDragon(int dragonidx) override;
    void Request_HuntXMan(int xmanidx, long damageeff) override;
    void PushedByGoat(GGUnit* unit) override;
    void NotifyDieAllianceXman(_kAnimChar kind) override;
    void AddTraceEffAnim(EffAnimTrace* eff) override;
    void RemoveTraceEffAnim(EffAnimTrace* eff) override;
    void RemoveAllienceWeapon(EffAnim* weapon) override;

    std::string describe() const override { return "PlayScene"; }

    // Nodes the interface builders make (null where a mode has none).
    eng::MenuItem* pauseButton = nullptr;
    GGMenu* pauseMenu = nullptr;
    eng::LabelTTF* waveNoticeLabel = nullptr;
    eng::LabelTTF* timeLabel = nullptr;
    eng::LabelTTF* missionLabel = nullptr;
    eng::ProgressTimer* hpBar = nullptr;
    eng::Sprite* hpBarFrame = nullptr;
    eng::LabelTTF* hpLabel = nullptr;
    eng::ProgressTimer* manaBar = nullptr;
    eng::Sprite* manaBarFrame = nullptr;
    eng::LabelTTF* manaLabel = nullptr;
    eng::ProgressTimer* waveBar = nullptr;
    eng::Sprite* waveMarker = nullptr;
    eng::LabelTTF* waveLabel = nullptr;
    eng::Sprite* skillBoard = nullptr;
    GGMenu* skillMenu = nullptr;
    eng::Sprite* itemBoard = nullptr;
    GGMenu* itemMenu = nullptr;
    eng::Sprite* xmanBoard = nullptr;
    GGMenu* xmanMenu = nullptr;
    eng::LabelTTF* scoreLabel = nullptr;
    eng::LabelTTF* highScoreLabel = nullptr;
    eng::LabelTTF* bestComboLabel = nullptr;
    eng::LayerColor* dimLayer = nullptr;
    // The pool of 100 cannon balls arrives with the cannon's own cycle.
    // The player's cannon and the skill heroes, retained; a hero is null without its owned skill.
    GGUnitKim* cannon = nullptr;
    GGUnitKang* kang = nullptr;
    GGUnitYou* you = nullptr;
    GGUnitLee* lee = nullptr;
    // The item object started from each item slot.
    GGItem* usedItems[3] = {};
    // The X-Man index behind each X-Man button; 0 for an empty slot.
    long xmanIndexes[3] = {};
    int totalEnemyCount = 0;
    int highScore = 0;
    bool highScoreFxArmed = true;
    int bestCombo = 0;

    // The loop's object lists.
    NodeList enemyFires;
    NodeList objects;
    NodeList traceEffs;
    NodeList allianceWeapons;
    NodeList retainedEffs;
    NodeList fireballWarnings;
    // The defence rectangles by unit id arrive with enemy fire; the door pieces with the door castle.
    eng::Sprite* doorSprites[12] = {};

    // Loop and control state that every set-up resets.
    double playTime = 0;
    int comboCount = 0;
    int lastScoredCombo = 0;
    int lastBulletIndex = -1;
    int dragTouchId = -1;
    float dragBaseY = 0;
    bool regrabPending = false;
    bool spawnHold = true;
    float spawnHoldDelay = 0.1f;
    bool autoItemPending = true;
    bool autoItemRunning = false;
    bool enemyXmanChosen = false;
    int enemyXmanIndex = 0;
    bool firstXmanNotice = false;
    bool cannonConfused = false;
    bool skillRestricted = false;
    bool exitRequested = false;
    float fireballPeriodEnd = 0;
    float fireballPeriod = 0;
    float nextFireballTime = 0;
    int fireballCount = 0;
    // Depth of the battle's own pause; only the outermost resume restarts play.
    int pauseDepth = 0;

    // The stage's mission for this battle, taken at set-up; empty in the modes that have none, so a
    // mission left from an earlier stage never runs here.
    MissionData mission;

private:
    // Mission line and time-mission countdown from the stage's mission record.
    void BuildMissionText();
    // Stops, detaches and forgets every node of a list; field objects and effects are spent first.
    static void ClearNodeList(NodeList& list, bool fieldObjects, bool effects);
    // Every list of nodes on the field (enemy fire, objects, effects, weapons, warnings), emptied.
    void ClearFieldNodes();
    static void RemoveFromList(NodeList& list, eng::Node* node);

    bool stageLoaded = false;

public:
    // --- loop ---
    void Update(float dt) override;
    void Update_HalfSec(float dt);
    void AddEnemy();
    void AddEnemyForStage();
    void AddEnemyForEventStage();
    void AddEnemyForComboStage();
    void AddEnemyForNewExtreamStage();
    void NotifyGrade(int wave) override;
    void NotifyAppearXman(_kAnimChar ch);
    void onFinishAnimEff(eng::Node* node);
    void AttackFireBall();
    void FireBallWarningEffectCallback(eng::Node* node);
    void FireBallEffectCallback(eng::Node* node);
    void TutorialCheck();
    void TutorialEventCheck();

    float lastKillTime = 0;
    // Unset (-1) until the first frame of play sets the score label.
    int shownScore = -1;
    eng::Vec2 fireballTarget;
    // Timers kept between frames; DataInit starts them for every battle.
    float countdownTimer = 0;
    float spawnTimer = 0;
    float holdTimer = 0;
    // The HP and mana the gauges show.
    float shownCannonHP = -1;
    float shownMana = -1;
    // Enemies spawned by the wave pacing (not the fixed ones a castle places); the wave gauge's count.
    int waveSpawnCount = 0;

    // Removal call-backs of one-shot nodes.
    void EffectFinishCallback(eng::Node* node);
    void removeNumberCallback(eng::Node* node);

private:
    // Steps of Update, in its order; UpdateCountdown is false while the countdown still runs.
    void UpdateGauges();
    bool UpdateCountdown(float dt);
    void UpdateTimeMission(float dt);
    void UpdateCombo();
    void ShowCombo(int shown);
    void UpdateScore();
    void UpdateExtraBirds();
    void UpdateSpawning(float dt);
    void UpdateWaveGauge();
    // The start every wave control shares; false when the current wave still has enemies to spawn.
    bool BeginWaveControl();
    // The campaign and event controls differ only in their first-wave X-Man notice.
    void AddEnemyForQuest(bool eventStage);
    void ShowLastWaveBanner();
    void AddFireBallWarning(float y, int tag);
    // The pause popup's deferred leave: the lobby for training and combo (with the combo report), the
    // result scene otherwise; no banner.
    void LeaveBattle();
    // The X-Man notice's sliding picture: in from x = `fromX`, out again, then onFinishAnimEff.
    void SlideNotice(eng::Sprite* sprite, float fromX, float w, float h, int zOrder);

public:

    // --- interface ---
    void NormalStageInit();
    void ExtremeStageInit();
    void EventStageInit();
    void XManTrainingStageInit();
    void ComboStageInit();

    // Button handlers.
    void menuPauseCallback(eng::Ref* sender);
    void menuKangCallback(eng::Ref* sender);
    void menuYouCallback(eng::Ref* sender);
    void menuLeeCallback(eng::Ref* sender);
    void menuItemCallback(eng::Ref* sender);
    void menuXman01Callback(eng::Ref* sender);
    void menuXmanTrainingCallback(eng::Ref* sender);

private:
    // What sets a mode's interface apart from the campaign's.
    struct HudMode;
    // The builder of every mode, in drawing order, ending with Reset.
    void BuildInterface(const HudMode& mode);
    void LoadLineupXmanAnimations(const HudMode& mode);
    void BuildScoreBoard(const HudMode& mode);
    void BuildCannonGauges();
    void BuildPauseButton(const HudMode& mode);
    void BuildWaveGauge(const HudMode& mode);
    void BuildSkillBoard();
    void BuildItemBoard();
    void BuildXmanBoard(const HudMode& mode);
    void BuildCannon();
    void BuildHeroes();
    void BuildFieldLabels(const HudMode& mode);
    // Adds a node made by a factory (null when its frame or text is missing, logged) at the interface's
    // z-order; true when it was there to add.
    bool AddHudNode(eng::Node* node, const eng::Vec2& position);

public:
    // --- end ---
    void SetGameEnd(bool success);
    void SetGameEndXManTraining();
    void SetGameEndComboMode();
    bool CheckMissionSuccess();
    void OnGameEndAnimFinish(eng::Node* sender);
    void OnGameEndRewardPopup(eng::Node* sender);
    // The reward popup's OK; `sender` is the popup.
    void OnGameEnd(eng::Ref* sender);
    void OnGameEndComboModePopup(eng::Node* sender);
    void OnGameEndXManBuyPopup(eng::Node* sender);
    // Replaces the running scene with the lobby's or the result scene's transition, once per battle: the
    // end sequence and the pause popup's deferred leave (LeaveBattle) both go through it.
    void EnterNextScene(bool lobby);
    // The best combo to the combo leaderboard.
    void ReportComboScore();
    // A battle whose stage did not load: a message, whose closing returns to the lobby.
    void onEnterTransitionDidFinish() override;
    // Teardown of the battle, run from the destructor.
    void destroy() override;

    // Kept (retained) from its opening until the layer is left.
    RewardPopup* rewardPopup = nullptr;
    // Set once by SetGameEnd and its mode variants; a second end is ignored (combo leaves PlayState 0).
    bool gameEnded = false;

private:
    // Slides the banner in and, once it has waited, runs `next` on the layer; the banner or null without
    // its picture (the end runs its course all the same).
    eng::Sprite* ShowEndBanner(const char* file, eng::Vec2 target, float wait,
                               void (PlayScene::*next)(eng::Node*));
    // Lets go of the cannon and the heroes while the layer still holds them.
    void ReleaseHeroes();

    FailedStageNotice failedStageNotice;
    bool sceneLeft = false;

public:
    // --- controls ---

private:

public:
    // --- cannon ---

private:

public:
    // --- enemy fire ---

private:

public:
    // --- X-Man ---

private:
};
