/*
 * Fires the cannon on a timer and carries its boosts. update gathers frame time and asks the
 * battle layer for a ball when the fire delay is reached; the boost flags halve the delay, add two
 * more shots or are passed along with the shot. Boost and shield effects are separate sprites on
 * the battle layer. Without that layer, shots and effects are dropped while the flags still
 * change.
 */
#include "battle/GGUnitKim.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

namespace {

constexpr int kBuffEffectZ = 51;
constexpr float kBuffEffectScale = 2.0f;
constexpr int kMultipleTag = 190;
constexpr int kTuningTag = 191;
constexpr int kShieldTag = 204;
constexpr int kDeathSound = 96;
// Where a ball leaves the barrel, from the cannon's position.
const eng::Vec2 kMuzzle(-30, 5);

PlayScene* Battle() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

} // namespace

std::string GGUnitKim::describe() const {
    return "GGUnitKim";
}

bool GGUnitKim::init() {
    if (!GGUnit::init()) {
        return false;
    }
    m_bMultiple = false;
    m_bOverClock = false;
    m_bTuning = false;
    m_fBallValue = 1.0f;
    // Starting with a full delay lets the first update fire at once.
    m_fFireTimer = GGGameData::sharedGameData()->m_CannonInfo.FireDelay;
    return true;
}

float GGUnitKim::GetFireDelay() const {
    const float delay = GGGameData::sharedGameData()->m_CannonInfo.FireDelay;
    return m_bOverClock ? delay / 2 : delay;
}

void GGUnitKim::update(float dt) {
    // A destroyed cannon fires no more.
    if (!IsDead()) {
        m_fFireTimer += dt;
        const float delay = GetFireDelay();
        if (m_fFireTimer >= delay) {
            // Keeps the rest instead of clearing: with a delay of 0.5 and a timer of 0.52, 0.02
            // counts toward the next shot. One update takes off at most one delay, so a longer gap
            // is worked off over the next updates.
            m_fFireTimer -= delay;
            Fire(0);
            if (m_bMultiple) {
                Fire(1);
                Fire(2);
            }
        }
    }
    GGUnit::update(dt);
}

void GGUnitKim::Fire(int n) {
    if (PlayScene* battle = Battle()) {
        battle->Fire(getPosition() + kMuzzle, m_bTuning, m_fBallValue, n);
    }
}

void GGUnitKim::SetOverClock(bool on) {
    m_bOverClock = on;
}

void GGUnitKim::SetMultiple(bool on, float duration) {
    m_bMultiple = on;
    if (on) {
        ShowTimedEffect(kAnimEff_Fx_buff_01, kMultipleTag, duration);
    }
}

void GGUnitKim::SetTuning(bool on, float duration) {
    m_bTuning = on;
    if (on) {
        ShowTimedEffect(kAnimEff_Fx_buff_02, kTuningTag, duration);
    }
}

void GGUnitKim::ShowTimedEffect(int effect, int tag, float duration) {
    PlayScene* battle = Battle();
    EffAnim* eff = battle ? EffAnim::create() : nullptr;
    if (!eff) {
        return;
    }
    eff->SetInfo(static_cast<_kAnimEff>(effect), 0, 0, 0);
    eff->setTag(tag);
    eff->setScale(kBuffEffectScale);
    // Read once, and the parent is the battle, so the effect does not follow a cannon that moves
    // later.
    eff->setPosition(getPosition());
    battle->addChild(eff, kBuffEffectZ);
    // Playing restarts the sprite's actions, so the timer goes on after it.
    eff->PlayAnim(true);
    eff->runAction(eng::Sequence::create(eng::Delay::create(duration),
                                         eng::CallbackAction::create(battle, &PlayScene::onFinishAnimEff)));
}

void GGUnitKim::AddBuff(stBuff entry) {
    // Immortality comes on by the source's character but goes off in RemoveBuff by the buff's
    // type. A buff without a source skips the shield and still reaches the base.
    if (entry.source && entry.source->GetCharType() == kAnimChar_Lee_Type1) {
        ShowTimedEffect(kAnimEff_Fx_shieldtype1, kShieldTag, entry.duration);
        SetImmortal(true);
    }
    GGUnit::AddBuff(entry);
}

void GGUnitKim::RemoveBuff(stBuff entry) {
    if (entry.type == kBuffType_OverTime) {
        SetImmortal(false);
    }
    GGUnit::RemoveBuff(entry);
}

void GGUnitKim::ChangeAnim(_kAnimState state, bool loop) {
    if (state == kAnimState_Die) {
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kDeathSound, false);
    }
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitKim::setPosition(const eng::Vec2& position) {
    // Stored before the base call, so the logical position already holds the new value while the
    // base runs.
    m_LogicalPos = position;
    GGUnit::setPosition(position);
}
