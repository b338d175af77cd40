/*
 * Runs an X-Man that throws blades, vanishes and returns among weaker-looking copies of itself.
 * update counts the waits; UpdateWait starts an attack or the vanishing, onFinishAnim hides the
 * unit, and AppearIllusion brings it back and fills m_Copies through MakeCopy. The copies run this
 * same class with m_bCopy set, which keeps them from making copies or vanishing on their own. The
 * real one passes its disappearance and death on to them.
 */
#include "battle/GGUnitXPina.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffBlade = 76;
constexpr int kEffPuff = 77;
constexpr std::uint8_t kCopyOpacity = 200;
constexpr float kPuffTime = 0.2f;
constexpr int kPuffZOrder = 51;
constexpr int kBladeZOrder = 49;
constexpr float kBladeReach = 100;

// The real Pina takes one of these points and the copies the other three, so an enemy needs three
// slots in m_Copies.
const eng::Vec2 kEnemyPoints[4] = {{347, 504}, {532, 418}, {409, 279}, {224, 375}};

eng::Vec2 CannonPos() {
    return GGGameData::sharedGameData()->m_CannonPos;
}

} // namespace

bool GGUnitXPina::init() {
    return GGUnitXBase::init();
}

void GGUnitXPina::destroy() {
    // Gives up only the references held here; a copy that the unit list or its parent node still
    // holds lives on.
    for (auto& copy : m_Copies) {
        copy.reset();
    }
    GGUnitXBase::destroy();
}

void GGUnitXPina::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    m_fWaitTimer = 0;
    // Reads the skill data, so SetSkillData must come first; without it the wait is 0.
    m_fWait = m_pSkillData ? m_pSkillData->DamageDelay : 0;
    m_nAttackCount = 0;
}

void GGUnitXPina::SetFollowCannon(bool on, float height) {
    m_bFollowCannon = on;
    m_fCannonHeight = height;
}

GGUnitXPina* GGUnitXPina::GetCopy(int slot) const {
    // The pointer is borrowed: the slot keeps the reference. A slot out of range gives null, just
    // like an empty one.
    return slot >= 0 && slot < kCopySlots ? m_Copies[slot].get() : nullptr;
}

bool GGUnitXPina::HasCopy() const {
    for (const auto& copy : m_Copies) {
        if (copy) {
            return true;
        }
    }
    return false;
}

void GGUnitXPina::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanDisappear:
        PlayXmanSound(6);
        if (!m_bCopy) {
            for (const auto& copy : m_Copies) {
                if (copy) {
                    copy->SetRemove(true);
                }
            }
        }
        break;
    case kAnimState_XmanDie:
        // One death, one sound: a copy told to die by the real Pina may be dying already.
        if (!IsDead()) {
            PlayXmanSound(7);
        }
        HideHPGauge();
        // With this phase update neither counts waits nor brings the unit back.
        m_nPhase = kPhaseEnded;
        if (!m_bCopy) {
            for (const auto& copy : m_Copies) {
                if (copy) {
                    copy->ChangeAnim(kAnimState_XmanDie, false);
                }
            }
        }
        break;
    default:
        break;
    }
    if (m_bCopy) {
        // Applied again on each animation change, so a copy stays see-through at 200 of 255.
        setOpacity(kCopyOpacity);
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXPina::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAppear:
        ChangeAnim(kAnimState_XmanAttack_a, false);
        break;
    case kAnimState_XmanAttack_a:
        // The blade leaves at the end of the wind-up, and Attack_b only follows through.
        PlayXmanSound(5);
        Attack();
        ChangeAnim(kAnimState_XmanAttack_b, false);
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    case kAnimState_XmanDisappear:
        // An ended unit must not become hidden, because update would make it appear again.
        if (m_nPhase != kPhaseEnded) {
            setVisible(false);
            m_nPhase = kPhaseHidden;
        }
        break;
    default:
        break;
    }
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXPina::onFinishEffAnim(eng::Node* node) {
    // Puffs loop their animation and carry no other clean-up, so they are removed here; other
    // effects go to the base.
    if (node && node->getTag() == kTagPuff) {
        node->stopAllActions();
        node->removeFromParent(true);
        return;
    }
    GGUnitXBase::onFinishEffAnim(node);
}

void GGUnitXPina::SetRemove(bool removed) {
    // Clearing the flag lets a later AppearIllusion make copies again. A copy has no illusion of
    // its own to clear.
    if (!m_bCopy) {
        DisappearIllusion();
    }
    GGUnitXBase::SetRemove(removed);
}

void GGUnitXPina::DisappearIllusion() {
    if (!m_bCopy) {
        m_bIllusionShown = false;
    }
}

void GGUnitXPina::NotifyRemoveCopyCat(GGUnitXPina* copy) {
    // Once the last slot is empty, HasCopy turns false and the real Pina may vanish again.
    for (auto& held : m_Copies) {
        if (copy && held.get() == copy) {
            held.reset();
        }
    }
}

// --- per frame ---

void GGUnitXPina::update(float dt) {
    if (m_nPhase == kPhaseWait) {
        UpdateWait(dt);
    } else if (m_nPhase == kPhaseHidden && !m_bCopy) {
        m_fWaitTimer += dt;
        // An ally returns on the first update after it was hidden, an enemy after
        // kEnemyHiddenTime. The wait timer doubles as the hidden timer.
        if (m_bAlliance || m_fWaitTimer >= kEnemyHiddenTime) {
            AppearIllusion();
            m_fWaitTimer = 0;
        }
    }
    // Enemy copies are in the unit list, so they are left out here.
    if (m_bAlliance && !m_bCopy) {
        UpdateCopies(dt);
    }
    if (m_bFollowCannon) {
        setPosition(CannonPos() + eng::Vec2(0, m_fCannonHeight));
    }
    GGUnitXBase::update(dt);
}

// Attacks on the first two waits, then on every second one; the waits between are when it may vanish.
void GGUnitXPina::UpdateWait(float dt) {
    m_fWaitTimer += dt;
    if (m_fWaitTimer < m_fWait) {
        return;
    }
    // The rest is kept so that waits do not drift: with a wait of 3 and a timer of 3.02, 0.02
    // counts towards the next one.
    m_fWaitTimer -= m_fWait;
    if (m_nAttackCount == 2) {
        m_nAttackCount = 0;
        m_fWaitTimer = 0;
        // Copies never vanish by this path, and the real one stays while it still has a copy.
        if (!m_bCopy && !HasCopy()) {
            ChangeAnim(kAnimState_XmanDisappear, false);
        }
    } else {
        ChangeAnim(kAnimState_XmanAttack_a, false);
    }
    // Runs after both branches, so the count goes 0, 1, 2 and then back to 1, not 0. That is why
    // one attack follows each skipped wait from then on.
    m_nAttackCount += 1;
}

// The ally's copy is in no unit list, so its frame comes from here.
void GGUnitXPina::UpdateCopies(float dt) {
    for (int i = 0; i < kCopySlots; ++i) {
        // Holds a reference of its own, because the slot may be emptied while the copy updates.
        const eng::RefPtr<GGUnitXPina> copy = m_Copies[i];
        if (copy) {
            copy->update(dt);
        }
    }
}

// --- illusion ---

void GGUnitXPina::ShowPuff(const eng::Vec2& at) {
    eng::Node* parent = getParent();
    EffAnim* puff = parent ? EffAnim::create() : nullptr;
    if (!puff) {
        return;
    }
    puff->SetInfo(static_cast<_kAnimEff>(kEffPuff), kTagPuff, 0, 0);
    puff->setTag(kTagPuff);
    puff->setScale(2.0f);
    puff->setPosition(at);
    parent->addChild(puff, kPuffZOrder, kTagPuff);
    // The animation loops, so the delay of kPuffTime below is what ends the puff.
    puff->PlayAnim(true);
    puff->runAction(eng::Sequence::create(eng::Delay::create(kPuffTime),
                                          eng::CallbackAction::create(this, &GGUnitXPina::onFinishEffAnim)));
}

// Returns null without a battle layer. The new copy is held by that layer, and the caller stores
// it in a slot to keep it.
GGUnitXPina* GGUnitXPina::MakeCopy(const eng::Vec2& at, float height, bool alliance) {
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    GGUnitXPina* copy = battle ? GGUnitXPina::create() : nullptr;
    if (!copy) {
        return nullptr;
    }
    copy->SetEnemyData(m_pEnemyData);
    copy->SetSkillData(m_pSkillData);
    copy->SetXmanInfo(&m_XmanInfo);
    // The copy gets a fresh id but the life, attack power and speed this Pina has now. Skill data
    // is set above because SetInfo reads the delay from it.
    copy->SetInfo(GetCharType(), GGUnitManager::sharedUnitManager()->GenerateID(), m_fLife, m_fAttackPower,
                  m_fSpeed);
    copy->SetUnitPos(m_UnitPos);
    copy->m_fRunningTime = 0;
    copy->m_bCopy = true;
    copy->setTag(kTagCopy);
    if (alliance) {
        copy->SetAlliance(true);
        copy->SetFollowCannon(true, height);
    }
    // Starting in idle skips the appear animation, so the copy begins with a full wait.
    copy->ChangeAnim(kAnimState_XmanIdle, false);
    copy->setVisible(true);
    copy->setOpacity(kCopyOpacity);
    copy->setPosition(at);
    battle->addChild(copy, GGUnitManager::GetUnitLayerByUnitPos(m_UnitPos), kTagCopy);
    return copy;
}

void GGUnitXPina::AppearIllusion() {
    // Leaves kPhaseHidden, so update does not call this again on the next frame.
    ChangeAnim(kAnimState_XmanIdle, false);
    setVisible(true);
    if (m_bAlliance) {
        const float heights[2] = {kLowHeight, kHighHeight};
        const eng::Vec2 points[2] = {CannonPos() + eng::Vec2(0, heights[0]),
                                     CannonPos() + eng::Vec2(0, heights[1])};
        ShowPuff(points[0]);
        ShowPuff(points[1]);
        if (!m_bIllusionShown) {
            const int mine = static_cast<int>(eng::Random::next() % 2);
            m_fCannonHeight = heights[mine];
            setPosition(points[mine]);
            // With two places, 1 - mine is the other one: if mine is 0, the real Pina takes the
            // low height and the copy the high one. Each height goes with its point, as following
            // the cannon resets the position every frame.
            m_Copies[0] = MakeCopy(points[1 - mine], heights[1 - mine], true);
        }
    } else {
        for (const eng::Vec2& point : kEnemyPoints) {
            ShowPuff(point);
        }
        if (!m_bIllusionShown) {
            const int mine = static_cast<int>(eng::Random::next() % 4);
            setPosition(kEnemyPoints[mine]);
            int slot = 0;
            for (int i = 0; i < 4; ++i) {
                if (i == mine) {
                    continue;
                }
                // With mine = 2 the copies from points 0, 1 and 3 go to slots 0, 1 and 2. A slot
                // that is still filled keeps its copy, and the count moves on all the same.
                if (!m_Copies[slot]) {
                    if (GGUnitXPina* copy = MakeCopy(kEnemyPoints[i], 0, false)) {
                        m_Copies[slot] = copy;
                        // The unit list keeps a reference of its own.
                        copy->retain();
                        GGUnitManager::sharedUnitManager()->AddUnitList(copy);
                    }
                }
                ++slot;
            }
        }
    }
    // While this is set, a further call shows the puffs but makes no copies and does not move the
    // unit.
    m_bIllusionShown = true;
}

// --- attack ---

void GGUnitXPina::Attack() {
    if (!IsPlaying()) {
        return;
    }
    EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade, m_fAttackPower);
    if (!blade) {
        return;
    }
    blade->setScale(1.2f);
    eng::FiniteTimeAction* flight = nullptr;
    if (m_bAlliance) {
        blade->setPosition(getPosition() - eng::Vec2(kBladeReach, 0));
        blade->SetFaceDirection(true);
        // The ally's blade flies level to the left edge at x 0, without aiming at a unit.
        flight = eng::MoveTo::create(1.0f, eng::Vec2(0, getPositionY()));
    } else {
        blade->setPosition(getPosition() + eng::Vec2(kBladeReach, 0));
        float time = 1.0f;
        if (m_bCopy) {
            // Copies take 0.5 to 0.9 seconds (a draw of 3 gives 0.8), so their blades tend to
            // arrive apart from one another and before the real one, which takes a full second.
            time = 0.5f + static_cast<float>(eng::Random::next() % 5) * 0.1f;
            blade->setOpacity(kCopyOpacity);
        }
        flight = eng::MoveTo::create(time, CannonAim());
    }
    LaunchWeapon(blade, getParent(), kBladeZOrder, flight);
    PlayXmanSound(8);
}

std::string GGUnitXPina::describe() const {
    return "GGUnitXPina";
}
