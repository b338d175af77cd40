#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "battle/DefenceData.h"
#include "battle/EffBattleLayer.h"
#include "battle/FailedStageNotice.h"
#include "battle/MissionData.h"
#include "battle/UnitBattleLayer.h"

#include <map>
#include <utility>
#include <vector>

namespace eng {
class LayerColor;
class LabelTTF;
class MenuItem;
class Node;
class ProgressTimer;
class Sprite;
} // namespace eng

class EffAnim;
class GGBullet;
class GGItem;
class GGObject;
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

    // The door castle's eleven door pieces, all shown, in four rows (3, 2, 3 and 3 pieces); the stage
    // then hides the ones of the doors it opens: piece `index` (from 1) of `row` (1 to 4). A piece
    // outside its row, or one whose frame is missing, is passed over.
    void InitPetraDoor();
    void HidePetraDoor(int row, int index);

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
    // The door pieces arrive with the door castle.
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
    // Per skill button (Kang, You, Lee): a skill without a cool-time was cast and its hero has not given
    // the button back yet.
    bool skillButtonHeld[3] = {false, false, false};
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
    // Teardown of the battle, run when the layer leaves the stage.
    void destroy() override;
    void onExit() override;

    // Kept (retained) from its opening until the layer is left.
    RewardPopup* rewardPopup = nullptr;
    // Set once by SetGameEnd and its mode variants; a second end is ignored (combo leaves PlayState 0).
    bool gameEnded = false;

private:
    // Slides the banner in and, once it has waited, runs `next` on the layer; the banner or null without
    // its picture (the end runs its course all the same).
    eng::Sprite* ShowEndBanner(const char* file, eng::Vec2 target, float wait,
                               void (PlayScene::*next)(eng::Node*));
    // Lets go of what the layer still holds: the cannon, the heroes and the reward popup.
    void ReleaseHeld();

    FailedStageNotice failedStageNotice;
    bool sceneLeft = false;

public:
    // --- controls ---
    // The cannon's drag on the lift. A touch at y 100 or below (the button boards) never grabs it; a move
    // outside 220 < y < 600, or while paused, leaves it where it is.
    void OnTouchesBegan(const eng::TouchSet& touches, eng::Event* event) override;
    void OnTouchesMoved(const eng::TouchSet& touches, eng::Event* event) override;
    void OnTouchesEnded(const eng::TouchSet& touches, eng::Event* event) override;
    // Inverts the drag and shows the confusion mark; the next move takes a fresh grab.
    void SetConfuseKim(bool on);
    // Keeps the hero buttons off while set (the loop's button rule reads it).
    void SetSkillRestrict(bool on);

    // What a cool-time overlay calls when it runs out, before CoolTimeCallback; null for nothing.
    using CoolTimeDone = void (PlayScene::*)(eng::Node* overlay);
    // True when the press is blocked: the button already shows its overlay. A negative cool-time
    // disables the button until the hero gives it back (SkillBtnEnable).
    bool SkillCoolTimeCheck(eng::MenuItem* button, float coolTime, const char* frame, CoolTimeDone callBack);
    // The cool-time overlay ran out: it stops and leaves its button.
    void CoolTimeCallback(eng::Node* overlay);
    void EnalbleSkillBtn(int tag, bool on);
    // A hero's skill of cool-time -1 has ended: its button comes back.
    void SkillBtnEnable(GGUnit* hero);

    // As SkillCoolTimeCheck, on the X-Man menu.
    bool XManCoolTimeCheck(eng::MenuItem* button, float coolTime, const char* frame, CoolTimeDone callBack);
    // An X-Man cool-time ran out: the button that carries the overlay is disabled.
    void ChangeXmanImage(eng::Node* overlay);
    void EnalbleXManBtn(int tag, bool on);
    // The recycle item: one summoned line-up X-Man (drawn at random) gets its button back.
    void RecycleAllianceXman();

    // The lists the loop walks: a field object (its hits and its end), an allied weapon (resolved
    // against the units each frame). Null is ignored.
    void AddObject(GGObject* object);
    void AddAllienceWeapon(EffAnim* weapon);

    // The item of that id for an item slot, added to the layer, or null (unknown kind, no record).
    GGItem* CreateUseItem(int itemId, int slot);
    // The item object of a kind (_kUseItemType); null until the item classes exist (logged).
    static GGItem* CreateBattleItem(int kind);
    // The cut-in's ends: the slot's item starts; the battle resumes.
    void ExcuteItem(eng::Node* node, int slot);
    void ExcuteItemBack(eng::Node* node, int slot);

    // A child popup opens (off: pause) or closes (on: resume), then the base's own step.
    void SetMenuActive(bool active) override;
    void onBackKey() override;
    // Opens the pause popup once; nothing while it or the exit confirmation is open, or after the end.
    void DidEnterBackground() override;
    // Nothing while the pause popup is open.
    void WillEnterForeground() override;
    // The pause popup's answers: OK leaves at the next half-second, CANCEL resumes.
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithCANCEL(eng::Ref* sender) override;
    // The pause popup closed by the back key (no answer) lets play go on.
    void NotifyFromChildPopup(eng::Node* popup) override;

    // The battle's server requests (ids 63, 64 and 65), enciphered, without the spinner.
    void Request_UseItem(int itemidx);
    void Response_UseItem(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_HuntXMan(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_HuntDragon(eng::HttpClient* sender, eng::HttpResponse* response);

    static constexpr int kTagPausePopup = 9876;
    static constexpr int kTagCoolTime = 244;
    static constexpr int kTagXmanMark = 245;

    // Touch y minus cannon y at the grab.
    float dragOffset = 0;

private:
    // Pause or resume of everything the battle runs: nodes, managers, sound and the four menus.
    void SetPlayRunning(bool running);
    bool CoolTimeCheck(GGMenu* menu, eng::MenuItem* button, float coolTime, const char* frame,
                       CoolTimeDone callBack);
    // The cannon and the effects that follow it, at `y`.
    void MoveCannonTo(float y);
    // A hero button's press: true when the skill is to be cast (idle hero, no cool-time block, a skill
    // character, mana enough). The use counter goes up on every press that passes the cool-time.
    bool PressHeroSkill(GGUnit* hero, eng::Ref* sender, int firstCharacter, int* useCounter);
    void PayHeroSkill(const GGUnit* hero);
    // The slide of the item's preview picture and its streak; false without the pictures.
    bool RunItemCutIn(int itemId, int slot);
    // Summons the X-Man of line-up `index` from button slot `slot`; false when the press changes nothing
    // more (not playing, an allied X-Man out, no record, cool-time block).
    bool SummonXman(eng::MenuItem* button, int slot, long index, bool training);
    // The availability mark at the button's centre, unless it shows one already.
    void AddXmanMark(eng::MenuItem* button);
    // The pause button's own pause, held until CANCEL or a close without an answer.
    void ReleasePausePopupHold();
    // The pause popup or the exit confirmation is open.
    bool PausePopupBlocked() const;
    // Sends an operation of the login query plus `extra`.
    void SendBattleRequest(int apiId, const char* operation, const std::string& extra,
                           void (PlayScene::*handler)(eng::HttpClient*, eng::HttpResponse*));

    // Non-popup pauses (cut-ins), which show the dim layer while any is running.
    int dimDepth = 0;
    bool pausePopupHeld = false;
    // Open child popups pause the battle once, however many there are.
    bool childPopupPause = false;

public:
    // --- cannon ---
    static constexpr int kBulletCount = 100;
    // Launches the next ball of the pool from `from`: angle by `n`, the ball of a volley. A ball still in
    // flight is not taken back; that shot is lost, its muzzle smoke shown all the same.
    void Fire(eng::Vec2 from, bool red, float value, int n);
    // Replaces the cannon by one of `level` (capped at 50) at the lift's start, HP refilled; every ball
    // takes the level's frame. Nothing without a cannon.
    void ChangeCannon(int level);
    // Removal call-back of the cannon's one-shot effects: stops the node and removes it.
    void CannonEffectCallback(eng::Node* node);
    GGBullet* GetBullet(int index) const;

private:
    // A new cannon of the tier in force, with the AP of the cannon row of `level`, at the lift's start.
    void PlaceNewCannon(int level);
    // The pool, made once by the interface builder; no ball is made during play.
    void BuildBullets();
    // Every ball parked, not in use.
    void ParkBullets();
    // The loop's step for the balls in flight: move, then the ground, an obstacle or a unit.
    void UpdateBullets(float dt);
    // A ball's explosion at `at` (a random one of six from `firstEffect`), played once.
    void ShowBallExplosion(int firstEffect, eng::Vec2 at, int zOrder);

    eng::RefPtr<GGBullet> bullets[kBulletCount];

public:
    // --- enemy fire ---
    // A dragon (kinds 7 to 10) breathes fire at the cannon; `type` chooses the aim.
    void AddEnemyDragonFire(GGUnit* unit, int type);
    // A shot made elsewhere joins the enemy fire while the battle is playing.
    void RegisterEnemyFire(eng::Node* node);
    // Inserts the defender under (data.kind, id) unless one is there already; the first one stays.
    void AddDefenceRect(long id, const DefenceData& data);
    // The rectangle of an existing entry; nothing when absent.
    void UpdateDefenceRect(int kind, long id, const eng::Rect& rect);
    // Marks an existing entry removed; it is erased at the next resolution. Nothing when absent.
    void RemoveDefenceRect(int kind, long id);
    const DefenceData* GetDefenceRect(int kind, long id) const;
    // The first obstacle object (an enemy balloon or note, idle, without a defence rectangle) touching
    // the sprite; null when none.
    GGObject* CollisionObstacleObject(eng::Node* sprite);
    // Direct damage to the cannon; defeat below 1 HP. Nothing while the cannon is immortal.
    void SetDamageToCannon(float damage);

    // What a fire hits with: the lower-left quarter of 0.6 of its scaled size; the beam (tag 242) its
    // bounding box raised by 250.
    static eng::Rect FireHitBox(const eng::Node* fire);
    // What the cannon is hit with by that fire: the lower-left quarter of a 60 x 60 box on the cannon
    // position; by the beam, the cannon's bounding box.
    eng::Rect CannonHitBox(const eng::Node* fire) const;

    // Loop step 13, in its order; each runs only while the battle is playing.
    void ResolveEnemyFires();
    void ResolveObstaclesOnCannon();
    void ResolveAllianceWeapons();

private:
    // Ordered by id first, so the map is walked by ascending id; the kind keeps the id spaces apart.
    using DefenceKey = std::pair<long, int>;
    // The fire against the defenders; true when a hit ended it.
    bool ResolveFireOnDefenders(EffAnim* fire, const eng::Rect& box);
    void ResolveFireOnCannon(EffAnim* fire, const eng::Rect& box);
    // HP - damage with the defeat rule; the explosion too when `explode`.
    void HurtCannon(float damage, bool explode);
    void ShowCannonFlash();
    // The defender behind a unit entry, found by its id among the live units; null when gone.
    GGUnit* FindDefendingUnit(long id) const;

    std::map<DefenceKey, DefenceData> defenceRects;

public:
    // --- X-Man ---

    // The pick-up effect at the cannon for a cupid-train carriage of tags 210 to 215; others show none.
    void GetItem(int tag) override;

private:
    // The battle's enemy X-Men, chosen at the first wave control (three in event stages, one
    // otherwise) into g_XMan, their pictures loading.
    void ChooseEnemyXmen();
    // The extreme and combo notice of a block wave that brings an X-Man: slot 0's, when it is loaded
    // and not already out.
    void NotifyBlockXman();
    // After an event stage's X-Man appeared: the next slot, whose notice follows at once when its
    // appear wave is the current one.
    void NextEventXmanNotice();
};
