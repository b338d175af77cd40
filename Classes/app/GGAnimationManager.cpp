/*
 * Loads animations from sprite sheets and keeps one prototype for each identity in separate lists
 * for characters, pub characters, X-Men, objects and effects. A loader checks the ids, skips what
 * its list already holds, registers the sheet with the shared frame cache, collects the frames by
 * name and adds the record only when its animation is built. The Get functions lend out the
 * prototypes, and the Copy functions fill a caller's record from one, so a prototype has to be
 * loaded first. Unloading takes the record's sheet out of the frame cache and then destroys the
 * record, which ends the life of lent pointers.
 */
#include "app/GGAnimationManager.h"

#include "app/AnimationSheetNames.h"
#include "app/GGCommonUtil.h"
#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <optional>

namespace {

using FrameList = std::vector<eng::RefPtr<eng::SpriteFrame>>;

// A frame count of nullopt: as many frames as the sheet holds.
using FrameCount = std::optional<int>;
constexpr FrameCount kCountFramesInSheet = std::nullopt;

bool IsKnownCharacter(int character) {
    // The range tests come first because they guard the array index; an id inside the range with
    // an empty name counts as unknown too.
    return character > 0 && character < kAnimCharCount && AnimCharNames[character][0] != '\0';
}

bool IsXman(int kind) {
    // Relies on the X-Man kinds standing together in the enum, with these two as the first and
    // last.
    return kind >= kAnimChar_Xman_PumpkinHead && kind <= kAnimChar_Xman_Noton;
}

bool IsKnownState(int state) {
    return state > 0 && state < kAnimStateCount;
}

bool IsKnownObject(int object) {
    return object > 0 && object < kAnimObjCount;
}

bool IsKnownEffect(int effect) {
    // LoadEffAnim indexes AnimEffNames with the id once this has passed.
    return effect > 0 && effect < kAnimEffCount;
}

// Walking, running, climbing, falling, idling and flying characters play on until they change state.
bool CharacterStateLoops(_kAnimState state) {
    switch (state) {
    case kAnimState_Climb:
    case kAnimState_Descend:
    case kAnimState_Fall:
    case kAnimState_FallWeapon:
    case kAnimState_Run:
    case kAnimState_RunWeapon:
    case kAnimState_NSRun:
    case kAnimState_NSRunWeapon:
    case kAnimState_Idle:
    case kAnimState_Walk:
    case kAnimState_WalkBack:
    case kAnimState_Fly:
        return true;
    default:
        return false;
    }
}

// Registers the sheet's frames with the frame cache; false when the sheet is not there. A missing sheet
// is not handed to the frame cache, so its absence is reported once, by the caller.
bool RegisterSheet(const std::string& sheet) {
    const std::string path = GGCommonUtil::FilePath_Smart(sheet);
    if (!eng::FileUtils::getInstance().isFileExist(path)) {
        return false;
    }
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(path);
    return true;
}

void RemoveSheet(const std::string& sheet) {
    // Resolves the sheet through FilePath_Smart just as RegisterSheet does, so that both name the
    // same file to the cache.
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(GGCommonUtil::FilePath_Smart(sheet));
}

// Frames "<base>_01.png" .. "<base>_<count>.png" into `out`; the name of the first missing one, or empty
// when all are there. With kCountFramesInSheet, every frame up to the first missing one.
std::string CollectFrames(const std::string& base, FrameCount count, FrameList& out) {
    const eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // With a count of 3, frames 01 to 03 must all exist. Without a count, a sheet holding 01, 02
    // and 04 yields two frames, because the gap at 03 ends the run.
    for (int index = 1; !count || index <= *count; ++index) {
        const std::string name = AnimFrameName(base, index);
        eng::SpriteFrame* frame = cache.spriteFrameByName(name);
        if (!frame) {
            // Without a count the first missing frame is the normal end, so it is not reported as
            // missing.
            return count ? name : std::string();
        }
        out.emplace_back(frame);
    }
    return {};
}

void LogNoFrames(const std::string& name) {
    GGCommonUtil::LOG("___Animation Has No Frames : %s", name.c_str());
}

// How a loader reports a frame it asked for and did not find.
enum class MissingFrames { Logged, Silent };

// Fills a new prototype (Name set) with its frames and animation over `seconds`. False, with the reason
// logged, when the animation cannot be made; an effect's missing frame is silent unless its whole sheet
// is missing.
bool FillPrototype(GGAnimationRecord& record, const std::string& sheet, FrameCount frameCount, float seconds,
                   bool restoreOriginalFrame, MissingFrames missingFrames) {
    // A count of zero or less is refused before the sheet is touched, so a bad call leaves the
    // frame cache as it was.
    if (frameCount && *frameCount <= 0) {
        LogNoFrames(record.Name);
        return false;
    }
    record.Duration = seconds;
    // A missing sheet does not fail the load by itself: frames are looked up by name in the shared
    // cache, so ones registered earlier can still serve. The result only decides what is logged
    // below.
    const bool sheetFound = RegisterSheet(sheet);
    const std::string missing = CollectFrames(record.Name, frameCount, record.Frames);
    if (!missing.empty()) {
        if (missingFrames == MissingFrames::Logged) {
            GGCommonUtil::LOG("___Animation Frame Loading Fail : %s", missing.c_str());
        } else if (!sheetFound) {
            GGCommonUtil::LOG("___Animation Sheet Missing : %s", sheet.c_str());
        }
        return false;
    }
    // Only a load without a count gets this far with no frames, when even frame 01 is absent; a
    // positive count has either found its frames or returned above.
    if (record.Frames.empty()) {
        LogNoFrames(record.Name);
        return false;
    }
    return record.BuildAnimation(restoreOriginalFrame);
}

// A linear search. The record stays owned by the list, and since the list holds unique_ptrs, the
// returned pointer survives later additions but not the removal of that record.
template <class Record, class Match>
Record* FindFirst(const std::vector<std::unique_ptr<Record>>& list, Match match) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& record) { return match(*record); });
    return found == list.end() ? nullptr : found->get();
}

auto CharacterAndState(_kAnimChar character, _kAnimState state) {
    // Captures by value, because the returned matcher outlives this function's parameters.
    return
        [=](const GGAnimationData& record) { return record.Character == character && record.State == state; };
}

auto ObjectAndState(_kAnimObj object, _kAnimState state) {
    return [=](const GGObjAnimationData& record) { return record.Object == object && record.State == state; };
}

auto Effect(_kAnimEff effect) {
    return [=](const GGEffAnimationData& record) { return record.Effect == effect; };
}

// Removes the records that match (only the first with `firstOnly`), each after its sheet.
template <class Record, class Match, class SheetOf>
void RemoveMatching(std::vector<std::unique_ptr<Record>>& list, Match match, SheetOf sheetOf,
                    bool firstOnly) {
    for (auto it = list.begin(); it != list.end();) {
        if (!match(**it)) {
            ++it;
            continue;
        }
        // The sheet name is worked out from the record's own fields, so this has to happen before
        // the erase destroys it.
        RemoveSheet(sheetOf(**it));
        // erase returns the position after the removed record, so the loop must not advance again
        // here.
        it = list.erase(it);
        if (firstOnly) {
            return;
        }
    }
}

template <class Record, class SheetOf>
void RemoveAll(std::vector<std::unique_ptr<Record>>& list, SheetOf sheetOf) {
    RemoveMatching(
        list, [](const Record&) { return true; }, sheetOf, false);
}

// This and the four functions below rebuild a sheet name from a record's identity with the same
// naming functions the loaders use, so unloading reaches the sheet that was registered. They
// depend on the identity fields being set before a record enters its list.
std::string CharacterSheetOf(const GGAnimationData& record) {
    return CharacterSheetName(record.Character, record.State);
}

std::string PubSheetOf(const GGAnimationData& record) {
    return PubSheetName(record.Character, record.State);
}

std::string XmanSheetOf(const GGAnimationData& record) {
    return XmanSheetName(record.Character, record.State);
}

std::string ObjectSheetOf(const GGObjAnimationData& record) {
    return ObjectSheetName(record.Object, record.State);
}

std::string EffectSheetOf(const GGEffAnimationData& record) {
    return EffectSheetName(record.Effect);
}

// The shared part of the three character loaders; `loop` is the final loop flag.
int LoadCharacterPrototype(std::vector<std::unique_ptr<GGAnimationData>>& list, _kAnimChar character,
                           _kAnimState state, FrameCount frameCount, float seconds, bool loop,
                           const std::string& sheet) {
    // An animation that is already loaded gives 0, the same as a failure, so a caller that must
    // tell them apart has to ask the matching Get function. The first load's frame count, duration
    // and loop flag stay in force.
    if (FindFirst(list, CharacterAndState(character, state))) {
        return 0;
    }
    auto record = std::make_unique<GGAnimationData>();
    record->Name = CharacterAnimName(character, state);
    // Character 3 in state 7 gets the key 30700. The searches in this list compare Character and
    // State, not this key.
    record->SearchKey = GGAnimationData::MakeSearchKey(character, state);
    // On failure the unique_ptr drops the unfinished record and the list stays unchanged.
    if (!FillPrototype(*record, sheet, frameCount, seconds, true, MissingFrames::Logged)) {
        return 0;
    }
    record->Character = character;
    record->State = state;
    record->Loop = loop;
    list.push_back(std::move(record));
    return 1;
}

// A per-sprite copy: the caller's record first lets go of what it held, then gets new engine objects over
// the prototype's frames and, through `copyFields`, the prototype's identity.
template <class Record, class CopyFields>
int CopyPrototype(const Record* prototype, Record* out, bool restoreOriginalFrame, CopyFields copyFields) {
    // A null target is turned away before the prototype is looked at.
    if (!out) {
        return 0;
    }
    out->ReleaseEngineObjects();
    // By now the target has let go of its old engine objects, even if no prototype was found. On
    // this path copyFields does not run, so a caller has to check for 0 before using the record.
    if (!prototype || !out->CopyAnimationFrom(*prototype, restoreOriginalFrame)) {
        return 0;
    }
    copyFields(*prototype, *out);
    return 1;
}

void CopyCharacterFields(const GGAnimationData& prototype, GGAnimationData& out) {
    out.Character = prototype.Character;
    out.State = prototype.State;
    out.Loop = prototype.Loop;
}

void CopyObjectFields(const GGObjAnimationData& prototype, GGObjAnimationData& out) {
    out.Object = prototype.Object;
    out.State = prototype.State;
    out.Loop = prototype.Loop;
}

void CopyEffectFields(const GGEffAnimationData& prototype, GGEffAnimationData& out) {
    out.Effect = prototype.Effect;
    out.Loop = prototype.Loop;
    // The effect copy also takes over the prototype's Name; the character and object versions
    // above do not set it.
    out.Name = prototype.Name;
}

// Whether the kind stands in one of the account's X-Man line-up slots.
bool IsInLineUp(_kAnimChar kind) {
    for (int baseIndex : GGGameData::sharedGameData()->m_AccountInfo.XmanSlotIndex) {
        // Slots with an index of zero or less are skipped without a lookup.
        if (baseIndex > 0 && GGGameData::GetAllienceXmanAnimcharByIndex(baseIndex) == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

GGAnimationManager* GGAnimationManager::sharedAnimationManager() {
    // Created on the first call and held through a plain pointer, so no destructor runs at program
    // exit and the manager stays usable until the process ends.
    static GGAnimationManager* manager = new GGAnimationManager();
    return manager;
}

// Destroys the records through their lists but does not take their sheets out of the frame cache;
// the Clear functions do both.
GGAnimationManager::~GGAnimationManager() = default;

// Returns 1 only when a new prototype was added.
int GGAnimationManager::LoadAnim(_kAnimChar character, _kAnimState state, int frameCount, float seconds,
                                 bool loop) {
    if (!IsKnownCharacter(character) || !IsKnownState(state)) {
        GGCommonUtil::LOG("LoadAnim: unknown character %d or state %d", character, state);
        return 0;
    }
    // The loop argument can only add looping: passing false for kAnimState_Run still gives a
    // looping animation.
    return LoadCharacterPrototype(m_Characters, character, state, frameCount, seconds,
                                  loop || CharacterStateLoops(state), CharacterSheetName(character, state));
}

int GGAnimationManager::LoadXmanAnim(_kAnimChar kind, _kAnimState state, int frameCount, float seconds) {
    if (!IsXman(kind) || !IsKnownState(state)) {
        GGCommonUtil::LOG("LoadXmanAnim: unknown X-Man %d or state %d", kind, state);
        return 0;
    }
    // X-Men have their own rule: just these two states loop, and CharacterStateLoops is not asked.
    const bool loop = state == kAnimState_XmanMove || state == kAnimState_XmanIdle;
    return LoadCharacterPrototype(m_Xmans, kind, state, frameCount, seconds, loop,
                                  XmanSheetName(kind, state));
}

int GGAnimationManager::LoadPubAnim(_kAnimChar character, _kAnimState state, float seconds) {
    if (!IsKnownCharacter(character) || !IsKnownState(state)) {
        GGCommonUtil::LOG("LoadPubAnim: unknown character %d or state %d", character, state);
        return 0;
    }
    // The frame count comes from the sheet itself. The loop flag is final here, so even
    // kAnimState_Idle, which LoadAnim would make loop, is stored as not looping.
    return LoadCharacterPrototype(m_PubCharacters, character, state, kCountFramesInSheet, seconds, false,
                                  PubSheetName(character, state));
}

// Follows the same steps as LoadCharacterPrototype, but on the object list and with object ids; a
// repeated load also returns 0.
int GGAnimationManager::LoadObjAnim(_kAnimObj object, _kAnimState state, int frameCount, float seconds) {
    if (!IsKnownObject(object) || !IsKnownState(state)) {
        GGCommonUtil::LOG("LoadObjAnim: unknown object %d or state %d", object, state);
        return 0;
    }
    if (FindFirst(m_Objects, ObjectAndState(object, state))) {
        return 0;
    }
    auto record = std::make_unique<GGObjAnimationData>();
    record->Name = ObjectAnimName(object, state);
    record->SearchKey = GGObjAnimationData::MakeSearchKey(object, state);
    if (!FillPrototype(*record, ObjectSheetName(object, state), frameCount, seconds, true,
                       MissingFrames::Logged)) {
        return 0;
    }
    record->Object = object;
    record->State = state;
    // Objects loop in this one state only.
    record->Loop = state == kAnimState_ObjIdle;
    m_Objects.push_back(std::move(record));
    return 1;
}

int GGAnimationManager::LoadEffAnim(_kAnimEff effect, int frameCount, float seconds) {
    if (!IsKnownEffect(effect)) {
        GGCommonUtil::LOG("LoadEffAnim: unknown effect %d", effect);
        return 0;
    }
    if (FindFirst(m_Effects, Effect(effect))) {
        return 0;
    }
    auto record = std::make_unique<GGEffAnimationData>();
    record->Name = AnimEffNames[effect];
    record->SearchKey = GGEffAnimationData::MakeSearchKey(effect);
    // Unlike the other loaders, this one does not restore the original frame and stays quiet about
    // a single missing frame as long as the sheet exists.
    if (!FillPrototype(*record, EffectSheetName(effect), frameCount, seconds, false, MissingFrames::Silent)) {
        return 0;
    }
    record->Effect = effect;
    record->Loop = GGAnimationManager::EffectLoops(effect);
    m_Effects.push_back(std::move(record));
    return 1;
}

// The enemies' spinning weapons and the goat's charge.
bool GGAnimationManager::EffectLoops(_kAnimEff effect) {
    // Tests a range of enum values, so any effect inserted between these two would loop as well.
    return (effect >= kAnimEff_Ch_enemy_A_weapon_spin && effect <= kAnimEff_Ch_enemy_N_weapon_spin) ||
           effect == kAnimEff_Fx_attack_goat;
}

// Like the other Get functions below, this never loads anything: it returns null when the pair is
// not in its list, and otherwise a pointer the manager still owns.
GGAnimationData* GGAnimationManager::GetAnimationData(_kAnimChar character, _kAnimState state) const {
    return FindFirst(m_Characters, CharacterAndState(character, state));
}

GGAnimationData* GGAnimationManager::GetXmanAnimationData(_kAnimChar kind, _kAnimState state) const {
    return FindFirst(m_Xmans, CharacterAndState(kind, state));
}

GGAnimationData* GGAnimationManager::GetPubAnimationData(_kAnimChar character, _kAnimState state) const {
    return FindFirst(m_PubCharacters, CharacterAndState(character, state));
}

GGObjAnimationData* GGAnimationManager::GetObjAnimationData(_kAnimObj object, _kAnimState state) const {
    return FindFirst(m_Objects, ObjectAndState(object, state));
}

GGEffAnimationData* GGAnimationManager::GetEffAnimationData(_kAnimEff effect) const {
    return FindFirst(m_Effects, Effect(effect));
}

int GGAnimationManager::CopyCharAnimInfo(_kAnimChar character, _kAnimState state,
                                         GGAnimationData* out) const {
    // Copies of characters, X-Men and objects are built without restoring the original frame,
    // although their prototypes are built with it.
    return CopyPrototype(GetAnimationData(character, state), out, false, CopyCharacterFields);
}

int GGAnimationManager::CopyXmanAnimInfo(_kAnimChar kind, _kAnimState state, GGAnimationData* out) const {
    return CopyPrototype(GetXmanAnimationData(kind, state), out, false, CopyCharacterFields);
}

int GGAnimationManager::CopyObjAnimInfo(_kAnimObj object, _kAnimState state, GGObjAnimationData* out) const {
    return CopyPrototype(GetObjAnimationData(object, state), out, false, CopyObjectFields);
}

int GGAnimationManager::CopyEffAnimInfo(_kAnimEff effect, GGEffAnimationData* out) const {
    // Effects go the other way round: the copy restores the original frame, while the prototype
    // from LoadEffAnim does not.
    return CopyPrototype(GetEffAnimationData(effect), out, true, CopyEffectFields);
}

void GGAnimationManager::UnloadAnimation(_kAnimChar character, _kAnimState state) {
    // The loaders refuse duplicates, so there is at most one match and the search can stop at it.
    RemoveMatching(m_Characters, CharacterAndState(character, state), CharacterSheetOf, true);
}

void GGAnimationManager::UnLoadXmanAnimation(_kAnimChar kind) {
    // A kind that is in the line-up keeps all its loaded states, and the caller gets no sign that
    // nothing was unloaded.
    if (IsInLineUp(kind)) {
        return;
    }
    // Matches on the kind alone and goes through the whole list, since one kind can have a record
    // for each state.
    RemoveMatching(
        m_Xmans, [kind](const GGAnimationData& record) { return record.Character == kind; }, XmanSheetOf,
        false);
}

void GGAnimationManager::UnLoadEffAnimation(_kAnimEff effect) {
    RemoveMatching(m_Effects, Effect(effect), EffectSheetOf, true);
}

void GGAnimationManager::ClearAnimations() {
    // Pub characters and X-Men live in their own lists and are not touched by this.
    RemoveAll(m_Characters, CharacterSheetOf);
}

void GGAnimationManager::ClearPubAnimations() {
    RemoveAll(m_PubCharacters, PubSheetOf);
}

void GGAnimationManager::ClearXmanAnimation() {
    // Empties the list without asking IsInLineUp, so kinds in the line-up go too and must be
    // loaded again before use.
    RemoveAll(m_Xmans, XmanSheetOf);
}

void GGAnimationManager::ClearObjAnimations() {
    RemoveAll(m_Objects, ObjectSheetOf);
}

void GGAnimationManager::ClearEffAnimation() {
    RemoveAll(m_Effects, EffectSheetOf);
}

// Builds a new animation on each call and stores no record for it, so none of the Clear or UnLoad
// functions finds this sheet through it. The result of RegisterSheet can be ignored: if the sheet
// is missing and its frames are not cached already, the empty list below reports it.
eng::Animate* GGAnimationManager::GetEffAnimateName(const std::string& name, float seconds) {
    RegisterSheet(NamedEffectSheetName(name));
    FrameList frames;
    CollectFrames(name, kCountFramesInSheet, frames);
    if (frames.empty()) {
        LogNoFrames(name);
        // PlayEffectOnce relies on this null to add no sprite.
        return nullptr;
    }
    eng::Animation* animation = eng::Animation::create();
    for (const auto& frame : frames) {
        animation->addSpriteFrame(frame.get());
    }
    // Spreads the run evenly: 0.8 s over 16 frames is 0.05 s each. The early return above keeps
    // the divisor from being zero.
    animation->setDelayPerUnit(seconds / static_cast<float>(frames.size()));
    return eng::Animate::create(animation);
}
