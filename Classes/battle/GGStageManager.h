#pragma once

#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "battle/CastlePreview.h"
#include "battle/EnemyWaveList.h"
#include "battle/MissionData.h"
#include "battle/NewExtreamStageData.h"
#include "battle/PetraDoors.h"
#include "battle/QuestData.h"

#include <string>
#include <vector>

class GGUnit;
class PlayScene;

namespace eng {
class Animate;
class Node;
class Sprite;
} // namespace eng

namespace Json {
class Value;
}

// The battle's stage service. SetStage reads the stage of a battle from its stage file under
// "Data/Stage/" and from then on the manager answers what the battle asks of the stage: the shuffled
// enemy waves and their spawn intervals, each enemy kind's values, the mission and reward points, and in
// the extreme and combo modes the same for the current block of ten waves. It also keeps the door
// castle's open doors. Created on first use, never destroyed; main thread only.
//
// Battle modes are the _kStageKind values: 2 to 7 campaign castles (normal keys 1 to 150, hard keys
// 1001 to 1150), 100 event stages (keys from 20001), 101 X-Man training (key 1), 102 combo (keys 1 to
// 5), 1 extreme (waves in files of a hundred).
class GGStageManager : public eng::Ref {
public:
    static GGStageManager* sharedStageManager();

    // --- set-up ---

    // Prepares one battle: Clear, then the night flag, the scenery folder and the enemies of the stage,
    // whose animations are loaded. False, with a log line, when the stage file is missing, does not
    // parse, has no entry for the key, or the entry of a one-stage mode has no wave: the battle must
    // not start then. Extreme battles start at the account's last wave on a continue, otherwise at the
    // first wave of its best block.
    bool SetStage(PlayScene* scene, int stageKind, int stageKey);
    // Unloads the enemy animations (and the night effects of the elevator castle), forgets the battle,
    // empties the campaign waves and closes every door. Values otherwise stay until the next load.
    void Clear();
    void destroy();

    // The battle mode given to SetStage (0 after Clear), its night flag, and the scenery folder
    // ("Stage/01/", "Stage/02/night/", ..., "Stage/07/"; empty for an unknown mode).
    int GetStageKind() const { return stageKind_; }
    bool IsNight() const { return night_; }
    const std::string& GetStagePath() const { return stagePath_; }

    // --- campaign, event and training stages ---

    // By enemy kind 1 to 14; 0 (false) for any other kind.
    float GetEnemyHP(int kind) const;
    float GetEnemyAP(int kind) const;
    float GetEnemySpeed(int kind) const;
    float GetEnemyAttackRate(int kind) const;
    bool GetEnemyRevive(int kind) const;
    // Seconds between spawns of wave 0 to 9 (0 for another wave); `stage` is not used.
    float GetGenDelay(int stage, int wave) const;
    int GetRewardPoint() const { return quest_.RewardPoint; }
    int GetExtraBirdSpawn() const { return quest_.Extra_Bird_Count; }
    int GetInvARate() const { return quest_.InvisibleA_Rate; }
    int GetSuperARate() const { return quest_.SuperA_Rate; }
    bool IsClimbPass() const { return quest_.ClimbPass; }
    // Never null; the argument is not used.
    const MissionData* GetMissionData(int quest = 0) const;
    // Appends the enemies of wave 0 to 9 to `out` in spawn order (nothing for another wave); the stage
    // keeps its own list.
    void CopyEnemyWaveList(int stage, int wave, EnemyWaveList* out) const;
    // Enemies in all ten waves; the argument is not used.
    int GetQuestTotalEnemysCount(int quest = 0) const;

    // --- the stage page ---

    // Reads what the stage page shows of campaign castle `castle` (normal 1 to 150, hard 1001 to 1150)
    // from its stage file, leaving the battle's stage alone. False, with `out` empty and a log line, when
    // the file cannot be read or parsed; a castle without an entry (logged) reads as empty.
    static bool ReadCastlePreview(int castle, CastlePreview& out);

    // --- extreme and combo blocks ---

    // Loads the block of ten waves that holds `wave` (-1: the block of the next wave to come, from its
    // first wave; a wave below 1 counts as 1), so that the next wave handed over is `wave`. False, with
    // a log line, when its file is missing, does not parse or lacks the block.
    bool LoadEnemyForNewExtream(int wave);
    // The number of the next wave to hand over, and how many waves of the block are handed over.
    int GetNewExtreamWaveNum() const { return extremeWave_; }
    int GetNewExtreamCursor() const { return blockCursor_; }
    // The unit manager's hand-over of the next block wave: appends its enemies to `out`, gives its spawn
    // interval and moves on to the next wave. False, with nothing done, when the block is used up.
    bool HandOverNewExtreamWave(EnemyWaveList* out, float* genDelay);

    // Values of the wave handed over last; the defaults below before the first hand-over of a block.
    float GetNewExtreamEnemyHP(int kind) const;         // 100
    float GetNewExtreamEnemyAP(int kind) const;         // 100
    float GetNewExtreamEnemySpeed(int kind) const;      // 30
    float GetNewExtreamEnemyAttackRate(int kind) const; // 100
    bool GetNewExtreamEnemyRevive(int kind) const;      // false
    int GetNewExtreamXmanLevel() const;                 // 5
    int GetNewExtreamExtraBirdSpawn() const;            // 0
    bool IsAppearXmanForNew() const;                    // false
    int GetNewExtreamInvARate() const;                  // 0
    int GetNewExtreamSuperARate() const;                // 0
    // Enemies in the ten waves of the block.
    int GetComoboStageTotalEnemysCount() const;

    // --- letters and animations ---

    // "A" to "N": kinds 1 to 14; "RandomDragon": one of the dragons 7 to 10 at random (logged); any
    // other text 0, which spawns nothing.
    _kAnimChar GetAnimCharByEnemyType(const std::string& letter) const;
    // Extreme and combo: enemy kinds 1 to 13; other modes: each kind the stage gives hit points.
    void LoadEnemyAnimsForNewExtream() const;

    // --- door castle ---

    // Opens doors by the stage's four floor values (see PetraDoors::OpenFloor).
    void InitPetraDoor(int floor1, int floor2, int floor3, int floor4);
    // Door numbered from 1 within floor 1 to 4.
    bool IsPetraDoorOpen(int floor, int door) const { return doors_.IsOpen(floor, door); }
    // A spawn slot behind the floor's open ground or doors; -1 for a floor outside 1 to 4.
    int GetPetraUnitPos(int floor) const { return doors_.SpawnSlot(floor); }

    // --- scenery ---
    // Every node the scenery puts on the battle layer is also kept here, so that Clear takes all of it
    // away. Node tags: the castle gate, the three elevators, the drummer and the night effects below.
    static constexpr int kCastleGateTag = 150;
    static constexpr int kElevatorTag = 151; // 151 to 153
    static constexpr int kDrummerTag = 154;
    static constexpr int kNightFireTag = 194;
    static constexpr int kNightDecoTag = 195;
    // The tag of the battle layer's running earthquake.
    static constexpr int kEarthQuakeActionTag = 7401;
    static constexpr float kCloudInterval = 15.0f;

    // A sprite of the picture at `path` (looked up as a resource file) at `point` with `tag`, on the
    // battle layer at `layer` and kept by the scenery; null without a battle scene or the picture.
    eng::Sprite* AddRetainedSprite(const char* path, const eng::Vec2& point, int layer, int tag);
    // A ready sprite added the same way; null (nothing done) without a battle scene or a sprite.
    eng::Sprite* AddRetainedSprite(eng::Sprite* sprite, int layer);
    // The first kept sprite with that tag, or null.
    eng::Sprite* FindSpriteByTag(int tag) const;
    // The pictures of the mode's castle, then the cannon port and the castle gate.
    void LoadStageBG();
    // The drummer, the elevators' riders, the elevator castle's night fires; ends with InitAction.
    void LoadStageDeco();
    // Starts the elevators of the elevator castle; nothing in the other modes.
    void InitAction();
    // A cloud every 15 s of battle time (none in the door castle).
    void update(float dt);
    void CreateCloud();
    // The battle-layer z-order of a cloud: 3 (behind the far hills) for the small, faint or fast ones.
    static int CloudLayer(float scale, int opacity, float flightTime);
    // Three beats of the drummer (a new wave); a second call while it beats starts the beat again and
    // the count of beats goes on.
    void PlayDrum();
    void onFinishPlayDrum(eng::Node* node);
    // Shakes the battle layer for `duration` s within x and y of its resting place. A quake still
    // running is ended first, so overlapping quakes always leave the layer where it rests.
    void EarthQuake(float duration, float x, float y);
    // Every kept sprite blinks `times` times over `duration` s.
    void Blink(float duration, int times);
    // Shows or hides the battle layer's castle gate (nothing when it has none).
    void ShowCastleGate(bool show);
    // Pause or resume the actions and timers of every kept sprite, with the battle.
    void PauseStageMgr();
    void ResumeStageMgr();
    // Shows or hides every kept sprite at once; a new stage's scenery starts shown.
    void ShowStage(bool show);
    bool IsStageHidden() const { return hidden_; }
    // The start of play needs nothing of the scenery.
    void NotifyStartPlay() {}

    // The kept scenery nodes, in the order they were added (clouds that flew off stay until Clear).
    const std::vector<eng::RefPtr<eng::Sprite>>& GetRetainedSprites() const { return retained_; }
    eng::Sprite* GetDrummer() const { return drummer_; }
    // The rider of elevator 0 to 2 (a fixed enemy F), or null.
    GGUnit* GetElevatorEnemy(int elevator) const;
    int GetDrumReplayCount() const { return drumReplay_; }
    float GetCloudTimer() const { return cloudTimer_; }

private:
    GGStageManager();

    // The campaign, event and training loaders share one reading of a stage entry; they differ in the
    // file and in whether the entry's mission and floors count.
    struct QuestFile {
        const char* name;
        bool mission;
        bool floors;
    };
    // The file and entry index of a campaign key (normal castles, hard castles above 1000).
    struct CampaignEntry {
        const char* file;
        int index;
    };
    static CampaignEntry CampaignEntryOf(int key);
    bool LoadEnemyForStage(int key);
    bool LoadQuest(const QuestFile& file, int index);
    // Fills the ten campaign waves and the game data's wave count; the number of waves read.
    int ReadQuestWaves(const Json::Value& entry);
    bool LoadEnemyForComboStage(int index);
    // Starts a fresh block at `wave` with `cursor` waves already handed over.
    void ResetBlock(int wave, int cursor);
    bool LoadBlock(const std::string& file, int first);
    // The block entry of the wave handed over last, or -1 before the first hand-over.
    int LastHandedOver() const;
    int StartExtremeWave() const;

    NewExtreamStageData block_;
    int blockCursor_ = 0;
    int extremeWave_ = 0;
    std::string stagePath_;
    // Not owned.
    PlayScene* scene_ = nullptr;
    int stageKind_ = 0;
    bool night_ = false;
    QuestData quest_;
    PetraDoors doors_;

    // Scenery: stops and takes off the layer every kept node.
    void ClearScenery();
    void AddElevatorRiders();
    void AddNightFires();
    // The drummer's animation of `state`, a fresh action; null without its record.
    static eng::Animate* DrummerAnimate(_kAnimState state);
    void PlayDrumBeat();
    void IdleDrummer();

    std::vector<eng::RefPtr<eng::Sprite>> retained_;
    // Kept in retained_ as well.
    eng::Sprite* drummer_ = nullptr;
    eng::RefPtr<GGUnit> elevatorEnemies_[3];
    bool hidden_ = false;
    // Beats after the first of the running drum roll (0 to 2).
    int drumReplay_ = 0;
    float cloudTimer_ = 0;
};
