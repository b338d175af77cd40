/*
 * Chooses, loads, places and removes the X-Men of a battle. SetXmanInitialList gathers the stage's
 * kinds and lines them up, SelectXman takes the next, AddXmanAsync gives it a slot and loads its
 * pictures, and AppearXman puts the unit on the field. DisapperXman empties the slot and, in the
 * Extreme and Combo modes, starts the next kind in it. The slots are the shared state: the kind is
 * set from assignment to removal, the unit only once it has appeared. The allied X-Man from
 * SetAllianceXman is kept apart from the slots.
 */
#include "battle/GGUnitManager.h"

#include "app/AnimationSheetNames.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitXAgrius.h"
#include "battle/GGUnitXBolt.h"
#include "battle/GGUnitXDonguus.h"
#include "battle/GGUnitXDoorumy.h"
#include "battle/GGUnitXFirebug.h"
#include "battle/GGUnitXFirstborn.h"
#include "battle/GGUnitXGhost.h"
#include "battle/GGUnitXMinimi.h"
#include "battle/GGUnitXNina.h"
#include "battle/GGUnitXNoton.h"
#include "battle/GGUnitXOnhodrim.h"
#include "battle/GGUnitXPina.h"
#include "battle/GGUnitXPumpkinHead.h"
#include "battle/GGUnitXRavensark.h"
#include "battle/GGUnitXSecondborn.h"
#include "battle/GGUnitXSlagter.h"
#include "battle/GGUnitXSleeper.h"
#include "battle/GGUnitXThirdborn.h"
#include "battle/GGUnitXVictor.h"
#include "battle/GGUnitXVizen.h"
#include "battle/UnitPos.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "data/PlayInfo.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <string>

namespace {

// The kinds are treated as one unbroken range from PumpkinHead to Noton. IsXmanKind, the loop in
// SetXmanInitialList and the index into kAlliancePlaces all depend on that, so a new kind must go
// inside the range and get a row in the table.
constexpr int kXmanCount = kAnimChar_Xman_Noton - kAnimChar_Xman_PumpkinHead + 1;
constexpr float kEventStayTime = 300;
constexpr int kTrainingLevel = 5;

bool IsXmanKind(int kind) {
    return kind >= kAnimChar_Xman_PumpkinHead && kind <= kAnimChar_Xman_Noton;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < GGUnitManager::kXmanSlots;
}

// The kind behind a data index, or 0 (logged) when the index names no X-Man.
int XmanKindOfEnemyIndex(int index, const char* where) {
    // Index 0 means that no X-Man is set, so it is passed over without a log line.
    if (index == 0) {
        return 0;
    }
    const int kind = GGGameData::GetEnemyXmanAnimcharByIndex(index);
    if (!IsXmanKind(kind)) {
        GGCommonUtil::LOG("%s: enemy X-Man index %d gives kind %d, not an X-Man; skipped", where, index,
                          kind);
        return 0;
    }
    return kind;
}

// Gives nullptr for a kind without a case, which both callers test before they touch the unit. The
// Chichi kind is built by GGUnitXDoorumy, the one case where the two names differ.
GGUnitXBase* CreateXman(int kind) {
    switch (kind) {
    case kAnimChar_Xman_PumpkinHead:
        return GGUnitXPumpkinHead::create();
    case kAnimChar_Xman_Minimi:
        return GGUnitXMinimi::create();
    case kAnimChar_Xman_Pina:
        return GGUnitXPina::create();
    case kAnimChar_Xman_Donguus:
        return GGUnitXDonguus::create();
    case kAnimChar_Xman_Slagter:
        return GGUnitXSlagter::create();
    case kAnimChar_Xman_Firebug:
        return GGUnitXFirebug::create();
    case kAnimChar_Xman_Nina:
        return GGUnitXNina::create();
    case kAnimChar_Xman_Ghost:
        return GGUnitXGhost::create();
    case kAnimChar_Xman_Firstborn:
        return GGUnitXFirstborn::create();
    case kAnimChar_Xman_Secondborn:
        return GGUnitXSecondborn::create();
    case kAnimChar_Xman_Thirdborn:
        return GGUnitXThirdborn::create();
    case kAnimChar_Xman_Chichi:
        return GGUnitXDoorumy::create();
    case kAnimChar_Xman_Bolt:
        return GGUnitXBolt::create();
    case kAnimChar_Xman_Onhodrim:
        return GGUnitXOnhodrim::create();
    case kAnimChar_Xman_Ravensark:
        return GGUnitXRavensark::create();
    case kAnimChar_Xman_Victor:
        return GGUnitXVictor::create();
    case kAnimChar_Xman_Vizen:
        return GGUnitXVizen::create();
    case kAnimChar_Xman_Sleeper:
        return GGUnitXSleeper::create();
    case kAnimChar_Xman_Agrius:
        return GGUnitXAgrius::create();
    case kAnimChar_Xman_Noton:
        return GGUnitXNoton::create();
    default:
        return nullptr;
    }
}

// The balloon and the notes are field objects that only these two X-Men drop.
void LoadXmanObjects(int kind) {
    GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
    if (kind == kAnimChar_Xman_Chichi) {
        anims->LoadObjAnim(kAnimObj_Balloon, kAnimState_ObjIdle, 6, 0.6f);
        anims->LoadObjAnim(kAnimObj_Balloon, kAnimState_ObjAttack, 8, 0.7f);
    } else if (kind == kAnimChar_Xman_Sleeper) {
        for (_kAnimObj note : {kAnimObj_Note_a, kAnimObj_Note_b, kAnimObj_Note_c}) {
            anims->LoadObjAnim(note, kAnimState_ObjIdle, 6, 0.9f);
            anims->LoadObjAnim(note, kAnimState_ObjAttack, 8, 0.64f);
        }
    }
}

// One picture is loaded for each state listed, so the length of this list becomes the slot's
// loading count: 3 for Minimi, 5 for Pina, 4 in the default case. A state without a picture file
// must not be listed.
std::vector<_kAnimState> XmanPictureStates(int kind) {
    switch (kind) {
    case kAnimChar_Xman_Minimi:
        return {kAnimState_XmanMove, kAnimState_XmanIdle, kAnimState_XmanDie};
    case kAnimChar_Xman_Pina:
        return {kAnimState_XmanDisappear, kAnimState_XmanIdle, kAnimState_XmanAttack_a,
                kAnimState_XmanAttack_b, kAnimState_XmanDie};
    case kAnimChar_Xman_Sleeper:
        return {kAnimState_XmanIdle, kAnimState_XmanAttack, kAnimState_XmanDie};
    default:
        return {kAnimState_XmanIdle, kAnimState_XmanAttack_a, kAnimState_XmanAttack_b, kAnimState_XmanDie};
    }
}

std::string XmanPicturePath(int kind, _kAnimState state) {
    const int number = GGGameData::GetXmanSlotNumByAnimchar(kind);
    // Folders group the numbers by tens: number 7 is under XmanGroup1/7, number 10 under
    // XmanGroup2/10.
    return "BasicUI/XmanGroup" + std::to_string(number / 10 + 1) + "/" + std::to_string(number) + "/" +
           CharacterAnimName(static_cast<_kAnimChar>(kind), state) + ".png";
}

// Gives the level that AppearXman adds to the kind's base index to find its enemy row. Training
// and campaign stages both take the last branch.
int EnemyXmanLevel(int mode, int stageKey) {
    const GGGameData* data = GGGameData::sharedGameData();
    if (mode == kStageKind_Extreme || mode == kStageKind_Combo) {
        return GGStageManager::sharedStageManager()->GetNewExtreamXmanLevel();
    }
    if (mode == kStageKind_Event) {
        return data->GetEventStageXManLevel(stageKey);
    }
    return data->GetNormalStageRandomXManLevel(stageKey);
}

struct AlliancePlace {
    float x;
    float y;
    int layer;
    float scale;
};

// By kind 52..71; Pina's point is taken from the cannon instead.
constexpr AlliancePlace kAlliancePlaces[kXmanCount] = {
    {764, 262, 8, 0.8f}, {661, 195, 47, 1},   {0, 0, 44, 1},       {812, 136, 49, 1}, {772, 254, 8, 1},
    {766, 267, 8, 1},    {765, 256, 8, 1},    {818, 158, 47, 1},   {815, 143, 47, 1}, {815, 143, 47, 1},
    {815, 143, 47, 1},   {760, 303, 8, 0.7f}, {750, 315, 8, 0.7f}, {793, 173, 47, 1}, {786, 189, 47, 1},
    {811, 135, 47, 1},   {811, 136, 47, 1},   {826, 139, 47, 1},   {797, 151, 47, 1}, {802, 250, 8, 0.8f},
};

// The allied row: the kind's base plus the training level, or plus the owned X-Man's level (1 when
// the account does not own it).
const ListEnemyData* AllianceRow(int kind, bool training) {
    GGGameData* data = GGGameData::sharedGameData();
    const int base = GGGameData::GetAllienceXmanBaseIndexBySlot(GGGameData::GetXmanSlotNumByAnimchar(kind));
    int level = kTrainingLevel;
    if (!training) {
        const XmanInfo* owned = data->GetOwnedXmanInfoByBaseIndex(base);
        level = owned ? owned->XManLevel : 1;
    }
    return data->GetEnemyData(base + level);
}

// Passes a null row on as a null skill, so callers can look up both and test only the skill.
const ListSkillData* SkillOf(const ListEnemyData* row) {
    return row ? GGGameData::sharedGameData()->GetSkillData(static_cast<int>(row->SkillIndex)) : nullptr;
}

} // namespace

void GGUnitManager::AddXmanInInitialList(int kind) {
    if (!IsXmanKind(kind)) {
        GGCommonUtil::LOG("AddXmanInInitialList: kind %d is not an X-Man; skipped", kind);
        return;
    }
    // A kind is kept once, however many entries of a stage name it.
    if (std::find(xmanInitial_.begin(), xmanInitial_.end(), kind) == xmanInitial_.end()) {
        xmanInitial_.push_back(kind);
    }
}

// Must run before SelectXman is used for the stage, since it replaces both lists and restarts the
// cupid's timer and count.
void GGUnitManager::SetXmanInitialList(int stageKind, int stageKey) {
    xmanInitial_.clear();
    // The notices follow this stage's own appear waves, and each battle's trains its own schedule.
    for (XmanSlot& slot : xmanSlots_) {
        slot.appearWave = 0;
    }
    cupidTimer_ = 0;
    cupidCount_ = 0;

    GGGameData* data = GGGameData::sharedGameData();
    if (stageKind == kStageKind_Extreme || stageKind == kStageKind_Combo) {
        for (int kind = kAnimChar_Xman_PumpkinHead; kind <= kAnimChar_Xman_Noton; ++kind) {
            AddXmanInInitialList(kind);
        }
    } else if (stageKind == kStageKind_Event) {
        const EventStageValue* row = data->GetEventStageValue(stageKey);
        if (!row) {
            GGCommonUtil::LOG("SetXmanInitialList: no event stage row for castle %d", stageKey);
            // The line-up is rebuilt only at the end of this method, so on this early return it
            // has to be cleared here, or SelectXman would hand out kinds of the previous stage.
            xmanAppear_.clear();
            return;
        }
        for (int i = 0; i < EventStageValue::kEnemyXManCount; ++i) {
            if (const int kind = XmanKindOfEnemyIndex(row->EnemyXMan[i], "SetXmanInitialList")) {
                AddXmanInInitialList(kind);
            }
            // A wave of 0 leaves the slot at the 0 set above. The wave is stored by entry number,
            // even when the entry names no X-Man.
            if (row->AppearWave[i] != 0) {
                xmanSlots_[i].appearWave = row->AppearWave[i];
            }
        }
    } else if (const int kind =
                   XmanKindOfEnemyIndex(data->GetNormalStageRandomXMan(stageKey), "SetXmanInitialList")) {
        AddXmanInInitialList(kind);
    }
    SetLineUpXmanAppearList();
}

// Turns the initial list into the order of appearance: as listed for an event, shuffled otherwise.
// It reads the mode from the game data, not from the argument of SetXmanInitialList, so StageKind
// must already be that of the new stage.
void GGUnitManager::SetLineUpXmanAppearList() {
    xmanAppear_.clear();
    if (GGGameData::sharedGameData()->StageKind == kStageKind_Event) {
        xmanAppear_ = xmanInitial_;
        return;
    }
    std::vector<int> left = xmanInitial_;
    while (!left.empty()) {
        // Drawing one of those left and erasing it gives a shuffle without repeats: 20 kinds take
        // 20 draws, and each kind comes out once.
        const auto at = left.begin() + static_cast<long>(eng::Random::next() % left.size());
        xmanAppear_.push_back(*at);
        left.erase(at);
    }
}

_kAnimChar GGUnitManager::SelectXman() {
    // Only Extreme refills an empty line-up, with a new shuffle, so its X-Men keep coming. In the
    // other modes kAnimChar_UnDefined is returned once the list runs out.
    if (GGGameData::sharedGameData()->StageKind == kStageKind_Extreme && xmanAppear_.empty()) {
        SetLineUpXmanAppearList();
    }
    if (xmanAppear_.empty()) {
        return kAnimChar_UnDefined;
    }
    const int kind = xmanAppear_.front();
    xmanAppear_.erase(xmanAppear_.begin());
    return static_cast<_kAnimChar>(kind);
}

// Takes the kind out of the current line-up only. It stays in xmanInitial_, so the next refill in
// Extreme brings it back.
void GGUnitManager::RemoveXmanInAppearList(int kind) {
    const auto it = std::find(xmanAppear_.begin(), xmanAppear_.end(), kind);
    if (it != xmanAppear_.end()) {
        xmanAppear_.erase(it);
    }
}

void GGUnitManager::AddXmanAsync(_kAnimChar kind, int slot) {
    // SelectXman gives this value when nobody is left, so it is a normal end and is not logged.
    if (kind == kAnimChar_UnDefined) {
        return;
    }
    if (!IsXmanKind(kind) || !IsSlot(slot)) {
        GGCommonUtil::LOG("AddXmanAsync: kind %d or slot %d out of range; nothing loaded", kind, slot);
        return;
    }
    lastXmanSlot_ = slot;
    XmanSlot& entry = xmanSlots_[slot];
    entry.kind = kind;
    const std::vector<_kAnimState> states = XmanPictureStates(kind);
    // The states are appended, not replaced, so the slot must have been emptied first; leftovers
    // would be loaded and counted again.
    entry.states.insert(entry.states.end(), states.begin(), states.end());
    entry.loading = static_cast<int>(entry.states.size());
    // Increasing before use keeps 0 free to mean that no load is wanted. The kind, count and id
    // are all in place before the first request, so a call-back finds a complete slot whenever it
    // comes.
    entry.loadId = ++lastLoadId_;
    if (!EffBattleLayer::FindLayerNode()) {
        return;
    }
    // One call-back for each slot, in slot order. If kXmanSlots grows, the table needs another
    // entry, or the new slot would call through a null pointer.
    void (GGUnitManager::*const callbacks[kXmanSlots])(unsigned) = {&GGUnitManager::AddXmanCallBack01,
                                                                    &GGUnitManager::AddXmanCallBack02,
                                                                    &GGUnitManager::AddXmanCallBack03};
    const auto callback = callbacks[slot];
    const unsigned loadId = entry.loadId;
    // The manager lives for the process, so the call-back may name it; the load id tells it whether
    // its battle and its slot's X-Man are still the ones it was started for.
    for (_kAnimState state : entry.states) {
        eng::TextureCache::instance().addImageAsync(
            GGCommonUtil::FilePath_Smart(XmanPicturePath(kind, state)),
            [this, callback, loadId](eng::Texture2D*) { (this->*callback)(loadId); });
    }
}

void GGUnitManager::AddXmanCallBack01(unsigned loadId) {
    OnXmanPictureLoaded(0, loadId);
}

void GGUnitManager::AddXmanCallBack02(unsigned loadId) {
    OnXmanPictureLoaded(1, loadId);
}

void GGUnitManager::AddXmanCallBack03(unsigned loadId) {
    OnXmanPictureLoaded(2, loadId);
}

// Counts the slot's pictures down and loads the animation when the last one arrives. For Pina the
// count goes from 5 to 0, and only the fifth call loads. Calls from an earlier load carry an old
// id and change nothing, so they cannot shorten the count of the X-Man now in the slot.
void GGUnitManager::OnXmanPictureLoaded(int slot, unsigned loadId) {
    XmanSlot& entry = xmanSlots_[slot];
    if (loadId == 0 || entry.loadId != loadId || entry.loading <= 0 ||
        GGGameData::sharedGameData()->PlayState == kPlayState_End) {
        return;
    }
    if (--entry.loading == 0) {
        GGAnimationManager::sharedAnimationManager()->LoadXmanAnimation(entry.kind);
    }
}

// Builds the slot's X-Man and puts it on the field, or returns nullptr. A slot takes one unit at a
// time. The rows are looked up before anything is created, so a failure leaves the slot with its
// kind and no unit.
GGUnitXBase* GGUnitManager::AppearXman(int slot) {
    if (!IsSlot(slot) || xmanSlots_[slot].kind == kAnimChar_UnDefined) {
        GGCommonUtil::LOG("Selected Xman is kAnimChar_UnDefined");
        return nullptr;
    }
    XmanSlot& entry = xmanSlots_[slot];
    const int kind = entry.kind;
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    if (!battle || entry.unit) {
        GGCommonUtil::LOG("AppearXman: %s for slot %d", battle ? "an X-Man already out" : "no battle layer",
                          slot);
        return nullptr;
    }
    GGSoundManager::sharedSoundManager()->PreLoadEffIndex(static_cast<_kAnimChar>(kind));
    GGGameData* data = GGGameData::sharedGameData();
    const int mode = data->StageKind;
    const int level = EnemyXmanLevel(mode, data->StageKey);
    GGCommonUtil::LOG("XmanLevel:%d, Grade:%d", level, data->m_PlayInfo.XManGrade);
    const ListEnemyData* row = data->GetEnemyData(GGGameData::GetEnemyXmanBaseIndexByAnimChar(kind) + level);
    const ListSkillData* skill = SkillOf(row);
    if (!skill) {
        GGCommonUtil::LOG("AppearXman: no %s for kind %d level %d", row ? "skill row" : "enemy row", kind,
                          level);
        return nullptr;
    }
    GGUnitXBase* xman = CreateXman(kind);
    if (!xman) {
        return nullptr;
    }
    LoadXmanObjects(kind);
    xman->retain();
    // The data rows go in before SetInfo, because a subclass may read them there:
    // GGUnitXAgrius::SetInfo takes its attack time from the skill.
    xman->SetEnemyData(row);
    xman->SetSkillData(skill);
    xman->SetInfo(static_cast<_kAnimChar>(kind), GenerateID(), static_cast<float>(row->HP), skill->Damage,
                  static_cast<float>(row->Speed));
    if (mode == kStageKind_Event) {
        xman->SetStayTime(kEventStayTime);
    }
    const int spot = GetUnitInitPoint(static_cast<_kAnimChar>(kind));
    xman->SetUnitPos(static_cast<_kUnitPos>(spot));
    xman->setPosition(GetUnitPosPoint(spot));
    // Minimi enters with its move animation; the other kinds play the appear animation first.
    xman->ChangeAnim(kind == kAnimChar_Xman_Minimi ? kAnimState_XmanMove : kAnimState_XmanAppear, false);
    xman->setVisible(true);
    const bool high =
        kind == kAnimChar_Xman_Pina || kind == kAnimChar_Xman_Chichi || kind == kAnimChar_Xman_Bolt;
    battle->addChild(xman, high ? 46 : 45);
    // The unit is held in two places: the slot, by which DisapperXman finds it, and the list of
    // all units.
    entry.unit = xman;
    units_.push_back(xman);
    return xman;
}

// The animation is unloaded while the kind is still known, as the kind is cleared last. Setting
// the load id to 0 makes pictures still on their way count for nothing. The appear wave stays,
// since it belongs to the stage and not to the X-Man.
void GGUnitManager::EmptyXmanSlot(XmanSlot& slot) {
    if (slot.kind != kAnimChar_UnDefined) {
        GGAnimationManager::sharedAnimationManager()->UnLoadXmanAnimation(slot.kind);
    }
    slot.unit.reset();
    slot.states.clear();
    slot.loading = 0;
    slot.loadId = 0;
    slot.kind = kAnimChar_UnDefined;
}

// Returns true only for a copy made by Pina, so the caller can tell a copy from a unit it must
// treat in the usual way. Each Pina in a slot is told of the removal, and the copy is then hidden,
// not detached.
bool GGUnitManager::ReleaseIllusionCopy(GGUnit* unit) {
    auto* copy = dynamic_cast<GGUnitXPina*>(unit);
    if (!copy || !copy->IsCopy()) {
        return false;
    }
    for (XmanSlot& slot : xmanSlots_) {
        if (auto* pina = dynamic_cast<GGUnitXPina*>(slot.unit.get())) {
            pina->NotifyRemoveCopyCat(copy);
        }
    }
    copy->setVisible(false);
    return true;
}

// Acts only on a unit that holds a slot; null, an allied X-Man or a copy falls through without
// effect. With next set, Extreme and Combo start loading a new kind into the same slot.
void GGUnitManager::DisapperXman(GGUnitXBase* unit, bool next) {
    if (!unit) {
        return;
    }
    const auto found = std::find_if(std::begin(xmanSlots_), std::end(xmanSlots_),
                                    [unit](const XmanSlot& slot) { return slot.unit.get() == unit; });
    if (found == std::end(xmanSlots_)) {
        return;
    }
    unit->setVisible(false);
    // The unit is marked before the slot is emptied, because emptying drops the slot's reference;
    // the unit is not touched after that.
    unit->SetRemove(true);
    EmptyXmanSlot(*found);
    const int mode = GGGameData::sharedGameData()->StageKind;
    if (next && (mode == kStageKind_Extreme || mode == kStageKind_Combo)) {
        AddXmanAsync(SelectXman(), static_cast<int>(found - std::begin(xmanSlots_)));
    }
}

// Empties every slot without starting a successor, unlike DisapperXman.
void GGUnitManager::DisapperAllXman() {
    for (XmanSlot& slot : xmanSlots_) {
        if (slot.unit) {
            slot.unit->setVisible(false);
            slot.unit->SetRemove(true);
        }
        EmptyXmanSlot(slot);
    }
}

_kAnimChar GGUnitManager::GetXmanKind(int slot) const {
    return IsSlot(slot) ? xmanSlots_[slot].kind : kAnimChar_UnDefined;
}

GGUnitXBase* GGUnitManager::GetXmanUnit(int slot) const {
    return IsSlot(slot) ? xmanSlots_[slot].unit.get() : nullptr;
}

int GGUnitManager::GetXmanAppearWave(int slot) const {
    return IsSlot(slot) ? xmanSlots_[slot].appearWave : 0;
}

// 0 means that the last picture has arrived, but an empty slot and a bad slot number give 0 too,
// so check GetXmanKind as well.
int GGUnitManager::GetXmanLoadingCount(int slot) const {
    return IsSlot(slot) ? xmanSlots_[slot].loading : 0;
}

// Puts the player's single allied X-Man on the field and returns true only if it was built. A
// second call while one is held returns false. The kind is checked before the row lookup, which
// also keeps the later index into kAlliancePlaces within the table.
bool GGUnitManager::SetAllianceXman(_kAnimChar kind, bool training) {
    if (allianceXman_) {
        return false;
    }
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    const ListEnemyData* row = IsXmanKind(kind) ? AllianceRow(kind, training) : nullptr;
    const ListSkillData* skill = SkillOf(row);
    if (!battle || !skill) {
        // Nothing is built, so the X-Man buttons stay usable.
        GGCommonUtil::LOG("SetAllianceXman: no %s for kind %d",
                          !battle ? "battle layer"
                          : row   ? "skill row"
                                  : "X-Man row",
                          kind);
        return false;
    }
    GGUnitXBase* xman = CreateXman(kind);
    if (!xman) {
        return false;
    }
    LoadXmanObjects(kind);
    const AlliancePlace& place = kAlliancePlaces[kind - kAnimChar_Xman_PumpkinHead];
    eng::Vec2 point(place.x, place.y);
    if (auto* pina = dynamic_cast<GGUnitXPina*>(xman)) {
        // An odd draw puts it below the cannon; it keeps that height as the cannon moves.
        const float height =
            eng::Random::next() % 2 == 1 ? GGUnitXPina::kLowHeight : GGUnitXPina::kHighHeight;
        point = GGGameData::sharedGameData()->m_CannonPos + eng::Vec2(0, height);
        pina->SetFollowCannon(true, height);
    }
    xman->retain();
    xman->SetEnemyData(row);
    xman->SetSkillData(skill);
    // SetInfo is given the row's Stamina here, where an enemy X-Man gets its HP.
    xman->SetInfo(kind, GenerateID(), static_cast<float>(row->Stamina), skill->Damage,
                  static_cast<float>(row->Speed));
    xman->SetUnitPos(static_cast<_kUnitPos>(GetUnitInitPoint(kind)));
    xman->SetAlliance(true);
    // HP is preferred for the life bar and Stamina stands in when HP is 0 or less: HP 0 with
    // Stamina 500 gives a full bar of 500.
    const float life = static_cast<float>(row->HP > 0 ? row->HP : row->Stamina);
    xman->SetLifeWithHPBar(life, life);
    xman->setPosition(point);
    xman->setScale(place.scale);
    xman->ChangeAnim(kAnimState_XmanAppear, false);
    xman->setVisible(true);
    battle->addChild(xman, place.layer);
    if (kind == kAnimChar_Xman_Pina) {
        xman->ChangeAnim(kAnimState_XmanDisappear, false);
    }
    allianceXman_ = xman;
    return true;
}

// Ends the battle's X-Men and train at once: units are detached from the field here, where
// DisapperAllXman only hides and marks them. The sound handle is zeroed first, so DisappearCupid
// does not stop the same sound again.
void GGUnitManager::ClearXmanAndCupid() {
    if (cupidSound_ != 0) {
        GGSoundManager::sharedSoundManager()->StopEff(cupidSound_);
        cupidSound_ = 0;
    }
    if (cupidActive_) {
        DisappearCupid();
    }
    xmanInitial_.clear();
    xmanAppear_.clear();
    for (XmanSlot& slot : xmanSlots_) {
        if (slot.unit) {
            slot.unit->SetRemove(true);
            slot.unit->stopAllActions();
            slot.unit->removeFromParent();
        }
        slot.unit.reset();
        slot.kind = kAnimChar_UnDefined;
        slot.states.clear();
        slot.loading = 0;
        // A load still on its way belongs to the battle that is over.
        slot.loadId = 0;
    }
    cupidCount_ = 0;
}
