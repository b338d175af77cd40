#pragma once

#include "app/ResourceEnums.h"
#include "base/Ref.h"
#include "battle/EnemyWaveList.h"
#include "battle/MissionData.h"
#include "battle/NewExtreamStageData.h"
#include "battle/PetraDoors.h"
#include "battle/QuestData.h"

#include <string>

class PlayScene;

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

private:
    GGStageManager();

    // The campaign, event and training loaders share one reading of a stage entry; they differ in the
    // file and in whether the entry's mission and floors count.
    struct QuestFile {
        const char* name;
        bool mission;
        bool floors;
    };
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
};
