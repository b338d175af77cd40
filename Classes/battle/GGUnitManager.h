#pragma once

#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "battle/EffUnitQuery.h"
#include "battle/EnemyWaveList.h"
#include "battle/UnitPos.h"
#include "battle/UnitSweep.h"
#include "battle/stDeBuff.h"

#include <vector>

namespace eng {
class Node;
}

class EffAnim;
class GGItem;
class GGUnit;
class GGUnitXBase;
class PlayScene;
struct ListSkillData;

// The battle's registry of units and its spawner: the list of live units, updated once per frame in
// spawn order, of which at most one dead unit leaves per frame; the queue of enemy kinds from the stage
// manager's waves; the building of each enemy by kind at its spawn slot; unit ids; the field queries;
// and the area rules of combat that act on the list (collisions, damage by source tag, knockback,
// confusion, restraint). Created on first use, never destroyed; installs itself as the effects' unit
// query. Main thread only.
class GGUnitManager : public EffUnitQuery {
public:
    static GGUnitManager* sharedUnitManager();
    ~GGUnitManager() override;

    // --- lifecycle ---

    // Every unit leaves (flagged removed, stopped, off its parent, released); the wave queue empties;
    // ids restart at 1; the coffin spots become 55 to 59 and the bird spots 61 to 70, all free.
    void Clear();
    void destroy() { Clear(); }
    // The next unit id (1 for the first unit of a battle).
    int GenerateID();
    // Actions and timers of the allied X-Man and of every unit in the list (not of the pending ones).
    void PauseUnitMgr();
    void ResumeUnitMgr();

    // --- per frame ---

    // Updates the allied X-Man (letting it go once flagged removed), merges the pending units, then
    // updates the list in order up to the first unit flagged removed, which leaves the list (a beaten
    // dragon or enemy X-Man of a campaign battle is reported to the battle layer first); the units
    // behind it wait for the next frame.
    void update(float dt);

    // --- waves ---

    // Appends the campaign wave numbered by the waves started so far and counts it started; true.
    bool AddEnemyWaveForStage();
    // Appends the next block wave of the extreme and combo modes, takes its spawn interval and tells the
    // battle layer the wave begun; false when the block is used up.
    bool AddEnemyWaveForNewExtream();
    // The next kind to spawn, taken off the queue; 0 when the queue is empty.
    _kAnimChar PopEnemyWaveList();
    const EnemyWaveList& GetWaveQueue() const { return waveQueue_; }

    // --- spawning ---

    // Builds an enemy of kind 1 to 14 at its spawn slot on the battle layer (at `layer`, or the slot's
    // layer when 0). Variant 1 is the invisible enemy A, 2 the super enemy A. Null when there is no
    // battle layer, no enemy row for the kind, or the kind is not an enemy.
    GGUnit* AddEnemy(_kAnimChar kind, _kAnimState state, bool addToList, int variant, int layer,
                     bool countSpawn);
    // A fixed enemy F (only kind 6) at `point` raised by its height offset, always in the list and
    // counted; null otherwise.
    GGUnit* AddFixedEnemy(PlayScene* scene, _kAnimChar kind, _kAnimState state, int layer, eng::Vec2 point);
    // A unit built and retained by the caller, joining the list at the start of the next update.
    void AddUnitList(GGUnit* unit);
    // The unit of that id leaves the list (stopped, off its parent, released); nothing for an unknown id.
    void SetRemoveUnit(int id);
    // The spawn slot of a new unit of that kind; a coffin or bird takes its spot out of the free ones.
    int GetUnitInitPoint(_kAnimChar kind);
    // The z-order on the battle layer of a unit spawned at that slot.
    static int GetUnitLayerByUnitPos(int slot);
    // A coffin or bird spot given back by its unit; only a spot that was taken out is put back.
    void ReturnCoffinPos(int slot);
    void ReturnBirdPos(int slot);
    const std::vector<int>& GetFreeCoffinPos() const { return coffinPos_; }
    const std::vector<int>& GetFreeBirdPos() const { return birdPos_; }

    // The player's summoned X-Man, built and retained by the summoning; it is not in the unit list. Null
    // when none is on the field. False, taking nothing, while one is already there.
    bool SetAllianceXmanUnit(GGUnitXBase* xman);
    GGUnitXBase* GetAllianceXman() const { return allianceXman_; }

    // --- queries ---

    const std::vector<GGUnit*>& GetUnitList() const { return units_; }
    GGUnit* GetUnitByID(int id) const;
    int GetFirstGenerateID() const override;
    int GetLastGenerateID() const override { return lastId_; }
    // The first unit from `fromId` on (in list order) that is an enemy or an X-Man, alive, not
    // climbing and at x above 100; the search wraps to the list's start, three passes at most.
    GGUnit* FindTargetUnit(int fromId);
    bool FindTargetUnit(int fromId, Target* target) override;
    bool ExistFieldEnemy() const;
    bool ExistDragon() const;
    bool ExistEnemyType(_kAnimChar kind) const;
    bool ExistXMan() const;

    // --- clearing (battle items) ---

    void ClearClimbEnemy();
    void ClearAllEnemyExceptClimb();
    void ClearAllEnemy();
    void ClearPushingUnit();

    // --- combat rules ---

    // Damages the units the source touches by the source's tag; only the first unless `all`. The last
    // unit hit, or null.
    GGUnit* CollisionUnit(eng::Node* source, bool all) override;
    // Tests the one unit of that id against the source (a tracing effect); the unit when hit, else null.
    GGUnit* CollisionUnitByID(eng::Node* source, long id);
    // A goat or pig item running into the unit: the battle layer pushes it once per item and it takes the
    // item's damage under the item's tag. True when the item hit it.
    bool CollisionItem(GGItem* item, GGUnit* unit);
    GGUnit* CollisionUnit(eng::Node* source, long id) override { return CollisionUnitByID(source, id); }
    // The buff goes to the units the source touches (a heal reaches 100 further left); the last one.
    GGUnit* CollisionUnitWithBuff(eng::Node* source, const stBuff& buff, bool all);
    // The debuff goes to the enemies the source touches; You's tag 174 also deals the source's damage.
    GGUnit* CollisionUnitWithDeBuff(EffAnim* source, const stDeBuff& debuff, bool all);
    // The skill's damage and knockback on the units the source touches (every unit without a source).
    void KnockbackEnemy(eng::Node* source, const ListSkillData* skill);
    // Confuses the walking ground enemies for `seconds`.
    void ConfuseEnemy(float seconds);
    // Restrains the running ground enemies not yet restrained.
    void RestraintEnemy(const stDeBuff& debuff);
    // You's lane strike over the x range of You's current type (`youType`, the hero's kind 30 to 34).
    void DamageEnemyByYou(const ListSkillData* skill, _kAnimChar youType);

    // --- X-Man appearance and cupid train ---

    static constexpr int kXmanSlots = 3;
    static constexpr int kCupidUnits = 9;
    // Seconds between two cupid trains.
    static constexpr float kCupidPeriod = 50;

    // The X-Man kinds that may appear in this battle, by mode (extreme and combo all twenty; an event
    // stage its row's three with their appear waves; any other mode one weighted pick), then the appear
    // list. Kinds outside 52..71 are logged and skipped. Resets the appear waves and the cupid schedule,
    // so a battle does not inherit them from the one before.
    void SetXmanInitialList(int stageKind, int stageKey);
    // Appends the kind unless it is already listed; a kind outside 52..71 is logged and skipped.
    void AddXmanInInitialList(int kind);
    // The appear list from the initial list: in its order for event stages, shuffled otherwise.
    void SetLineUpXmanAppearList();
    // Takes the first kind of the appear list (the extreme mode refills an empty list first); 0 when
    // there is none.
    _kAnimChar SelectXman();
    void RemoveXmanInAppearList(int kind);
    const std::vector<int>& GetXmanInitialList() const { return xmanInitial_; }
    const std::vector<int>& GetXmanAppearList() const { return xmanAppear_; }

    // Starts loading the pictures of an X-Man for slot 0..2 in the background; the call-back that
    // brings the slot's count to 0 loads its animations. Kind 0, a kind outside 52..71 or a bad slot
    // does nothing. A load that completes after its battle (or its slot's X-Man) is gone does nothing.
    void AddXmanAsync(_kAnimChar kind, int slot);
    // The completion call-backs of slots 0, 1 and 2; `loadId` names the load they belong to.
    void AddXmanCallBack01(unsigned loadId);
    void AddXmanCallBack02(unsigned loadId);
    void AddXmanCallBack03(unsigned loadId);
    // Builds the slot's enemy X-Man and puts it on the field and into the unit list; nothing (logged)
    // for an empty slot, a missing row or without a battle layer. The X-Man or null.
    GGUnitXBase* AppearXman(int slot);
    // Frees the slot of an X-Man that left or was beaten; in the extreme and combo modes with `next` the
    // slot loads the next X-Man at once. Nothing for a unit in no slot.
    void DisapperXman(GGUnitXBase* unit, bool next);
    // Frees all three slots (the battle's teardown).
    void DisapperAllXman();
    // Slot queries (0 / null / 0 outside 0..2).
    _kAnimChar GetXmanKind(int slot) const;
    GGUnitXBase* GetXmanUnit(int slot) const;
    int GetXmanAppearWave(int slot) const;
    // Pictures of the slot still loading.
    int GetXmanLoadingCount(int slot) const;

    // Summons the player's X-Man (training: the level-5 row) when none is on the field. False, building
    // and keeping nothing, when one is there, the kind is not an X-Man or its row or skill row is
    // missing: the caller then leaves its buttons usable.
    bool SetAllianceXman(_kAnimChar kind, bool training);

    // The cupid train's schedule and flight with its pick-ups' payouts; the first step of update.
    void UpdateCupid(float dt);
    // Builds and starts a train (the cupid and eight pick-ups) on the battle layer.
    void AppearCupid();
    // Stops the train's sound and lets its nine units go.
    void DisappearCupid();
    bool IsCupidActive() const { return cupidActive_; }
    // Trains shown in this battle.
    int GetCupidCount() const { return cupidCount_; }
    float GetCupidTimer() const { return cupidTimer_; }
    float GetCupidHeight() const { return cupidHeight_; }
    // Unit i of the active train (0 the cupid, 1..8 the pick-ups), or null.
    GGUnit* GetCupidUnit(int i) const;

private:
    // --- X-Man appearance and cupid train (state) ---

    struct XmanSlot {
        _kAnimChar kind = kAnimChar_UnDefined;
        // Held by the slot as well as by the unit list, so a slot never points at a freed unit.
        eng::RefPtr<GGUnitXBase> unit;
        std::vector<_kAnimState> states;
        int loading = 0;
        int appearWave = 0;
        // The load the slot waits for; call-backs of any other load are stale.
        unsigned loadId = 0;
    };

    // Part of Clear: the train, the lists and the slots.
    void ClearXmanAndCupid();
    void EmptyXmanSlot(XmanSlot& slot);
    // A copy of Pina's illusion leaving the list frees its place in the Pina of a slot that made it and
    // is hidden; true when the unit was such a copy.
    bool ReleaseIllusionCopy(GGUnit* unit);
    void OnXmanPictureLoaded(int slot, unsigned loadId);
    void PayCupidPickUp(GGUnit* unit);
    // Whether a train may set out now; advances the campaign count and schedule as it decides.
    bool CupidDue();

    std::vector<int> xmanInitial_;
    std::vector<int> xmanAppear_;
    XmanSlot xmanSlots_[kXmanSlots];
    int lastXmanSlot_ = 0;
    unsigned lastLoadId_ = 0;

    bool cupidActive_ = false;
    eng::RefPtr<GGUnit> cupidUnits_[kCupidUnits];
    float cupidPhase_[kCupidUnits] = {};
    float cupidElapsed_ = 0;
    float cupidSpeed_ = 70;
    float cupidHeight_ = 320;
    unsigned cupidSound_ = 0;
    int cupidCount_ = 0;
    float cupidTimer_ = 0;

private:
    GGUnitManager();
    void init();

    // Stops the unit, takes it off its parent and drops the list's reference.
    static void ReleaseUnit(GGUnit* unit);
    // Tells the battle layer of a unit that is leaving the list, where a hunt is to be reported.
    static void ReportRemoved(const GGUnit* unit);
    // The allied X-Man's frame; once it is flagged removed the battle layer is told and it goes.
    void UpdateAllianceXman(float dt);
    void ReleaseAllianceXman();
    // Takes a random free spot of `pool`, or, when none is free, logs `overflow` and answers
    // first + random mod count without taking it.
    static int TakeSpot(std::vector<int>* pool, int first, int count, const char* overflow);
    // The damage a unit takes from a touching source in CollisionUnit, by the source's tag.
    float DamageBySource(eng::Node* source, GGUnit* unit) const;

    int lastId_ = 0;
    std::vector<GGUnit*> units_;
    UnitSweep sweep_;
    std::vector<GGUnit*> pending_;
    EnemyWaveList waveQueue_;
    std::vector<int> coffinPos_;
    std::vector<int> birdPos_;
    GGUnitXBase* allianceXman_ = nullptr;
};
