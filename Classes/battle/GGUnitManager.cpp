/*
 * Owns the enemies on the battlefield and drives them frame by frame. Wave kinds are copied into
 * waveQueue_ and popped one at a time by the caller, and AddEnemy turns a kind into a unit with a
 * slot, a layer and the stage's values. Units live in units_, or wait in pending_ until the next
 * update; both lists hold one reference per unit, which ReleaseUnit gives back. A unit leaves by
 * being flagged with SetRemove: update later reports it, takes it off the list and releases it.
 * The allied X-Man is kept apart from these lists and has its own update and release.
 */
#include "battle/GGUnitManager.h"

#include "base/Log.h"
#include "base/Random.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/GGUnitEnemyB.h"
#include "battle/GGUnitEnemyC.h"
#include "battle/GGUnitEnemyD.h"
#include "battle/GGUnitEnemyE.h"
#include "battle/GGUnitEnemyF.h"
#include "battle/GGUnitEnemyG.h"
#include "battle/GGUnitEnemyH.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitEnemyK.h"
#include "battle/GGUnitEnemyL.h"
#include "battle/GGUnitEnemyM.h"
#include "battle/GGUnitEnemyN.h"
#include "battle/GGUnitXBase.h"
#include "battle/GGUnitXPina.h"
#include "battle/PlayScene.h"
#include "battle/UnitBattleLayer.h"
#include "battle/XmanSharedTimer.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/PlayInfo.h"

#include <algorithm>

namespace {

constexpr float kFirstClimbHeight = 70;
constexpr float kKillAll = 99999;
// Units at or left of this x are not offered as targets.
constexpr float kTargetMinX = 100;
constexpr int kTargetPasses = 3;
constexpr int kDragonLayer = 49;
constexpr int kCoffinLayers[] = {19, 20, 22};

// The kind tests compare ranges, so they rely on the enum keeping each group's values together; a
// new kind put between the ends would count as a member.
bool IsEnemyKind(int kind) {
    return kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_N;
}

bool IsXmanKind(int kind) {
    return kind >= kAnimChar_Xman_PumpkinHead && kind <= kAnimChar_Xman_Noton;
}

bool IsDragonKind(int kind) {
    return kind >= kAnimChar_Enemy_G && kind <= kAnimChar_Enemy_J;
}

// Campaign castles report the dragons and X-Men beaten; the other modes do not.
bool IsCampaign(int mode) {
    return mode != kStageKind_Extreme && mode != kStageKind_Event && mode != kStageKind_Training &&
           mode != kStageKind_Combo;
}

bool IsClimbing(const GGUnit* unit) {
    return unit->GetAnimState() == kAnimState_Climb;
}

// Extreme and combo battles take their values from the block wave handed over last.
bool UsesBlockValues(int mode) {
    return mode == kStageKind_Extreme || mode == kStageKind_Combo;
}

// Gives 0 to n - 1. The argument must not be 0, since it is a divisor.
long Roll(long n) {
    return eng::Random::next() % n;
}

int GroundLane() {
    return kUnitPos_GroundFirst + static_cast<int>(Roll(3));
}

// Creates the bare object for an enemy kind, without values or position. Kinds outside Enemy_A to
// Enemy_N give null, X-Men among them.
GGUnit* CreateEnemy(int kind) {
    switch (kind) {
    case kAnimChar_Enemy_A:
        return GGUnitEnemyA::create();
    case kAnimChar_Enemy_B:
        return GGUnitEnemyB::create();
    case kAnimChar_Enemy_C:
        return GGUnitEnemyC::create();
    case kAnimChar_Enemy_D:
        return GGUnitEnemyD::create();
    case kAnimChar_Enemy_E:
        return GGUnitEnemyE::create();
    case kAnimChar_Enemy_F:
        return GGUnitEnemyF::create();
    case kAnimChar_Enemy_G:
        return GGUnitEnemyG::create();
    case kAnimChar_Enemy_H:
        return GGUnitEnemyH::create();
    case kAnimChar_Enemy_I:
        return GGUnitEnemyI::create();
    case kAnimChar_Enemy_J:
        return GGUnitEnemyJ::create();
    case kAnimChar_Enemy_K:
        return GGUnitEnemyK::create();
    case kAnimChar_Enemy_L:
        return GGUnitEnemyL::create();
    case kAnimChar_Enemy_M:
        return GGUnitEnemyM::create();
    case kAnimChar_Enemy_N:
        return GGUnitEnemyN::create();
    default:
        return nullptr;
    }
}

// The values a unit starts with, gathered in one place so that AddEnemy can alter them for a
// variant before handing them to the unit.
struct EnemyValues {
    float hp;
    float ap;
    float speed;
    float attackRate;
    bool revive;
};

EnemyValues StageValues(int kind) {
    const GGStageManager* stage = GGStageManager::sharedStageManager();
    if (UsesBlockValues(GGGameData::sharedGameData()->StageKind)) {
        return {stage->GetNewExtreamEnemyHP(kind), stage->GetNewExtreamEnemyAP(kind),
                stage->GetNewExtreamEnemySpeed(kind), stage->GetNewExtreamEnemyAttackRate(kind),
                stage->GetNewExtreamEnemyRevive(kind)};
    }
    return {stage->GetEnemyHP(kind), stage->GetEnemyAP(kind), stage->GetEnemySpeed(kind),
            stage->GetEnemyAttackRate(kind), stage->GetEnemyRevive(kind)};
}

// What a kind's own class keeps of its spawn: the coffin's and bird's spots, enemy F's stand line on
// the door castle, the invisible variant of enemy A.
void SetKindFields(GGUnit* unit, int kind, int slot, int variant) {
    // The static casts hold because the unit was made by CreateEnemy from this same kind. Passing
    // a unit with another kind would break them.
    switch (kind) {
    case kAnimChar_Enemy_A:
        if (variant == GGUnitEnemyA::kVariantInvisible) {
            static_cast<GGUnitEnemyA*>(unit)->SetVariant(variant);
        }
        break;
    case kAnimChar_Enemy_F:
        static_cast<GGUnitEnemyF*>(unit)->SetRandomPosition();
        break;
    case kAnimChar_Enemy_L:
        static_cast<GGUnitEnemyL*>(unit)->SetCoffinPos(slot);
        break;
    case kAnimChar_Enemy_M:
        static_cast<GGUnitEnemyM*>(unit)->SetBirdPos(slot, GetUnitPosPoint(slot));
        break;
    default:
        break;
    }
}

const ListEnemyData* EnemyRow(int kind) {
    return GGGameData::sharedGameData()->GetEnemyData(GGGameData::GetEnemyIndexByAnimchar(kind));
}

} // namespace

// The manager is created at the first call and installed as the unit query only after init, so
// effects asking through EffUnitQuery find filled slot pools.
GGUnitManager* GGUnitManager::sharedUnitManager() {
    static GGUnitManager* manager = [] {
        auto* created = new GGUnitManager();
        created->init();
        EffUnitQuery::Install(created);
        return created;
    }();
    return manager;
}

GGUnitManager::GGUnitManager() = default;

GGUnitManager::~GGUnitManager() {
    // Withdraws the query only if it is still this manager, so that one installed later is left in
    // place.
    if (EffUnitQuery::Installed() == this) {
        EffUnitQuery::Install(nullptr);
    }
}

void GGUnitManager::init() {
    lastId_ = 0;
    Clear();
}

// Gives back the reference taken when the unit was spawned. This may destroy the unit, so the
// caller must take it off its list or forget the pointer.
void GGUnitManager::ReleaseUnit(GGUnit* unit) {
    unit->stopAllActions();
    unit->removeFromParent();
    unit->release();
}

// Empties the battle for a new start: units, waiting units, wave queue, X-Men and ids. It also
// refills both slot pools, so no spot stays taken by a unit that was released here.
void GGUnitManager::Clear() {
    // Flagging first lets a unit stop its looping sound before it goes.
    for (GGUnit* unit : units_) {
        unit->SetRemove(true);
        ReleaseUnit(unit);
    }
    units_.clear();
    for (GGUnit* unit : pending_) {
        ReleaseUnit(unit);
    }
    pending_.clear();
    waveQueue_.clear();
    lastId_ = 0;
    ClearXmanAndCupid();
    ReleaseAllianceXman();
    XmanSharedTimer::ResetAll();
    coffinPos_.clear();
    for (int slot = kUnitPos_CoffinFirst; slot <= kUnitPos_CoffinLast; ++slot) {
        coffinPos_.push_back(slot);
    }
    birdPos_.clear();
    for (int slot = kUnitPos_BirdFirst; slot <= kUnitPos_BirdLast; ++slot) {
        birdPos_.push_back(slot);
    }
}

// Ids start at 1 and rise until the next Clear, which leaves 0 free to mean that there is no unit.
int GGUnitManager::GenerateID() {
    return ++lastId_;
}

// Pauses the engine's scheduler and actions of the units. The update below calls units directly,
// so its caller has to stop calling it as well.
void GGUnitManager::PauseUnitMgr() {
    if (allianceXman_) {
        allianceXman_->pauseSchedulerAndActions();
    }
    for (GGUnit* unit : units_) {
        unit->pauseSchedulerAndActions();
    }
}

void GGUnitManager::ResumeUnitMgr() {
    if (allianceXman_) {
        allianceXman_->resumeSchedulerAndActions();
    }
    for (GGUnit* unit : units_) {
        unit->resumeSchedulerAndActions();
    }
}

// Merges the waiting units first, then updates the list in order. A unit added through AddUnitList
// during the loop starts next frame, while one that AddEnemy appends is reached in this same pass,
// as the size is read anew each round.
void GGUnitManager::update(float dt) {
    UpdateCupid(dt);
    UpdateAllianceXman(dt);
    units_.insert(units_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // By index: a unit's update may spawn into the list (an enemy K rising), which can reallocate it.
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        // With units a, b, c, d where b and d are flagged, this frame updates a and drops b; the
        // next one updates a and c and drops d.
        if (unit->IsRemove()) {
            // One leaves per frame; the units behind it wait, as do further removed ones. An illusion
            // copy was never hunted and holds no slot of its own.
            if (!ReleaseIllusionCopy(unit)) {
                // Reporting has to come before SetRemoveUnit, which may destroy the unit that the
                // report reads.
                ReportRemoved(unit);
                if (IsXmanKind(unit->GetCharType())) {
                    DisapperXman(dynamic_cast<GGUnitXBase*>(unit), true);
                }
            }
            SetRemoveUnit(unit->GetID());
            return;
        }
        unit->update(dt);
    }
}

// Tells the battle layer about a beaten X-Man or dragon, in campaign modes only. It does nothing
// without a layer or an enemy row, and ordinary enemies are not reported.
void GGUnitManager::ReportRemoved(const GGUnit* unit) {
    const int kind = unit->GetCharType();
    const ListEnemyData* row = unit->GetEnemyData();
    UnitBattleLayer* battle = UnitBattleLayer::Find();
    if (!battle || !row || !IsCampaign(GGGameData::sharedGameData()->StageKind)) {
        return;
    }
    if (IsXmanKind(kind)) {
        // An X-Man that escaped (its stay ran out) was not beaten.
        const auto* xman = dynamic_cast<const GGUnitXBase*>(unit);
        if (xman && !xman->IsAlliance() && xman->GetStayTime() > 0) {
            battle->Request_HuntXMan(
                GGGameData::ConvertEnemyXmanIndexToAllianceXmanIndex(static_cast<int>(row->Index)),
                unit->GetDamageEffect());
        }
    } else if (IsDragonKind(kind) && unit->IsDead()) {
        // A dragon that flew off the field leaves without dying and is no hunt.
        battle->Request_HuntDragon(static_cast<int>(row->Index));
    }
}

// Holds one ally at a time. On true the manager takes over the caller's reference and releases it
// when the ally leaves; on false the reference stays with the caller.
bool GGUnitManager::SetAllianceXmanUnit(GGUnitXBase* xman) {
    if (allianceXman_ || !xman) {
        return false;
    }
    allianceXman_ = xman;
    return true;
}

void GGUnitManager::UpdateAllianceXman(float dt) {
    if (!allianceXman_) {
        return;
    }
    allianceXman_->update(dt);
    if (!allianceXman_->IsRemove()) {
        return;
    }
    // The kind is read while the ally is certainly alive. The notification and the copies' removal
    // follow, and the release comes last because the copies are looked up through the ally itself.
    const _kAnimChar kind = allianceXman_->GetCharType();
    if (UnitBattleLayer* battle = UnitBattleLayer::Find()) {
        battle->NotifyDieAllianceXman(kind);
    }
    // The allied Pina's illusion copy is in no unit list, so it leaves with its Pina; an enemy Pina's
    // copies carry the same node tag and stay.
    if (const auto* pina = dynamic_cast<const GGUnitXPina*>(allianceXman_)) {
        for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
            if (GGUnitXPina* copy = pina->GetCopy(slot)) {
                copy->removeFromParent();
            }
        }
    }
    allianceXman_->setVisible(false);
    ReleaseUnit(allianceXman_);
    allianceXman_ = nullptr;
}

// Drops the ally without telling the battle layer, unlike UpdateAllianceXman, because a cleared
// battle is not a death.
void GGUnitManager::ReleaseAllianceXman() {
    if (!allianceXman_) {
        return;
    }
    allianceXman_->SetRemove(true);
    ReleaseUnit(allianceXman_);
    allianceXman_ = nullptr;
}

bool GGUnitManager::AddEnemyWaveForStage() {
    GGGameData* data = GGGameData::sharedGameData();
    // The wave count serves as the index and is raised afterwards: a count of 0 fetches wave 0 and
    // leaves 1 for the next call.
    GGStageManager::sharedStageManager()->CopyEnemyWaveList(0, data->m_PlayInfo.WaveCount, &waveQueue_);
    ++data->m_PlayInfo.WaveCount;
    return true;
}

bool GGUnitManager::AddEnemyWaveForNewExtream() {
    GGStageManager* stage = GGStageManager::sharedStageManager();
    GGGameData* data = GGGameData::sharedGameData();
    // Taken before the handover, so the record and the shown grade use the number the stage gave
    // before passing the wave on.
    const int wave = stage->GetNewExtreamWaveNum();
    float genDelay = 0;
    // When no wave is handed over, the record, the spawn delay and the wave count stay as they
    // were.
    if (!stage->HandOverNewExtreamWave(&waveQueue_, &genDelay)) {
        return false;
    }
    // Combo waves are numbered like extreme ones but are no extreme run: the record stays the player's.
    if (data->StageKind == kStageKind_Extreme) {
        data->SetMaxExtreamWave(wave);
    }
    if (UnitBattleLayer* battle = UnitBattleLayer::Find()) {
        battle->NotifyGrade(wave);
    }
    data->m_GenDelay = genDelay;
    data->m_PlayInfo.WaveCount = 1;
    return true;
}

// Takes the next kind in wave order. An empty queue gives kAnimChar_UnDefined, which the caller
// has to tell from a real kind.
_kAnimChar GGUnitManager::PopEnemyWaveList() {
    if (waveQueue_.empty()) {
        return kAnimChar_UnDefined;
    }
    const _kAnimChar kind = waveQueue_.front();
    waveQueue_.pop_front();
    return kind;
}

// Spawns one enemy from start to finish: it checks the layer and row, creates the unit, picks a
// slot, sets the values and puts it on the layer. Returns null if the layer, row or class is
// missing. A layer of 0 means that the slot decides the drawing order.
GGUnit* GGUnitManager::AddEnemy(_kAnimChar kind, _kAnimState state, bool addToList, int variant, int layer,
                                bool countSpawn) {
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    const ListEnemyData* row = IsEnemyKind(kind) ? EnemyRow(kind) : nullptr;
    if (!battle || !row) {
        eng::Log::printf("AddEnemy: no %s for kind %d", battle ? "enemy row" : "battle layer", kind);
        return nullptr;
    }
    GGUnit* unit = CreateEnemy(kind);
    if (!unit) {
        return nullptr;
    }
    // Asked for only once the unit exists, because coffins and birds take their slot out of a pool
    // here and a failed spawn would leave it taken.
    const int slot = GetUnitInitPoint(kind);
    eng::Vec2 point = GetUnitPosPoint(slot);
    switch (kind) {
    case kAnimChar_Enemy_E:
        // Spreads these enemies up to 49 to the left of their slot, so they do not stand exactly
        // on one another.
        point.x -= static_cast<float>(Roll(50));
        break;
    case kAnimChar_Enemy_G:
    case kAnimChar_Enemy_H:
    case kAnimChar_Enemy_I:
    case kAnimChar_Enemy_J:
        // Shifts the height by -20 to 29. Dragons also get a fixed layer, whatever the caller
        // passed.
        point.y += static_cast<float>(Roll(50)) - 20;
        layer = kDragonLayer;
        break;
    case kAnimChar_Enemy_K:
        point.y += 25;
        break;
    case kAnimChar_Enemy_M:
        point.y = GetUnitPosPoint(kUnitPos_BirdStart).y;
        break;
    case kAnimChar_Enemy_N:
        point.y += 50;
        break;
    default:
        break;
    }
    // This reference belongs to the list and is given back by ReleaseUnit. With addToList false
    // the unit is in no list, so the caller has to pass it on, for instance to AddUnitList, or
    // release it.
    unit->retain();
    const int id = GenerateID();

    EnemyValues values = StageValues(kind);
    // A smaller but stronger and faster variant: 100 HP becomes 500 and a speed of 40 becomes 100.
    // It must be applied before SetInfo, which receives the values. The lower point goes with the
    // reduced scale.
    if (variant == 2) {
        unit->setScale(0.7f);
        values.hp *= 5;
        values.speed *= 2.5f;
        point.y -= 13;
    }
    unit->SetEnemyData(row);
    unit->SetInfo(kind, id, values.hp, values.ap, values.speed);
    unit->SetUnitPos(static_cast<_kUnitPos>(slot));
    unit->SetAttackRate(values.attackRate);
    unit->DefineThrowPos();
    unit->ChangeAnim(state, false);
    unit->SetReviveCount(values.revive ? 1 : 0);
    SetKindFields(unit, kind, slot, variant);

    // Looked up once and kept, because coffin slots get a random layer and the height correction
    // below must match the one really used.
    if (layer == 0) {
        layer = GetUnitLayerByUnitPos(slot);
    }
    battle->addChild(unit, layer);
    if (kind == kAnimChar_Enemy_L) {
        // The coffins of the back rows stand lower so that they line up on the ground.
        point.y -= layer == 20 ? 8 : layer == 22 ? 16 : 0;
    }
    // The slot marks a ground point; the unit's own offset lifts its node from there.
    unit->setPosition(eng::Vec2(point.x, point.y + unit->GetHeightOffset()));

    if (addToList) {
        units_.push_back(unit);
    }
    if (countSpawn) {
        ++GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount;
    }
    return unit;
}

// Places an enemy F at a point and layer chosen by the caller, so no slot is rolled. Other kinds
// give null. The unit always joins the list and counts as spawned.
GGUnit* GGUnitManager::AddFixedEnemy(PlayScene* scene, _kAnimChar kind, _kAnimState state, int layer,
                                     eng::Vec2 point) {
    // The stage places its fixed enemies while the battle layer is still being built, before any scene
    // runs it; other callers find the layer as every unit does.
    eng::Node* battle = scene ? static_cast<eng::Node*>(scene) : EffBattleLayer::FindLayerNode();
    const ListEnemyData* row = kind == kAnimChar_Enemy_F ? EnemyRow(kind) : nullptr;
    if (!battle || !row) {
        return nullptr;
    }
    GGUnit* unit = CreateEnemy(kind);
    if (!unit) {
        return nullptr;
    }
    unit->retain();
    const GGStageManager* stage = GGStageManager::sharedStageManager();
    // In extreme mode the values come straight from the enemy's data row and not from the block
    // wave that AddEnemy uses there. Combo battles take the stage's values here.
    const bool fromRow = GGGameData::sharedGameData()->StageKind == kStageKind_Extreme;
    const float hp = fromRow ? static_cast<float>(row->HP) : stage->GetEnemyHP(kind);
    const float ap = fromRow ? static_cast<float>(row->Damage) : stage->GetEnemyAP(kind);
    const float speed = fromRow ? static_cast<float>(row->Speed) : stage->GetEnemySpeed(kind);
    unit->SetEnemyData(row);
    unit->SetInfo(kind, GenerateID(), hp, ap, speed);
    unit->ChangeAnim(state, false);
    unit->SetFixed(true);
    battle->addChild(unit, layer);
    unit->setPosition(eng::Vec2(point.x, point.y + unit->GetHeightOffset()));
    units_.push_back(unit);
    ++GGGameData::sharedGameData()->m_PlayInfo.GenEnemyCount;
    return unit;
}

// Takes over the caller's reference. The unit joins units_ at the next update, and until then the
// searches below do not see it. Null is ignored.
void GGUnitManager::AddUnitList(GGUnit* unit) {
    if (unit) {
        pending_.push_back(unit);
    }
}

void GGUnitManager::SetRemoveUnit(int id) {
    const auto it = std::find_if(units_.begin(), units_.end(), [id](GGUnit* u) { return u->GetID() == id; });
    if (it == units_.end()) {
        return;
    }
    GGUnit* unit = *it;
    // Erased before the release, so the list never holds a pointer to a destroyed unit. This
    // shifts the units behind it, which is why update returns right after the call.
    units_.erase(it);
    ReleaseUnit(unit);
}

// Draws a random slot and removes it from the pool, so no two units get the same one while slots
// remain. With the pool empty it logs the message and returns a slot from first to first + count -
// 1 that another unit may hold.
int GGUnitManager::TakeSpot(std::vector<int>* pool, int first, int count, const char* overflow) {
    if (pool->empty()) {
        eng::Log::write(overflow);
        return first + static_cast<int>(Roll(count));
    }
    const auto at = pool->begin() + Roll(static_cast<long>(pool->size()));
    const int slot = *at;
    pool->erase(at);
    return slot;
}

// Chooses the starting slot for a kind, depending on the stage mode. For coffins and birds the
// call also takes the slot out of its pool, so it must be made once per spawned unit.
int GGUnitManager::GetUnitInitPoint(_kAnimChar kind) {
    const int mode = GGGameData::sharedGameData()->StageKind;
    const bool door = mode == kStageKind_Door;
    switch (kind) {
    case kAnimChar_Enemy_A: {
        if (mode == 2 || mode == 4) {
            return GroundLane();
        }
        const long r = Roll(100);
        if (door) {
            // Of 100 rolls, 10 go to floor 1 and 30 each to floors 2, 3 and 4; a roll of 35 means
            // floor 2.
            const int floor = r < 10 ? 1 : r < 40 ? 2 : r < 70 ? 3 : 4;
            return GGStageManager::sharedStageManager()->GetPetraUnitPos(floor);
        }
        if (mode == 5) {
            // Slot 13 gets 40 percent, slot 12 gets 30, and the ground lanes share the last 30. A
            // roll of 45 gives slot 12.
            return r < 40 ? 13 : r < 70 ? 12 : GroundLane();
        }
        // The mode decides which upper slot is used. It gets 60 percent of the spawns and the
        // three ground lanes share the rest.
        const int upper = mode == 3 ? 11 : mode == 6 ? 14 : 10;
        return r < 60 ? upper : GroundLane();
    }
    case kAnimChar_Enemy_B:
    case kAnimChar_Enemy_C:
    case kAnimChar_Enemy_D:
    case kAnimChar_Enemy_K:
        return door ? 4 + static_cast<int>(Roll(2)) : GroundLane();
    case kAnimChar_Enemy_E:
        return kUnitPos_TopEntry + static_cast<int>(Roll(3));
    case kAnimChar_Enemy_F:
    case kAnimChar_Enemy_N: {
        if (!door) {
            return GroundLane();
        }
        const long r = Roll(100);
        if (r >= 80) {
            return 23;
        }
        if (r >= 60) {
            return 19;
        }
        // Below 40 the result is slot 4 or 5, from 40 to 59 it is 15 or 16. With the tests above,
        // slots 19 and 23 get 20 percent each.
        return (r >= 40 ? 15 : 4) + static_cast<int>(Roll(2));
    }
    case kAnimChar_Enemy_G:
    case kAnimChar_Enemy_H:
    case kAnimChar_Enemy_I:
    case kAnimChar_Enemy_J:
        return kUnitPos_Dragon;
    case kAnimChar_Enemy_L:
        return TakeSpot(&coffinPos_, kUnitPos_CoffinFirst, 5, "Over 5 coffine!");
    case kAnimChar_Enemy_M:
        return TakeSpot(&birdPos_, kUnitPos_BirdFirst, 10, "Over 10 bird!");
    default:
        // X-Men have one slot each, in the order of their kinds, so the slots and the enum must
        // keep the same order. Anything else gets slot 0.
        return IsXmanKind(kind) ? kUnitPos_XmanFirst + (kind - kAnimChar_Xman_PumpkinHead) : 0;
    }
}

int GGUnitManager::GetUnitLayerByUnitPos(int slot) {
    struct Band {
        int first;
        int last;
        int layer;
    };
    // Each row is a first slot, a last slot and their layer: slot 10 lies in the row 9 to 14 and
    // gets 16. The rows do not overlap, so their order is free. Slots without a row get 51.
    static constexpr Band kBands[] = {
        {1, 1, 19},   {2, 2, 20},   {72, 72, 20}, {3, 3, 22},   {4, 4, 35},   {5, 5, 34},
        {6, 8, 33},   {9, 14, 16},  {27, 27, 16}, {15, 15, 31}, {16, 16, 30}, {17, 18, 29},
        {19, 19, 27}, {20, 22, 26}, {23, 23, 24}, {24, 26, 23}, {28, 38, 18}, {39, 41, 25},
        {42, 44, 28}, {45, 47, 32}, {48, 50, 42}, {54, 54, 42}, {61, 70, 42}, {51, 53, 7},
        {71, 71, 44}, {73, 76, 44}, {79, 84, 44}, {86, 87, 44}, {89, 89, 44},
    };
    // Coffins are spread over three rows at random, so two calls for the same slot can give
    // different layers.
    if (slot >= kUnitPos_CoffinFirst && slot <= kUnitPos_CoffinLast) {
        return kCoffinLayers[Roll(3)];
    }
    for (const Band& band : kBands) {
        if (slot >= band.first && slot <= band.last) {
            return band.layer;
        }
    }
    return 51;
}

void GGUnitManager::ReturnCoffinPos(int slot) {
    // An overflow coffin shares a spot it never took; the spot goes back once only.
    if (slot >= kUnitPos_CoffinFirst && slot <= kUnitPos_CoffinLast &&
        std::find(coffinPos_.begin(), coffinPos_.end(), slot) == coffinPos_.end()) {
        coffinPos_.push_back(slot);
    }
}

// Follows the same rule as the coffins: slots outside the bird range are ignored, and a slot
// already in the pool is not added twice, so TakeSpot cannot hand it out to two birds.
void GGUnitManager::ReturnBirdPos(int slot) {
    if (slot >= kUnitPos_BirdFirst && slot <= kUnitPos_BirdLast &&
        std::find(birdPos_.begin(), birdPos_.end(), slot) == birdPos_.end()) {
        birdPos_.push_back(slot);
    }
}

// Searches the active list only; waiting units and the allied X-Man are not found.
GGUnit* GGUnitManager::GetUnitByID(int id) const {
    const auto it = std::find_if(units_.begin(), units_.end(), [id](GGUnit* u) { return u->GetID() == id; });
    return it == units_.end() ? nullptr : *it;
}

int GGUnitManager::GetFirstGenerateID() const {
    return units_.empty() ? 0 : units_.front()->GetID();
}

// Finds the first eligible unit with an id of at least fromId, then starts over from the front
// unit's id. With ids 3, 5 and 8 and a start of 6 it tries 8, and if that one is climbing it goes
// on to 3. Null means nobody is eligible.
GGUnit* GGUnitManager::FindTargetUnit(int fromId) {
    const auto eligible = [](const GGUnit* unit) {
        const int kind = unit->GetCharType();
        const _kAnimState state = unit->GetAnimState();
        // A unit in its dying state 62 can still be chosen.
        const bool down = state == kAnimState_DieDescend || state == kAnimState_Die ||
                          state == kAnimState_NSDie || state == kAnimState_DieFall;
        return (IsEnemyKind(kind) || IsXmanKind(kind)) && !down && state != kAnimState_Climb &&
               unit->getPosition().x > kTargetMinX;
    };
    int from = fromId;
    for (int pass = 0; pass < kTargetPasses; ++pass) {
        for (GGUnit* unit : units_) {
            if (unit->GetID() >= from && eligible(unit)) {
                return unit;
            }
        }
        from = GetFirstGenerateID();
    }
    return nullptr;
}

bool GGUnitManager::FindTargetUnit(int fromId, Target* target) {
    GGUnit* unit = FindTargetUnit(fromId);
    if (!unit || !target) {
        // Without a target to fill, the call still answers whether a unit was found.
        return unit != nullptr;
    }
    // The position is a snapshot and the pointer holds no reference. A caller that keeps the
    // target across frames can use the id with GetUnitByID to see whether the unit is still there.
    target->unit = unit;
    target->id = unit->GetID();
    target->x = unit->getPosition().x;
    target->y = unit->getPosition().y;
    return true;
}

// Climbing units do not count, so the field can be empty while enemies are still on the wall. A
// unit flagged for removal counts until update takes it off.
bool GGUnitManager::ExistFieldEnemy() const {
    return std::any_of(units_.begin(), units_.end(), [](const GGUnit* u) { return !IsClimbing(u); });
}

bool GGUnitManager::ExistDragon() const {
    return std::any_of(units_.begin(), units_.end(),
                       [](const GGUnit* u) { return IsDragonKind(u->GetCharType()); });
}

bool GGUnitManager::ExistEnemyType(_kAnimChar kind) const {
    return std::any_of(units_.begin(), units_.end(),
                       [kind](const GGUnit* u) { return u->GetCharType() == kind; });
}

bool GGUnitManager::ExistXMan() const {
    return std::any_of(units_.begin(), units_.end(),
                       [](const GGUnit* u) { return IsXmanKind(u->GetCharType()); });
}

// Only flags the climbers; update then takes them off one per frame. The climb height goes back to
// its starting value, as nobody is left to climb on.
void GGUnitManager::ClearClimbEnemy() {
    for (GGUnit* unit : units_) {
        if (IsClimbing(unit)) {
            unit->SetRemove(true);
        }
    }
    GGGameData::sharedGameData()->m_ClimbHeight = kFirstClimbHeight;
}

void GGUnitManager::ClearAllEnemyExceptClimb() {
    for (GGUnit* unit : units_) {
        const int kind = unit->GetCharType();
        // Spares dragons, climbers and kinds from kAnimChar_ActorMax up. The others take damage
        // instead of being flagged, so they go through their own damage handling.
        if (!IsDragonKind(kind) && kind < kAnimChar_ActorMax && !IsClimbing(unit)) {
            unit->SetDamage(kKillAll, 0);
        }
    }
}

// Spares no kind: dragons and X-Men are hit as well. Climbers are flagged instead of damaged and
// so leave without a death, and the climb height starts again.
void GGUnitManager::ClearAllEnemy() {
    for (GGUnit* unit : units_) {
        if (IsClimbing(unit)) {
            unit->SetRemove(true);
        } else {
            unit->SetDamage(kKillAll, 0);
        }
    }
    GGGameData::sharedGameData()->m_ClimbHeight = kFirstClimbHeight;
}

void GGUnitManager::ClearPushingUnit() {
    for (GGUnit* unit : units_) {
        // Dead, climbing and immortal units keep their pushing state as it is.
        if (!unit->IsDead() && !IsClimbing(unit) && !unit->IsImmortal()) {
            unit->SetPushing(false);
        }
    }
}
