// The area rules of combat: which units a source touches and what each source does to them.
#include "battle/CombatSource.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGItem.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/ItemHitList.h"
#include "battle/UnitBattleLayer.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

// Matched against getTag() of the source node. CollisionUnit hands every tag from kTagFirstItem up
// to CollisionItem, so a new source that is not an item needs a number below 254.
enum SourceTag : int {
    kTagCannonBall = 155,
    kTagKangSkill = 169,
    kTagYouSkill = 170,
    kTagLeeTrace = 171,
    kTagKangEnd = 173,
    kTagYouDeBuff = 174,
    kTagLeeFourth = 177,
    kTagBlocker = 217,
    kTagBombTrap = 218,
    kTagVines = 239,
    kTagVictor = 241,
    kTagVizen = 242,
    kTagFirstItem = 254,
};

// Seconds a unit takes to slide to its knocked-back position; independent of the recovery delay,
// which says how long it stays down.
constexpr float kKnockbackMove = 0.3f;
// Recovery delay used for tag 173 in place of the skill's own KnockBackDuration.
constexpr float kKangEndRecovery = 2;
// KnockbackEnemy damages an X-Man only while its y is below this height.
constexpr float kLowXmanY = 250;
// Buff and debuff boxes grow by this much on the left side only; the right edge stays where it
// was.
constexpr float kAuraReach = 100;
// Units this far right are at the castle wall, out of the items' way.
constexpr float kItemReachX = 915;

// Turns a centre point into the origin-and-size form of a rectangle: a 40 x 20 box at (100, 50)
// gets origin (80, 40). Positions are used as they are, so source and unit must be placed in the
// same coordinate space for an overlap to mean anything.
eng::Rect Centred(eng::Vec2 at, float w, float h) {
    return eng::Rect(at.x - w * 0.5f, at.y - h * 0.5f, w, h);
}

// A unit's box: half its content size, or all of it where a rule says so.
eng::Rect UnitBox(const GGUnit* unit, float factor) {
    // The factor shrinks both sides around the unit's position: with 0.5 a 100 x 80 unit is hit
    // only within the middle 50 x 40.
    const eng::Size& size = unit->getContentSize();
    return Centred(unit->getPosition(), size.width * factor, size.height * factor);
}

// Enemy G is tested at its full content size, the other kinds at half of it.
float UnitFactor(const GGUnit* unit) {
    return unit->GetCharType() == kAnimChar_Enemy_G ? 1.0f : 0.5f;
}

// A source's box: its content size times its scale.
eng::Rect SourceBox(const eng::Node* source) {
    const eng::Size& size = source->getContentSize();
    return Centred(source->getPosition(), size.width * source->getScaleX(),
                   size.height * source->getScaleY());
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.intersectsRect(b);
}

// Neither dead nor climbing: the rules never touch such a unit.
bool Alive(const GGUnit* unit) {
    return !unit->IsDead() && unit->GetAnimState() != kAnimState_Climb;
}

// Collisions and auras also pass over immortal and hidden units.
bool Touchable(const GGUnit* unit) {
    return Alive(unit) && !unit->IsImmortal() && unit->isVisible();
}

// The flat damage of an effect plus its percent of the unit's maximum hit points.
float FlatPlusPercent(const eng::Node* source, const GGUnit* unit) {
    // An effect of damage 50 and 10 percent against a unit with 300 maximum hit points gives 50 +
    // 300 * 10 / 100 = 80. The percentage is of the maximum, so it does not fall as the unit is
    // worn down. A source that is not an EffAnim gives 0.
    const auto* eff = dynamic_cast<const EffAnim*>(source);
    return eff ? eff->GetDamage() + unit->GetMaxLife() * eff->GetPercentDamage() / 100 : 0;
}

bool IsKind(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

// Walking enemies that confusion and restraint reach: A to E, K and N.
bool IsWalker(int kind) {
    // The range test relies on the kinds A to E being consecutive in the enum; a kind inserted
    // between them would become a walker too.
    return (kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_E) || kind == kAnimChar_Enemy_K ||
           kind == kAnimChar_Enemy_N;
}

bool IsXmanKind(int kind) {
    // Relies on enum order: a kind added after kAnimChar_ActorMax counts as an X-Man in all the
    // rules below.
    return kind > kAnimChar_ActorMax;
}

// Slots are compared by number, so the ground slots must stay numbered up to kUnitPos_GroundMax,
// with the others after it.
bool OnGround(const GGUnit* unit) {
    return unit->GetUnitPos() <= kUnitPos_GroundMax;
}

bool IsFalling(_kAnimState state) {
    return state == kAnimState_Fall || state == kAnimState_FallWeapon;
}

// Picks one of the caller's values by body type: a for A and E, b for B, K and N, c for C, d for
// D, and `other` for the remaining kinds.
float BodyScale(int kind, float a, float b, float c, float d, float other) {
    switch (kind) {
    case kAnimChar_Enemy_A:
    case kAnimChar_Enemy_E:
        return a;
    case kAnimChar_Enemy_B:
    case kAnimChar_Enemy_K:
    case kAnimChar_Enemy_N:
        return b;
    case kAnimChar_Enemy_C:
        return c;
    case kAnimChar_Enemy_D:
        return d;
    default:
        return other;
    }
}

// Knocked back in state 23 (once) or 24 (looping), walking again after `delay` seconds.
void KnockDown(GGUnit* unit, bool pushedBack, float delay) {
    // The delay is stored before the state changes, so it is already in place when the knockback
    // state begins.
    unit->SetRecoveryDelay(delay);
    unit->ChangeAnim(pushedBack ? kAnimState_Knockback_a : kAnimState_Knockback_b, !pushedBack);
}

} // namespace

// Only works out the amount; CollisionUnit applies it. The unit matters just for the tags whose
// damage includes a share of maximum hit points.
float GGUnitManager::DamageBySource(eng::Node* source, GGUnit* unit) const {
    const auto* values = dynamic_cast<const CombatSource*>(source);
    switch (source->getTag()) {
    case kTagCannonBall: {
        const float factor = values ? values->GetCombatValue() : 1.0f;
        const bool multiple = values && values->IsMultipleShot();
        // A multiple shot applies the factor twice: cannon damage 100 with a value of 0.5 gives 50
        // for a single shot and 25 for a multiple one. Without a CombatSource the factor is 1 and
        // the full cannon damage counts.
        return GGGameData::sharedGameData()->GetCannonDamage() * factor * (multiple ? factor : 1.0f);
    }
    case kTagBombTrap:
        return values ? values->GetCombatValue() : 0;
    case kTagYouSkill:
    case kTagLeeFourth:
        return FlatPlusPercent(source, unit);
    default:
        // Blockers only record their tag; other sources apply their own damage to the unit returned.
        return 0;
    }
}

// Builds the source's box once, then runs the same test-and-damage step over the units. With `all`
// the whole list is walked and the last unit hit in list order is returned; otherwise the search
// stops at the first.
GGUnit* GGUnitManager::CollisionUnit(eng::Node* source, bool all) {
    if (!source) {
        return nullptr;
    }
    const int tag = source->getTag();
    eng::Rect box = SourceBox(source);
    if (tag == kTagVizen) {
        // This source strikes away from its own picture: its bounding box keeps its size but moves
        // 300 right and 40 down, so an origin of (100, 200) becomes (400, 160).
        box = source->getBoundingBox();
        box.origin.x += 300;
        box.origin.y -= 40;
    }
    // Testing and damaging are one step, so calling this twice for a unit would damage it twice.
    const auto hits = [&](GGUnit* unit) {
        if (!Touchable(unit)) {
            return false;
        }
        // Tag 241 meets every unit at full content size, which makes its reach wider than that of
        // the other sources.
        const float factor = tag == kTagVictor ? 1.0f : UnitFactor(unit);
        if (!Overlap(box, UnitBox(unit, factor))) {
            return false;
        }
        if (tag >= kTagFirstItem) {
            // An item deals its own damage when it hits; a unit it does not hit is passed over.
            return CollisionItem(dynamic_cast<GGItem*>(source), unit);
        }
        // Called even when the amount is 0, because the unit must still receive the tag of what
        // touched it.
        unit->SetDamage(DamageBySource(source, unit), tag);
        return true;
    };
    if (!all) {
        // The first unit hit in list order: only the units near the box can be it, and the search ends
        // at the hit, so the layout it was found in still holds.
        for (GGUnit* unit : sweep_.Near(units_, box)) {
            if (hits(unit)) {
                return unit;
            }
        }
        return nullptr;
    }
    GGUnit* hit = nullptr;
    for (size_t i = 0; i < units_.size(); ++i) {
        if (hits(units_[i])) {
            hit = units_[i];
        }
    }
    return hit;
}

// Checks everything first and changes nothing until the item is sure to hit. The item's hit list
// is what limits it to one hit per unit, however many frames the two overlap.
bool GGUnitManager::CollisionItem(GGItem* item, GGUnit* unit) {
    if (!item || !unit) {
        return false;
    }
    const _kUseItemType kind = item->GetItemType();
    ItemHitList* hits = item->GetHitList();
    if ((kind != kUseItem_Goat && kind != kUseItem_Pig) || !hits || hits->Contains(unit) ||
        unit->getPositionX() >= kItemReachX) {
        return false;
    }
    // An enemy E falling from the top (states 11 to 13) is out of the items' reach.
    const _kAnimState state = unit->GetAnimState();
    if (unit->GetCharType() == kAnimChar_Enemy_E && state >= kAnimState_Fall && state <= kAnimState_DieFall) {
        return false;
    }
    // The layer flags the unit pushed for the push move only, so no flag is cleared here.
    if (UnitBattleLayer* battle = UnitBattleLayer::Find()) {
        // The push depends on a battle layer being there; the hit-list entry and the damage below
        // happen either way.
        battle->PushedByGoat(unit);
    }
    hits->Add(unit);
    unit->SetDamage(item->GetDamage(), item->getTag());
    return true;
}

// Shares the filters of CollisionUnit but looks at one unit only, and an unknown id ends in null.
GGUnit* GGUnitManager::CollisionUnitByID(eng::Node* source, long id) {
    GGUnit* unit = GetUnitByID(static_cast<int>(id));
    if (!source || !unit || !Touchable(unit)) {
        return nullptr;
    }
    const eng::Size& size = source->getContentSize();
    // The source's scale is left out here, unlike in SourceBox: a source 200 wide at scale 0.5
    // still counts as 200 wide.
    if (!Overlap(Centred(source->getPosition(), size.width, size.height), UnitBox(unit, UnitFactor(unit)))) {
        return nullptr;
    }
    const int tag = source->getTag();
    // Only tag 171 carries damage on this path; any other source passes 0 and leaves just its tag
    // with the unit.
    unit->SetDamage(tag == kTagLeeTrace ? FlatPlusPercent(source, unit) : 0, tag);
    return unit;
}

// Hands the buff to touched units in list order; without `all` only the first of them gets it.
GGUnit* GGUnitManager::CollisionUnitWithBuff(eng::Node* source, const stBuff& buff, bool all) {
    if (!source) {
        return nullptr;
    }
    eng::Rect box = SourceBox(source);
    if (buff.type == kBuffType_OverTime) {
        // Moving the origin left and widening by the same amount keeps the right edge: a box from
        // 300 to 500 becomes 200 to 500.
        box.origin.x -= kAuraReach;
        box.size.width += kAuraReach;
    }
    GGUnit* last = nullptr;
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        if (Touchable(unit) && Overlap(box, UnitBox(unit, UnitFactor(unit)))) {
            unit->AddBuff(buff);
            last = unit;
            if (!all) {
                break;
            }
        }
    }
    return last;
}

GGUnit* GGUnitManager::CollisionUnitWithDeBuff(EffAnim* source, const stDeBuff& debuff, bool all) {
    if (!source) {
        return nullptr;
    }
    eng::Rect box = SourceBox(source);
    // Restraint must really touch the unit, so its box is not stretched; every other debuff type
    // reaches 100 further left.
    if (debuff.type != kBuffType_Restraint) {
        box.origin.x -= kAuraReach;
        box.size.width += kAuraReach;
    }
    const bool youStrike = source->getTag() == kTagYouDeBuff;
    GGUnit* last = nullptr;
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        const int kind = unit->GetCharType();
        const _kAnimState state = unit->GetAnimState();
        // X-Men never take a debuff by this route, whatever the source.
        if (!Touchable(unit) || IsXmanKind(kind)) {
            continue;
        }
        // Tag 174 additionally passes over kinds F, L and M, an enemy E that is still falling, and
        // any unit that is descending. Other debuff sources do reach these.
        if (youStrike && (IsKind(kind, {kAnimChar_Enemy_F, kAnimChar_Enemy_L, kAnimChar_Enemy_M}) ||
                          (kind == kAnimChar_Enemy_E && IsFalling(state)) || state == kAnimState_Descend)) {
            continue;
        }
        if (!Overlap(box, UnitBox(unit, UnitFactor(unit)))) {
            continue;
        }
        if (youStrike) {
            // The damage goes out under tag 0, not 174, and comes before the debuff.
            unit->SetDamage(FlatPlusPercent(source, unit), 0);
        }
        unit->AddDeBuff(debuff);
        last = unit;
        if (!all) {
            break;
        }
    }
    return last;
}

// Filters the units by state and area, then treats them by kind: X-Men take damage only, walkers
// on the ground are damaged and knocked back in a way chosen by tag, F is knocked down on the
// spot, and L only takes damage. Other kinds are left alone.
void GGUnitManager::KnockbackEnemy(eng::Node* source, const ListSkillData* skill) {
    if (!skill) {
        return;
    }
    const int tag = source ? source->getTag() : 0;
    // Without a source, or with tag 173, the area is not tested and `area` stays unused.
    const bool everywhere = !source || tag == kTagKangEnd;
    eng::Rect area;
    if (!everywhere) {
        const eng::Size& size = source->getContentSize();
        // Narrows the box to the middle of the picture: a 400 wide source reaches 120 across for
        // tag 169 and 240 for tag 218. The height is kept and the source's scale is not applied.
        const float widthFactor = tag == kTagKangSkill ? 0.3f : tag == kTagBombTrap ? 0.6f : 1.0f;
        area = Centred(source->getPosition(), size.width * widthFactor, size.height);
    }
    const float duration = skill->KnockBackDuration;
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        // Restrained and pushed units are held by their own effect and never knocked about.
        if (unit->CheckDeBuff(kBuffType_Restraint) || unit->IsPushing() || !Alive(unit)) {
            continue;
        }
        if (!everywhere && !Overlap(area, UnitBox(unit, 1.0f))) {
            continue;
        }
        const int kind = unit->GetCharType();
        const _kAnimState state = unit->GetAnimState();
        // Flat damage plus a share of maximum hit points: 40 and 20 percent against 500 points
        // make 140.
        const float h = skill->Damage + unit->GetMaxLife() * skill->PercentDamage / 100;
        if (IsWalker(kind) || IsXmanKind(kind)) {
            if (IsXmanKind(kind)) {
                // The state range relies on the enum keeping the X-Man idle and attack states
                // together. Tag 173 deals an X-Man a sixth, so 120 becomes 20.
                if (state >= kAnimState_XmanIdle && state <= kAnimState_XmanAttack_b &&
                    unit->getPosition().y < kLowXmanY) {
                    unit->SetDamage(tag == kTagKangEnd ? h / 6 : h, tag);
                }
                continue;
            }
            // Enemy N counts as standing in whatever state it is; the other walkers must be
            // running or attacking, so one already knocked down is neither damaged nor knocked
            // again.
            const bool standing = state == kAnimState_Run || state == kAnimState_RunWeapon ||
                                  state == kAnimState_Attack || kind == kAnimChar_Enemy_N;
            if (!standing || !OnGround(unit)) {
                continue;
            }
            unit->SetDamage(h, tag);
            switch (tag) {
            case kTagKangSkill:
            case kTagBombTrap:
                KnockDown(unit, false, duration);
                break;
            case kTagKangEnd:
                KnockDown(unit, false, kKangEndRecovery);
                break;
            case kTagBlocker: {
                KnockDown(unit, true, duration);
                // The unit is put at the blocker's left edge: at x 500, 80 wide and scaled by 1.5,
                // that is 500 - 60 = 440. The source cannot be null here, since a missing source
                // has tag 0.
                const float edge =
                    source->getPositionX() - source->getContentSize().width * source->getScaleX() * 0.5f;
                unit->runAction(eng::MoveTo::create(kKnockbackMove, eng::Vec2(edge, unit->getPositionY())));
                break;
            }
            default: {
                KnockDown(unit, true, duration);
                // The rate scales the distance per enemy: 100 at a rate of 0.5 moves a unit from x
                // 600 to 550. A unit without enemy data gets rate 0 and stays where it is.
                const float rate = unit->GetEnemyData() ? unit->GetEnemyData()->KnockbackRate : 0;
                const eng::Vec2 to(unit->getPositionX() - skill->KnockBackDistance * rate,
                                   unit->getPositionY());
                unit->runAction(eng::MoveTo::create(kKnockbackMove, to));
                break;
            }
            }
        } else if (kind == kAnimChar_Enemy_F) {
            // F is knocked down only from these states and never moved, whatever the tag; its
            // damage is passed under tag 0.
            if (OnGround(unit) && IsKind(state, {kAnimState_Idle, kAnimState_Run, kAnimState_Attack,
                                                 kAnimState_Attack_a, kAnimState_Attack_b})) {
                unit->SetDamage(h, 0);
                KnockDown(unit, false, duration);
            }
        } else if (kind == kAnimChar_Enemy_L && state != kAnimState_Die) {
            unit->SetDamage(h, 0);
        }
    }
}

// The kind is the sole filter here; neither state nor slot is looked at.
void GGUnitManager::ConfuseEnemy(float seconds) {
    for (size_t i = 0; i < units_.size(); ++i) {
        if (IsWalker(units_[i]->GetCharType())) {
            units_[i]->SetConfuse(true, seconds);
        }
    }
}

void GGUnitManager::RestraintEnemy(const stDeBuff& debuff) {
    // The vines picture belongs to one X-Man kind only; a restraint from another source, or with
    // none, takes effect without it.
    const bool vines = debuff.source && debuff.source->GetCharType() == kAnimChar_Xman_Onhodrim;
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        const _kAnimState state = unit->GetAnimState();
        // Skipping units already restrained keeps a second restraint from being added and a second
        // picture from being laid over the first.
        if (!IsWalker(unit->GetCharType()) || unit->CheckDeBuff(kBuffType_Restraint) ||
            !IsKind(state,
                    {kAnimState_Run, kAnimState_RunWeapon, kAnimState_RunWeapon_a, kAnimState_RunWeapon_b})) {
            continue;
        }
        unit->AddDeBuff(debuff);
        if (!vines || !battle) {
            continue;
        }
        eng::Sprite* creeper =
            eng::Sprite::create(GGCommonUtil::FilePath_Smart("Eff/XmanEff/Fx_creeper_b.png"));
        if (!creeper) {
            continue;
        }
        creeper->setTag(kTagVines);
        creeper->setPosition(unit->getPosition() - eng::Vec2(0, 10));
        // With these values A and E get 0.4, B, K and N 0.6, C 0.5, and D stays at full size.
        creeper->setScale(BodyScale(unit->GetCharType(), 0.4f, 0.6f, 0.5f, 1.0f, 1.0f));
        battle->addChild(creeper, unit->getZOrder());
        // The picture runs the delay, but the call-back goes to the unit, which is told once the
        // debuff's duration has passed.
        creeper->runAction(
            eng::Sequence::create({eng::Delay::create(debuff.duration),
                                   eng::CallbackAction::create(unit, &GGUnit::onFinishEffAnim)}));
    }
}

// Has no source node: a unit is struck when its position, taken as a point, lies in the x range
// and its z-order is one of the listed lanes. Kinds other than the two handled below do nothing.
void GGUnitManager::DamageEnemyByYou(const ListSkillData* skill, _kAnimChar youType) {
    if (!skill) {
        return;
    }
    float from = 0;
    float to = 0;
    if (youType == kAnimChar_You_Type1) {
        from = 640;
        to = 858;
    } else if (youType == kAnimChar_You_Type3) {
        // 34.5 is half the width of the strike's 69 x 116 box.
        from = 555 - 65.0f * (skill->DamageRepeat - 1) - 34.5f;
        to = 589.5f;
    } else {
        return;
    }
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    for (size_t i = 0; i < units_.size(); ++i) {
        GGUnit* unit = units_[i];
        const float x = unit->getPositionX();
        const int z = unit->getZOrder();
        // Units take their z-order from their spawn slot, so it stands in for the lane here.
        // Changing the values of GetUnitLayerByUnitPos means changing these ranges as well.
        const bool lane = (z >= 19 && z <= 22) || (z >= 33 && z <= 35) || z == 45;
        const _kAnimState state = unit->GetAnimState();
        if (x < from || x > to || !lane ||
            IsKind(state, {kAnimState_Die, kAnimState_NSDie, kAnimState_Fall, kAnimState_FallWeapon,
                           kAnimState_DieFall, kAnimState_XmanDie})) {
            continue;
        }
        unit->SetDamage(skill->Damage + unit->GetMaxLife() * skill->PercentDamage / 100, 0);
        // The damage has already been dealt; without a battle layer only the spark is left out.
        if (!battle) {
            continue;
        }
        EffAnim* spark = EffAnim::create();
        // The remainder picks one of six effects, which must therefore follow each other in the
        // enum, starting at kAnimEff_Fx_explosion_character_01.
        const int effect = kAnimEff_Fx_explosion_character_01 + static_cast<int>(eng::Random::next() % 6);
        spark->SetInfo(static_cast<_kAnimEff>(effect), 0, 0, 0);
        spark->setPosition(unit->getPosition());
        battle->addChild(spark, z);
        spark->PlayAnim(false);
    }
}
