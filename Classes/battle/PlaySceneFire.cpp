// Enemy fire against the castle: the shots enemies throw and breathe, the defence rectangles that stop
// them, the damage they and the obstacles deal to the cannon, and the allied weapons against the units.
#include "battle/PlayScene.h"

#include "actions/ActionBezier.h"
#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/ActionTint.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGObject.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"

#include <algorithm>

namespace {

// Victim id recorded for the cannon in ResolveFireOnCannon when the layer has no cannon unit to
// give its own.
constexpr int kCannonId = 30001;
// Added to the cannon's BulletTier, this gives the tag for which CollisionObstacleObject shrinks
// the box: tier 3 gives tag 21.
constexpr int kCannonTagBase = 18;
// A thrown weapon's effect id is this plus its tag, so tag 156 gives 6156. Dragon breath uses one
// fixed id whatever its tag.
constexpr int kThrownIdBase = 6000;
constexpr int kDragonFireId = 6166;
constexpr int kDragonFireZ = 44;
// A fire with this tag is tested with whole bounding boxes, its own raised by kBeamRaise, instead
// of the reduced boxes used for the other fires.
constexpr int kBeamTag = 242;
constexpr float kBeamRaise = 250;
// Fires and the cannon hit with a box of 0.6 of their size, of which the lower-left quarter counts.
constexpr float kHitScale = 0.6f;
// 100 * 0.6 gives a side of 60, of which QuarterBox keeps the 30 x 30 that ends at the cannon's
// position.
constexpr float kCannonBox = 100 * kHitScale;
constexpr int kFlashTag = 246;
constexpr int kFlashZ = 61;
constexpr int kSparkId = 6186;
constexpr int kSparkTag = 186;
constexpr int kBombPigTag = 183;
constexpr int kBombPigBlastId = 6184;
constexpr int kBombPigBlastTag = 184;
constexpr int kBombPigBlastZ = 41;

// Stay leaves the effect where it was spawned for the row's seconds and makes it multi-hit; the
// other two travel to the target.
enum class Path { Straight, Curve, Stay };

// How each enemy kind's thrown weapon flies.
struct ThrowRow {
    int kind;
    _kAnimEff effect;
    int tag;
    // Offset from the throwing unit's position, while target is an offset from m_CannonPos. A Stay
    // row does not use its target.
    eng::Vec2 start;
    eng::Vec2 target;
    Path path;
    float seconds;
    int sound;
};

// The tags matter beyond identity: IsExplodingWeapon picks by tag the weapons that end in a blast,
// and ResolveFireOnCannon picks the impact sound. Enemy_E shares effect and tag with Enemy_D, so
// only the throwing sound differs.
const ThrowRow kThrows[] = {
    {kAnimChar_Enemy_A, kAnimEff_Ch_enemy_A_weapon_spin, 156, {60, 60}, {50, -10}, Path::Straight, 2, 15},
    {kAnimChar_Enemy_B, kAnimEff_Ch_enemy_B_weapon_spin, 157, {60, 60}, {50, -10}, Path::Straight, 2, 15},
    {kAnimChar_Enemy_C, kAnimEff_Ch_enemy_C_weapon_spin, 158, {60, 60}, {50, -10}, Path::Straight, 2, 16},
    {kAnimChar_Enemy_D, kAnimEff_Ch_enemy_D_weapon_spin, 159, {60, 60}, {50, -10}, Path::Straight, 2, 15},
    {kAnimChar_Enemy_E, kAnimEff_Ch_enemy_D_weapon_spin, 159, {60, 60}, {50, -10}, Path::Straight, 2, 17},
    {kAnimChar_Enemy_F, kAnimEff_Ch_enemy_F_weapon_spin, 161, {40, 110}, {50, -10}, Path::Curve, 1, 18},
    {kAnimChar_Enemy_M, kAnimEff_Fx_explosion_bird_01, 163, {0, 0}, {0, 0}, Path::Stay, 0.8f, 38},
    {kAnimChar_Enemy_N, kAnimEff_Ch_enemy_N_weapon_spin, 162, {60, 60}, {20, -10}, Path::Straight, 1, 15},
};

// How each dragon's breath flies; a type without a target aims at the layer's origin.
struct DragonRow {
    int kind;
    _kAnimEff effect;
    int tag;
    float scale;
    eng::Vec2 start;
    // With 0 the first target is used whatever type is asked for; otherwise types 1 to targetCount
    // pick targets[type - 1].
    int targetCount;
    eng::Vec2 targets[4];
    float seconds;
    // Scale reached by the end of the flight; 0 keeps it.
    float growTo;
};

const DragonRow kDragons[] = {
    {kAnimChar_Enemy_G,
     kAnimEff_Fx_attack_05,
     166,
     1.4f,
     {150, 15},
     4,
     {{90, 75}, {90, -75}, {90, 235}, {90, -235}},
     1.5f,
     0},
    {kAnimChar_Enemy_H,
     kAnimEff_Fx_attack_15,
     178,
     1.4f,
     {150, 15},
     3,
     {{90, 0}, {90, -160}, {90, 160}},
     1.5f,
     0},
    {kAnimChar_Enemy_I, kAnimEff_Fx_attack_16, 179, 1.6f, {100, -15}, 0, {{90, 0}}, 1, 1.5f},
    {kAnimChar_Enemy_J, kAnimEff_Fx_attack_17, 180, 1.4f, {100, -15}, 0, {{90, 0}}, 1, 0},
};

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

bool Playing() {
    return Data()->PlayState == kPlayState_Play;
}

void PlaySound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

// The lower-left quarter of a box of w x h centred on `at`.
eng::Rect QuarterBox(eng::Vec2 at, float w, float h) {
    // The box ends at the centre instead of surrounding it: at (100, 100) with w and h of 60 it
    // starts at (70, 70) and is 30 x 30.
    return eng::Rect(at.x - w / 2, at.y - h / 2, w / 2, h / 2);
}

eng::Rect Centred(eng::Vec2 at, float w, float h) {
    return eng::Rect(at.x - w / 2, at.y - h / 2, w, h);
}

bool Contains(const PlayScene::NodeList& list, const eng::Node* node) {
    return std::any_of(list.begin(), list.end(),
                       [node](const eng::RefPtr<eng::Node>& entry) { return entry.get() == node; });
}

// Objects are recorded as victims apart from units, whose ids they may share.
long ObjectVictimKey(long id) {
    // Ids from 0 up map to -1 and below, so object 5 becomes -6 and cannot meet unit 5. The extra
    // -1 keeps object 0 apart from unit 0.
    return -id - 1;
}

// Tag 163, the Stay effect of Enemy_M, is left out, so it ends without a second blast. A new
// thrown weapon needs its tag here to burst at the end of its flight.
bool IsExplodingWeapon(int tag) {
    return (tag >= 156 && tag <= 159) || tag == 161 || tag == 162;
}

float SparkScale(int kind) {
    // Tested before the general rule, so these four kinds get 3 even where they would also pass
    // the test below.
    if (kind >= kAnimChar_Enemy_G && kind <= kAnimChar_Enemy_J) {
        return 3.0f;
    }
    return kind > kAnimChar_ActorMax ? 2.0f : 1.0f;
}

} // namespace

// Launches the weapon of the unit's kind and puts it in enemyFires, where ResolveEnemyFires tests
// it. It ends in onFinishEnemyFire, either through its flight's last action or through a hit. A
// null unit, a battle not in play or a kind without a row launches nothing.
void PlayScene::EnemyFire(GGUnit* unit) {
    if (!unit || !Playing()) {
        return;
    }
    const int kind = unit->GetCharType();
    const auto row = std::find_if(std::begin(kThrows), std::end(kThrows),
                                  [kind](const ThrowRow& r) { return r.kind == kind; });
    if (row == std::end(kThrows)) {
        GGCommonUtil::LOG("PlayScene: enemy kind %d has no weapon to throw", kind);
        return;
    }
    EffAnim* fire = EffAnim::create();
    if (!fire) {
        return;
    }
    fire->SetInfo(row->effect, kThrownIdBase + row->tag, unit->GetAttackPower(), 0);
    fire->setTag(row->tag);
    const eng::Vec2 from = unit->getPosition() + row->start;
    // The aim is fixed at launch and is not corrected in flight. With the cannon at (100, 200) and
    // an offset of (50, -10), the weapon ends at (150, 190).
    const eng::Vec2 to = Data()->m_CannonPos + row->target;
    fire->setPosition(from);
    addChild(fire, unit->getZOrder());
    // Playing restarts the sprite's actions, so the flight goes on after it.
    fire->PlayAnim(false);
    eng::FiniteTimeAction* flight = nullptr;
    switch (row->path) {
    case Path::Straight:
        flight = eng::MoveTo::create(row->seconds, to);
        break;
    case Path::Curve:
        // The first control point is relative to the start and the second to the end. From (540,
        // 410) to (150, 190) they are (560, 460) and (50, 290), so the weapon rises first and
        // comes down on the target.
        flight = eng::BezierTo::create(
            row->seconds, eng::BezierPath{from + eng::Vec2(20, 50), to + eng::Vec2(-100, 100), to});
        break;
    case Path::Stay:
        // The effect rests on one spot for its whole time and may overlap a target on many passes.
        // Multi-hit records victims, so each is hit once and the first hit does not end the
        // effect.
        fire->SetMultiHit(true);
        flight = eng::Delay::create(row->seconds);
        break;
    }
    fire->runAction(
        eng::Sequence::create(flight, eng::CallbackAction::create(this, &PlayScene::onFinishEnemyFire)));
    // The list holds its own reference, so the fire outlives a removal from the layer until
    // ResolveEnemyFires or onFinishEnemyFire drops it.
    enemyFires.emplace_back(fire);
    PlaySound(row->sound);
}

// Launches a dragon's breath with the damage of the unit's enemy data; type picks the target,
// counted from 1. The breath joins the same list and ends through the same callback as a thrown
// weapon.
void PlayScene::AddEnemyDragonFire(GGUnit* unit, int type) {
    if (!unit || !Playing() || !unit->GetEnemyData()) {
        return;
    }
    PlaySound(14);
    const int kind = unit->GetCharType();
    const auto row = std::find_if(std::begin(kDragons), std::end(kDragons),
                                  [kind](const DragonRow& r) { return r.kind == kind; });
    if (row == std::end(kDragons)) {
        return;
    }
    EffAnim* fire = EffAnim::create();
    if (!fire) {
        return;
    }
    float damage = static_cast<float>(unit->GetEnemyData()->Damage);
    // This kind deals a tenth of its listed damage. The value is already a float, so 25 becomes
    // 2.5 and no fraction is lost.
    if (kind == kAnimChar_Enemy_I) {
        damage /= 10;
    }
    fire->SetInfo(row->effect, kDragonFireId, damage, 0);
    fire->setTag(row->tag);
    fire->setScale(row->scale);
    fire->setPosition(unit->getPosition() + row->start);
    eng::Vec2 to = Data()->m_CannonPos + row->targets[0];
    if (row->targetCount > 0) {
        // For Enemy_G, type 3 aims at the cannon plus (90, 235), while type 5 is past its four
        // targets and falls back to the origin.
        to = type >= 1 && type <= row->targetCount ? Data()->m_CannonPos + row->targets[type - 1]
                                                   : eng::Vec2(0, 0);
    }
    addChild(fire, kDragonFireZ);
    fire->PlayAnim(true);
    eng::FiniteTimeAction* flight = eng::MoveTo::create(row->seconds, to);
    // Both actions last equally long, so the final scale is reached on arrival: Enemy_I goes from
    // 1.6 to 1.5 in one second. FireHitBox reads the current scale, so the hit box changes with
    // it.
    if (row->growTo > 0) {
        flight = eng::Spawn::create(flight, eng::ScaleTo::create(row->seconds, row->growTo));
    }
    fire->runAction(
        eng::Sequence::create(flight, eng::CallbackAction::create(this, &PlayScene::onFinishEnemyFire)));
    enemyFires.emplace_back(fire);
}

// Takes in a fire made elsewhere and does no more than list it. The node has to be a child of this
// layer by the next ResolveEnemyFires, which drops EffAnim entries with another parent or none.
void PlayScene::RegisterEnemyFire(eng::Node* node) {
    if (node && Playing()) {
        enemyFires.emplace_back(node);
    }
}

// The common end of a fire, reached from its flight's last action or from a hit by a single-hit
// fire. It shows the blast where the weapon is, then takes the fire out of the list and off the
// layer.
void PlayScene::onFinishEnemyFire(eng::Node* node) {
    if (!node) {
        return;
    }
    // The list and the layer may hold the last references. This one keeps the node alive until the
    // steps below are done with it.
    eng::RefPtr<eng::Node> keep(node);
    if (IsExplodingWeapon(node->getTag())) {
        if (EffAnim* blast = EffAnim::create()) {
            blast->SetInfo(kAnimEff_Fx_damage_01, 0, 0, 0);
            blast->setPosition(node->getPosition());
            addChild(blast, node->getZOrder());
            blast->PlayAnim(false);
        }
        PlaySound(20);
    }
    if (EffAnim* fire = dynamic_cast<EffAnim*>(node)) {
        // ResolveEnemyFires walks a copy of the list that may still hold this fire; the mark makes
        // it pass over the entry.
        fire->SetRemove(true);
    }
    RemoveFromList(enemyFires, node);
    // Stopping the actions keeps a fire ended by a hit from reaching its flight's callback and
    // finishing a second time.
    node->stopAllActions();
    node->removeFromParent(true);
}

// --- defence rectangles ---

void PlayScene::AddDefenceRect(long id, const DefenceData& data) {
    // The id argument replaces the one in data, so the entry and its key agree. An entry already
    // under that key stays unchanged, because emplace does not overwrite; UpdateDefenceRect is the
    // way to move one.
    DefenceData entry = data;
    entry.id = id;
    defenceRects.emplace(DefenceKey(id, data.kind), entry);
}

void PlayScene::UpdateDefenceRect(int kind, long id, const eng::Rect& rect) {
    const auto found = defenceRects.find(DefenceKey(id, kind));
    if (found != defenceRects.end()) {
        found->second.rect = rect;
    }
}

// Only marks the entry. ResolveEnemyFires erases it before testing the next fire, so a removal
// triggered while the rectangles are being walked leaves the iteration valid.
void PlayScene::RemoveDefenceRect(int kind, long id) {
    const auto found = defenceRects.find(DefenceKey(id, kind));
    if (found != defenceRects.end()) {
        found->second.removed = true;
    }
}

// Also returns entries that are marked removed but not yet erased, so callers must check that
// flag. The pointer holds until the entry is erased.
const DefenceData* PlayScene::GetDefenceRect(int kind, long id) const {
    const auto found = defenceRects.find(DefenceKey(id, kind));
    return found != defenceRects.end() ? &found->second : nullptr;
}

// Asks the manager's id lookup first and then compares the alliance X-Man's id separately. Returns
// null when neither matches.
GGUnit* PlayScene::FindDefendingUnit(long id) const {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    if (GGUnit* unit = units->GetUnitByID(static_cast<int>(id))) {
        return unit;
    }
    GGUnit* ally = units->GetAllianceXman();
    return ally && ally->GetID() == id ? ally : nullptr;
}

// --- resolution ---

eng::Rect PlayScene::FireHitBox(const eng::Node* fire) {
    if (fire->getTag() == kBeamTag) {
        eng::Rect box = fire->getBoundingBox();
        box.origin.y += kBeamRaise;
        return box;
    }
    const eng::Size& size = fire->getContentSize();
    // A 100 x 50 effect at scale 1.4 gives 84 x 42 after the factor 0.6, of which the 42 x 21
    // below and left of its position counts.
    return QuarterBox(fire->getPosition(), size.width * fire->getScaleX() * kHitScale,
                      size.height * fire->getScaleY() * kHitScale);
}

// The box depends on the fire: the beam is tested against the cannon's whole bounding box, the
// rest against a small box at m_CannonPos. The latter also works without a cannon unit.
eng::Rect PlayScene::CannonHitBox(const eng::Node* fire) const {
    if (fire->getTag() == kBeamTag && cannon) {
        return cannon->getBoundingBox();
    }
    return QuarterBox(Data()->m_CannonPos, kCannonBox, kCannonBox);
}

// Tests each live fire against the defence rectangles first and against the cannon only if no
// defender used it up.
void PlayScene::ResolveEnemyFires() {
    if (!Playing()) {
        return;
    }
    // A hit removes the fire from enemyFires during the loop, so the loop walks a copy, whose
    // references also keep the fires alive.
    const NodeList fires = enemyFires;
    for (const eng::RefPtr<eng::Node>& entry : fires) {
        auto* fire = dynamic_cast<EffAnim*>(entry.get());
        if (!fire || fire->IsRemove()) {
            continue;
        }
        if (fire->getParent() != this) {
            // Its one-shot play ended and took it off the layer before its flight did.
            RemoveFromList(enemyFires, fire);
            continue;
        }
        // Repeated for each fire, so a defender lost to one fire no longer stops the next in the
        // same pass. No other loop over the map is running here, so erasing is possible.
        for (auto it = defenceRects.begin(); it != defenceRects.end();) {
            it = it->second.removed ? defenceRects.erase(it) : std::next(it);
        }
        const eng::Rect box = FireHitBox(fire);
        if (!ResolveFireOnDefenders(fire, box)) {
            ResolveFireOnCannon(fire, box);
        }
    }
}

// Returns true only when the fire was used up. A single-hit fire stops at the first defender that
// counts, in map order; a multi-hit fire strikes each overlapping one once, returns false and goes
// on to the cannon.
bool PlayScene::ResolveFireOnDefenders(EffAnim* fire, const eng::Rect& box) {
    const bool multi = fire->IsMultiHit();
    for (auto& held : defenceRects) {
        DefenceData& defender = held.second;
        if (defender.removed || !GGCommonUtil::CollisionRect(defender.rect, box)) {
            continue;
        }
        if (defender.kind == kDefenceKind_Unit) {
            GGUnit* owner = FindDefendingUnit(defender.id);
            // A rectangle whose unit is not found is passed over but kept, unlike an object's,
            // which is marked removed below.
            if (!owner) {
                continue;
            }
            if (multi) {
                if (fire->IsVictim(owner->GetID())) {
                    continue;
                }
                fire->AddVictim(owner->GetID(), owner);
            }
            owner->SetDamage(fire->GetDamage(), 0);
        } else if (defender.kind == kDefenceKind_Object) {
            auto* object = dynamic_cast<GGObject*>(defender.owner);
            if (!object || !Contains(objects, object) || object->GetID() != defender.id) {
                // Marked and not erased, since erasing the current entry would break the loop over
                // the map.
                defender.removed = true;
                continue;
            }
            // An object already struck neither reacts again nor stops the fire, which can still
            // reach other defenders or the cannon.
            if (object->GetAnimState() == kAnimState_ObjAttack) {
                continue;
            }
            if (multi) {
                const long key = ObjectVictimKey(object->GetID());
                if (fire->IsVictim(key)) {
                    continue;
                }
                fire->AddVictim(key, nullptr);
            }
            // Objects lose no life here: a hit just switches them to their attack state, whatever
            // the fire's damage.
            object->ChangeAnim(kAnimState_ObjAttack, false);
        } else {
            continue;
        }
        if (!multi) {
            fire->SetRemove(true);
            onFinishEnemyFire(fire);
            return true;
        }
    }
    return false;
}

// An immortal cannon, a fire that deals no damage by IsDamage or a miss leaves the fire flying on.
// Otherwise the cannon is hurt, the screen shakes and a single-hit fire ends.
void PlayScene::ResolveFireOnCannon(EffAnim* fire, const eng::Rect& box) {
    if (fire->IsRemove() || (cannon && cannon->IsImmortal()) || !fire->IsDamage() ||
        !GGCommonUtil::CollisionRect(CannonHitBox(fire), box)) {
        return;
    }
    const bool multi = fire->IsMultiHit();
    const long cannonId = cannon ? cannon->GetID() : kCannonId;
    if (multi) {
        if (fire->IsVictim(cannonId)) {
            return;
        }
        fire->AddVictim(cannonId, cannon);
    }
    const float damage = fire->GetDamage();
    // A hit of zero damage skips the flash but still shakes the stage, tints the cannon and uses
    // up a single-hit fire.
    if (damage > 0) {
        ShowCannonFlash();
    }
    HurtCannon(damage, true);
    switch (fire->getTag()) {
    case 156:
    case 157:
        PlaySound(97);
        break;
    case 158:
    case 161:
        PlaySound(98);
        break;
    default:
        break;
    }
    GGStageManager::sharedStageManager()->EarthQuake(0.3f, 3, 3);
    if (cannon) {
        // Goes to red and back to plain white in 0.3 seconds altogether, so the cannon's colour is
        // white afterwards whatever it was before.
        cannon->runAction(eng::Sequence::create(eng::TintTo::create(0.15f, 255, 128, 128),
                                                eng::TintTo::create(0.15f, 255, 255, 255)));
    }
    if (!multi) {
        fire->SetRemove(true);
        onFinishEnemyFire(fire);
    }
}

// The one place in this group where cannon HP is taken off and defeat is decided; callers check
// immortality first. The cannon stands at 1 HP or more, so a remainder of 0.5 counts as defeat.
// explode only chooses whether the blast is shown.
void PlayScene::HurtCannon(float damage, bool explode) {
    GGGameData* data = Data();
    data->SetCannonHP(data->GetCannonHP() - damage);
    // Judged on the HP kept, so a cannon that cannot lose HP is not beaten either.
    if (data->GetCannonHP() >= 1) {
        return;
    }
    SetGameEnd(false);
    if (!explode) {
        return;
    }
    if (EffAnim* blast = EffAnim::create()) {
        blast->SetInfo(kAnimEff_Fx_explosion_cannon_01, 0, 0, 0);
        blast->setPosition(data->m_CannonPos);
        addChild(blast, cannon ? cannon->getZOrder() : kDragonFireZ);
        blast->PlayAnim(false);
    }
}

void PlayScene::ShowCannonFlash() {
    eng::Sprite* flash = eng::Sprite::create(GGCommonUtil::FilePath_Smart("Eff/Fx_damage_02.png"));
    if (!flash) {
        return;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    flash->setPosition(eng::Vec2(win.width / 2, win.height / 2));
    // Guards the division. One factor serves both directions, so a flash 480 wide on a window 960
    // wide is doubled in height too.
    if (flash->getContentSize().width > 0) {
        flash->setScale(win.width / flash->getContentSize().width);
    }
    flash->setTag(kFlashTag);
    flash->runAction(eng::Sequence::create(
        eng::FadeOut::create(0.5f), eng::CallbackAction::create(this, &PlayScene::EffectFinishCallback)));
    addChild(flash, kFlashZ);
}

// Takes HP without flash, shake or final blast, unlike a hit by a fire.
void PlayScene::SetDamageToCannon(float damage) {
    if (cannon && cannon->IsImmortal()) {
        return;
    }
    HurtCannon(damage, false);
}

// Returns the first obstacle, in list order, that overlaps the sprite, or null, and changes
// nothing. It compares full centred boxes, not the quarter boxes used for fires.
GGObject* PlayScene::CollisionObstacleObject(eng::Node* sprite) {
    if (!sprite) {
        return nullptr;
    }
    const float factor =
        sprite->getTag() == Data()->m_CannonInfo.BulletTier + kCannonTagBase ? kHitScale : 1.0f;
    const eng::Size& size = sprite->getContentSize();
    const eng::Rect box = Centred(sprite->getPosition(), size.width * factor, size.height * factor);
    for (const eng::RefPtr<eng::Node>& entry : objects) {
        auto* object = dynamic_cast<GGObject*>(entry.get());
        if (!object || object->IsRemove()) {
            continue;
        }
        const int tag = object->getTag();
        // Only idle obstacles count, so one that ResolveObstaclesOnCannon has already set off is
        // not returned again while it attacks.
        if (tag < GGObject::kTagBalloon || tag > GGObject::kTagNoteLast ||
            object->GetAnimState() != kAnimState_ObjIdle) {
            continue;
        }
        const DefenceData* defence = GetDefenceRect(kDefenceKind_Object, object->GetID());
        // An object with a live defence rectangle is left to the fires and does not act as an
        // obstacle.
        if (defence && !defence->removed) {
            continue;
        }
        const eng::Size& own = object->getContentSize();
        if (GGCommonUtil::CollisionRect(Centred(object->getPosition(), own.width, own.height), box)) {
            return object;
        }
    }
    return nullptr;
}

// Handles at most one obstacle per call; a second overlapping one waits for the next. An immortal
// cannon keeps its HP, but the obstacle is still set off.
void PlayScene::ResolveObstaclesOnCannon() {
    if (!Playing() || !cannon) {
        return;
    }
    GGObject* obstacle = CollisionObstacleObject(cannon);
    if (!obstacle) {
        return;
    }
    if (!cannon->IsImmortal()) {
        if (obstacle->GetDamage() > 0) {
            ShowCannonFlash();
        }
        HurtCannon(obstacle->GetDamage(), true);
    }
    obstacle->ChangeAnim(kAnimState_ObjAttack, false);
}

// Gives each allied weapon at most one unit per call. Single-hit weapons end on that hit;
// multi-hit ones stay and remember their victims.
void PlayScene::ResolveAllianceWeapons() {
    if (!Playing()) {
        return;
    }
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    const NodeList weapons = allianceWeapons;
    for (const eng::RefPtr<eng::Node>& entry : weapons) {
        auto* weapon = dynamic_cast<EffAnim*>(entry.get());
        // The loop walks a copy, so a weapon dropped from the live list earlier in this pass has
        // to be recognised and skipped.
        if (!weapon || weapon->IsRemove() || !Contains(allianceWeapons, weapon)) {
            continue;
        }
        const bool multi = weapon->IsMultiHit();
        GGUnit* unit = units->CollisionUnit(weapon, multi);
        if (!unit) {
            continue;
        }
        // Flat damage plus a share of the unit's maximum life: 20 flat and 5 percent against a
        // maximum of 200 give 20 + 10 = 30.
        const float damage = weapon->GetDamage() + unit->GetMaxLife() * weapon->GetPercentDamage() / 100;
        const int spark = static_cast<int>(eng::Random::next() % 4);
        float sparkScale = 1.0f;
        if (multi) {
            if (weapon->IsVictim(unit->GetID())) {
                continue;
            }
            weapon->AddVictim(unit->GetID(), unit);
            unit->SetDamage(damage, 0);
            sparkScale = SparkScale(unit->GetCharType());
        } else {
            unit->SetDamage(damage, 0);
            weapon->SetRemove(true);
        }
        if (EffAnim* hit = EffAnim::create()) {
            // Relies on four consecutive effects starting at kAnimEff_Fx_damage_03; spark runs
            // from 0 to 3 and shifts the tag alike, from 186 to 189.
            hit->SetInfo(static_cast<_kAnimEff>(kAnimEff_Fx_damage_03 + spark), kSparkId, 0, 0);
            hit->setTag(kSparkTag + spark);
            hit->setScale(sparkScale);
            hit->setPosition(unit->getPosition() + eng::Vec2(20, 20));
            addChild(hit, unit->getZOrder() + 1);
            hit->PlayAnim(false);
        }
        if (multi) {
            continue;
        }
        // This weapon bursts at its own position, not the unit's, and only on the single-hit path,
        // since multi-hit weapons have left the loop body above.
        if (weapon->getTag() == kBombPigTag) {
            if (EffAnim* blast = EffAnim::create()) {
                blast->SetInfo(kAnimEff_Fx_attack_bombpig_b, kBombPigBlastId, 0, 0);
                blast->setTag(kBombPigBlastTag);
                blast->setPosition(weapon->getPosition());
                addChild(blast, kBombPigBlastZ);
                blast->PlayAnim(false);
            }
            PlaySound(85);
        }
        // Changes allianceWeapons, which is why the loop runs on a copy; entry keeps the weapon
        // alive meanwhile.
        RemoveAllienceWeapon(weapon);
    }
}
