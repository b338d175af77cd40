// The animation sets: which prototypes each actor family loads (the tables are in AnimationSetTables).

#include "app/AnimationSetTables.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"

namespace {

constexpr int kItemTypeModulus = 100;

// LoadEffAnim answers 0 for an effect that is already cached, and that answer is dropped here, so
// several sets may list the same effect: the first record stays and the loop goes on.
void LoadEffects(GGAnimationManager& manager, const std::vector<EffSetRow>& rows) {
    for (const EffSetRow& row : rows) {
        manager.LoadEffAnim(row.Effect, row.Frames, row.Seconds);
    }
}

// A battle character's prototypes, then its field objects and effects.
void LoadBattleSet(GGAnimationManager& manager, const AnimSet& set) {
    for (const AnimSetRow& row : set.Rows) {
        manager.LoadAnim(set.Character, row.State, row.Frames, row.Seconds, row.Loop);
    }
    for (const ObjSetRow& row : set.Objects) {
        manager.LoadObjAnim(row.Object, row.State, row.Frames, row.Seconds);
    }
    LoadEffects(manager, set.Effects);
}

void LoadPubSets(GGAnimationManager& manager, const std::vector<AnimSet>& sets) {
    for (const AnimSet& set : sets) {
        for (const AnimSetRow& row : set.Rows) {
            // Only a row's state and duration count here. LoadPubAnim finds the number of frames
            // itself and never loops, so changing Frames or Loop in these tables has no effect.
            manager.LoadPubAnim(set.Character, row.State, row.Seconds);
        }
    }
}

// A skill hero's set for its chosen type; type 0 is "no skill chosen".
void LoadHeroSet(GGAnimationManager& manager, const char* hero, const AnimSet* (*setOf)(int), int type) {
    // Leaving before the lookup keeps type 0 silent; another type without a set reaches the log
    // line below.
    if (type == 0) {
        return;
    }
    const AnimSet* set = setOf(type);
    if (!set) {
        GGCommonUtil::LOG("%s: no animations for skill type %d", hero, type);
        return;
    }
    LoadBattleSet(manager, *set);
}

} // namespace

void GGAnimationManager::LoadEnemyAnimations(int kind) {
    if (const AnimSet* set = EnemyAnimSet(kind)) {
        LoadBattleSet(*this, *set);
    }
}

void GGAnimationManager::UnloadEnemyAnimations(int kind) {
    // The other kinds stay until the battle's teardown clears the lists.
    if (kind < kAnimChar_Enemy_C || kind > kAnimChar_Enemy_J) {
        return;
    }
    // The pointer is used untested, so the range above must stay within the kinds EnemyAnimSet has
    // a set for.
    const AnimSet* set = EnemyAnimSet(kind);
    // Only the character states are undone. Effects and field objects loaded with the set stay
    // cached, so loading the kind again rebuilds the states and skips the rest.
    for (const AnimSetRow& row : set->Rows) {
        UnloadAnimation(set->Character, row.State);
    }
}

void GGAnimationManager::LoadKimAnimations(int level) {
    const AnimSet* set = KimAnimSet(level);
    if (!set) {
        GGCommonUtil::LOG("LoadKimAnimations: no animations for cannon level %d", level);
        return;
    }
    LoadBattleSet(*this, *set);
}

void GGAnimationManager::LoadKangAnimations(int type) {
    LoadHeroSet(*this, "LoadKangAnimations", KangAnimSet, type);
}

void GGAnimationManager::LoadYouAnimations(int type) {
    LoadHeroSet(*this, "LoadYouAnimations", YouAnimSet, type);
}

void GGAnimationManager::LoadLeeAnimations(int type) {
    LoadHeroSet(*this, "LoadLeeAnimations", LeeAnimSet, type);
}

void GGAnimationManager::LoadAnimations() {
    for (const AnimSet& set : FlyerAnimSets()) {
        LoadBattleSet(*this, set);
    }
}

void GGAnimationManager::LoadEffAnimations() {
    LoadEffects(*this, BattleEffectRows());
}

void GGAnimationManager::LoadItemEffAnimations(int itemId) {
    // The remainder picks the rows: ids 205 and 1305 both look up 5. An item without effects gives
    // no rows and loads nothing.
    LoadEffects(*this, ItemEffectRows(itemId % kItemTypeModulus));
}

// Z-Uzis bypass LoadBattleSet because their prototypes live in a list of their own, filled by
// LoadXmanAnim. That call takes no loop flag, and the set's Objects are not read here.
void GGAnimationManager::LoadXmanAnimation(int kind) {
    const XmanAnimSet* xman = XmanAnimSetOf(kind);
    if (!xman) {
        return;
    }
    for (const AnimSetRow& row : xman->Set.Rows) {
        LoadXmanAnim(xman->Set.Character, row.State, row.Frames, row.Seconds);
    }
    LoadEffects(*this, xman->Set.Effects);
    GGCommonUtil::LOG("Load Xman : %s", xman->EnumeratorName);
}

void GGAnimationManager::LoadPubAnimations() {
    LoadPubSets(*this, PubAnimSets());
}

void GGAnimationManager::LoadPubAnimationsForEvent() {
    LoadPubSets(*this, PubHolidayAnimSets());
}
