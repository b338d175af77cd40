#pragma once

#include "app/GGAnimationData.h"
#include "app/GGEffAnimationData.h"
#include "app/GGObjAnimationData.h"
#include "app/ResourceEnums.h"

#include <memory>
#include <string>
#include <vector>

// The cache of frame animations. Each animation is loaded once from its plist sheet into a prototype
// record kept in one of five lists (characters, lobby characters, Z-Uzi, field objects, effects); sprites
// ask for their own copy of a prototype, so no two sprites share an animate action while all of them
// share the frames through the engine's frame cache. Removing a prototype removes its sheet's frames
// from the frame cache as well.
//
// A (kind, state) or effect is cached at most once: loading it again answers 0 and keeps the first
// record. Lookups search a list from the front. An animation without frames (a missing sheet, a frame
// count of 0) is never cached. Created on first use and never destroyed. Main thread only.
class GGAnimationManager {
public:
    static GGAnimationManager* sharedAnimationManager();
    virtual ~GGAnimationManager();

    GGAnimationManager(const GGAnimationManager&) = delete;
    GGAnimationManager& operator=(const GGAnimationManager&) = delete;

    // --- prototypes: 1 loaded, 0 not (already cached, unknown kind or state, or a frame missing) ---

    // Frames 01..frameCount of "<character name><state suffix>". A missing frame is logged by name.
    // Loops when `loop` is given and for the walking, running, climbing, falling, idle and flying states.
    int LoadAnim(_kAnimChar character, _kAnimState state, int frameCount, float seconds, bool loop);
    // A Z-Uzi (kinds 52..71); loops for move and idle only.
    int LoadXmanAnim(_kAnimChar kind, _kAnimState state, int frameCount, float seconds);
    // A lobby character; the frames are counted from 01 up to the first missing one. Never loops.
    int LoadPubAnim(_kAnimChar character, _kAnimState state, float seconds);
    // A field object; loops for the object idle state only.
    int LoadObjAnim(_kAnimObj object, _kAnimState state, int frameCount, float seconds);
    // Frames of the effect name. A missing frame is not logged (a missing sheet is). Loops for the
    // enemies' spinning weapons (2..8) and the goat's attack (42).
    int LoadEffAnim(_kAnimEff effect, int frameCount, float seconds);
    // Whether the effect's animation loops, frames or not.
    static bool EffectLoops(_kAnimEff effect);

    // The first prototype of that kind and state, or null. The manager keeps ownership.
    GGAnimationData* GetAnimationData(_kAnimChar character, _kAnimState state) const;
    GGAnimationData* GetXmanAnimationData(_kAnimChar kind, _kAnimState state) const;
    GGAnimationData* GetPubAnimationData(_kAnimChar character, _kAnimState state) const;
    GGObjAnimationData* GetObjAnimationData(_kAnimObj object, _kAnimState state) const;
    GGEffAnimationData* GetEffAnimationData(_kAnimEff effect) const;

    // --- per-sprite copies: 1 filled, 0 no such prototype ---
    // The record's previous engine objects are released first in either case; on 0 its other fields
    // stay as they were. A filled copy gets duration, kind, state and loop flag and its own frame list,
    // animation and animate action, which do not restore the starting frame.
    int CopyCharAnimInfo(_kAnimChar character, _kAnimState state, GGAnimationData* out) const;
    int CopyXmanAnimInfo(_kAnimChar kind, _kAnimState state, GGAnimationData* out) const;
    int CopyObjAnimInfo(_kAnimObj object, _kAnimState state, GGObjAnimationData* out) const;
    // Effect copies get duration, effect, loop flag and name; their animation restores the starting frame.
    int CopyEffAnimInfo(_kAnimEff effect, GGEffAnimationData* out) const;

    // --- removal; each removed prototype takes its sheet's frames out of the frame cache ---
    void UnloadAnimation(_kAnimChar character, _kAnimState state);
    // Every state of that Z-Uzi, unless it stands in one of the account's three line-up slots.
    void UnLoadXmanAnimation(_kAnimChar kind);
    void UnLoadEffAnimation(_kAnimEff effect);
    void ClearAnimations();
    void ClearPubAnimations();
    void ClearXmanAnimation();
    void ClearObjAnimations();
    void ClearEffAnimation();

    // A new animate action over the frames of the sheet "Eff/<name>.plist", counted from 01, spread over
    // `seconds`; not cached. Null (with a log line) when there is no frame.
    eng::Animate* GetEffAnimateName(const std::string& name, float seconds);

    // --- animation sets: which prototypes each actor family needs (rows already cached stay) ---

    // Enemy kinds 1..14: their states, then their thrown weapon or hit effect; other kinds nothing.
    void LoadEnemyAnimations(int kind);
    // Kinds 3..10 drop the states loaded for them (not the effect); other kinds keep theirs until the
    // lists are cleared.
    void UnloadEnemyAnimations(int kind);
    // The cannon hero at cannon level 1..6 (character 16 + level).
    void LoadKimAnimations(int level);
    // The skill heroes at skill type 1..5, with their field objects and effects; type 0 loads nothing.
    void LoadKangAnimations(int type);
    void LoadYouAnimations(int type);
    void LoadLeeAnimations(int type);
    // The cupid, the pick-ups 43..48 and the drummer.
    void LoadAnimations();
    // The common battle effects.
    void LoadEffAnimations();
    // The effects of a battle item, by item id % 100; most items have none.
    void LoadItemEffAnimations(int itemId);
    // A Z-Uzi kind 52..71 with its effects, then the log line "Load Xman : <enumerator name>"; other
    // kinds nothing.
    void LoadXmanAnimation(int kind);
    // The lobby heroes' idle and event animations, and their holiday-costume ones.
    void LoadPubAnimations();
    void LoadPubAnimationsForEvent();

private:
    GGAnimationManager() = default;

    std::vector<std::unique_ptr<GGAnimationData>> m_Characters;
    std::vector<std::unique_ptr<GGAnimationData>> m_PubCharacters;
    std::vector<std::unique_ptr<GGAnimationData>> m_Xmans;
    std::vector<std::unique_ptr<GGObjAnimationData>> m_Objects;
    std::vector<std::unique_ptr<GGEffAnimationData>> m_Effects;
};
