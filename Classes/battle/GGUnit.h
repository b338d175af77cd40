#pragma once

#include "app/GGAnimationData.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "battle/BuffType.h"
#include "battle/UnitPos.h"
#include "battle/stBuff.h"
#include "battle/stDeBuff.h"
#include "data/XmanInfo.h"
#include "resources/Sprite.h"

#include <map>
#include <memory>

class GGGauge;
struct ListEnemyData;
struct ListSkillData;

// The X-Man record a unit carries for the hunt report.
using stXmanInfo = XmanInfo;

// The sprite every animated actor of the battle derives from: identity, hit points and their bar,
// attack power and speed, the animation state machine with its sounds, death with score and kill
// counting, timed buffs and debuffs, confusion, the restraint bubble, knockback recovery, and the walk
// to the castle wall with the climb. The unit manager creates, lists and updates units; the combat
// rules call the damage, debuff and confusion operations.
class GGUnit : public eng::Sprite {
public:
    // Tag of the confusion mark on the unit.
    static constexpr int kTagConfuse = 193;
    // Tags of the restraint bubble and of its burst on the battle layer.
    static constexpr int kTagBubble = 175;
    static constexpr int kTagBubbleBurst = 176;
    // Damage tag of a blocker: the unit stands still for that frame.
    static constexpr int kTagBlocker = 217;
    // Action tag of the push move a goat or pig gives.
    static constexpr int kTagPushMove = 7501;
    // x of the castle wall, and where a climber is placed.
    static constexpr float kWallX = 820;
    static constexpr float kClimbX = 915;
    static constexpr float kSmokeInterval = 1.3f;

    ENG_CREATE_FUNC(GGUnit)
    ~GGUnit() override;

    // Defaults, both bars and the animation record; false only when the sprite cannot initialise.
    bool init() override;
    void update(float dt) override;
    // Moves the unit, then centres both bars above it.
    void setPosition(const eng::Vec2& position) override;
    using eng::Sprite::setPosition;
    void setContentSize(const eng::Size& size) override;
    // Changes whenever any unit moves, changes size or is destroyed, for the collision rules' broad phase.
    static unsigned LayoutVersion() { return s_layoutVersion; }

    virtual void destroy();
    virtual void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed);
    virtual void ChangeAnim(_kAnimState state, bool loop);
    virtual void SetRemove(bool removed);
    virtual void SetUnitPos(_kUnitPos slot);
    virtual void AddBuff(stBuff entry);
    virtual void RemoveBuff(stBuff entry);
    virtual void UpdateBuff(float dt);
    virtual void AddDeBuff(stDeBuff entry);
    virtual void RemoveDeBuff(stDeBuff entry);
    virtual void UpdateDeBuff(float dt);
    // End of a one-shot animation of the unit.
    virtual void onFinishAnim(eng::Node* node);
    // End of an effect the unit started (allied weapon, bubble, death sparkle, confusion mark).
    virtual void onFinishEffAnim(eng::Node* node);
    // End of a field-object animation the unit started.
    virtual void onFinishObjAnim(eng::Node* node);

    void SetEnemyData(const ListEnemyData* data) { m_pEnemyData = data; }
    const ListEnemyData* GetEnemyData() const { return m_pEnemyData; }
    void SetSkillData(const ListSkillData* data) { m_pSkillData = data; }
    const ListSkillData* GetSkillData() const { return m_pSkillData; }
    // Copies the whole record; null is ignored.
    void SetXmanInfo(const stXmanInfo* info);
    const stXmanInfo& GetXmanInfo() const { return m_XmanInfo; }

    void SetImmortal(bool on) { m_bImmortal = on; }
    bool IsImmortal() const { return m_bImmortal; }
    void SetPushing(bool on) { m_bPushing = on; }
    // Only while the push move runs: a state change that stops the unit's actions ends the push too.
    bool IsPushing() const;
    void SetFixed(bool on) { m_bFixed = on; }
    bool IsFixed() const { return m_bFixed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    float GetSpeed() const { return m_fSpeed; }
    void AddDamageEffect(long bits) { m_DamageEffect |= bits; }
    void RemoveDamageEffect(long bits) { m_DamageEffect &= ~bits; }
    long GetDamageEffect() const { return m_DamageEffect; }

    bool IsRemove() const { return m_bRemove; }
    bool IsConfuse() const { return m_bConfuse; }
    float GetConfuseTime() const { return m_fConfuseTime; }

    // On: the immortal bar counts `seconds` down; off: hidden.
    void ShowImmortalGauge(bool on, float seconds);
    // The bar keeps its size whatever the unit's scale.
    void SetShowHPBar(bool show);
    // Below 1 the unit dies.
    void SetLife(float life);
    void SetLifeWithHPBar(float life, float max);
    float GetLife() const { return m_fLife; }
    float GetMaxLife() const;
    void SetDamage(float amount, int tag);
    void SetConfuse(bool on, float seconds);
    // Stops and removes the node.
    void ClearConfuseAnim(eng::Node* node);
    // Called once by the unit manager after an enemy is placed.
    void DefineThrowPos();
    bool CheckBuff(long bits) const { return (m_BuffBits & bits) != 0; }
    bool CheckDeBuff(long bits) const { return (m_DeBuffBits & bits) != 0; }
    long GetBuffBits() const { return m_BuffBits; }
    long GetDeBuffBits() const { return m_DeBuffBits; }
    const std::map<int, stBuff>& GetBuffs() const { return m_Buffs; }
    const std::map<int, stDeBuff>& GetDeBuffs() const { return m_DeBuffs; }
    // Fills the animation record for the unit's kind and the state; true.
    bool CopyAnimInfo(_kAnimState state);
    // Stops every action and shows frame `frame` (from 1); false when there are no frames.
    bool StopAnim(int frame);

    _kAnimChar GetCharType() const { return m_pAnimData ? m_pAnimData->Character : kAnimChar_UnDefined; }
    _kAnimState GetAnimState() const { return m_pAnimData ? m_pAnimData->State : kAnimState_None; }
    const GGAnimationData* GetAnimData() const { return m_pAnimData.get(); }
    int GetID() const { return m_nID; }
    float GetAttackPower() const { return m_fAttackPower; }
    float GetRunningTime() const { return m_fRunningTime; }
    _kUnitPos GetUnitPos() const { return m_UnitPos; }
    float GetHeightOffset() const { return m_fHeightOffset; }
    void SetHeightOffset(float offset) { m_fHeightOffset = offset; }
    int GetLastDamageTag() const { return m_nLastDamageTag; }
    void SetReviveCount(int count) { m_nReviveCount = count; }
    int GetReviveCount() const { return m_nReviveCount; }
    void SetAttackRate(float rate) { m_fAttackRate = rate; }
    float GetAttackRate() const { return m_fAttackRate; }
    float GetThrowPos() const { return m_fThrowPos; }
    void SetThrowPos(float x) { m_fThrowPos = x; }
    float GetThrowHeight() const { return m_fThrowHeight; }
    bool IsRecoveryPending() const { return m_bRecovery; }
    // Seconds from the start of the recovery state to the walk (3 after SetInfo).
    void SetRecoveryDelay(float seconds) { m_fRecoveryDelay = seconds; }
    const eng::Vec2& GetSavePos() const { return m_SavePos; }
    GGGauge* GetHPBar() const { return m_pHPBar; }
    GGGauge* GetImmortalBar() const { return m_pImmortalBar; }
    float GetImmortalTime() const { return m_fImmortalTime; }
    // Sounds a subclass starts: the looping one stops on a state change, both when destroyed.
    void SetLoopSoundID(unsigned id) { m_nLoopSound = id; }
    void SetSecondSoundID(unsigned id) { m_nSecondSound = id; }
    unsigned GetLoopSoundID() const { return m_nLoopSound; }

    static bool IsDeathState(_kAnimState state);
    static bool IsRunState(_kAnimState state);
    static bool IsKnockbackState(_kAnimState state);
    bool IsDead() const { return IsDeathState(GetAnimState()); }
    bool IsXman() const;

    std::string describe() const override { return "GGUnit"; }

protected:
    bool m_bRemove = false;
    bool m_bImmortal = false;
    bool m_bPushing = false;
    bool m_bConfuse = false;
    bool m_bFixed = false;
    long m_DamageEffect = 0;
    int m_nReviveCount = 0;
    int m_nLastDamageTag = 0;
    int m_nID = -1;
    float m_fRunningTime = 0;
    float m_fLife = 100;
    float m_fMaxLife = 100;
    float m_fImmortalTime = -1;
    float m_fAttackPower = 0;
    float m_fSpeed = 0;
    float m_fHeightOffset = 0;
    _kUnitPos m_UnitPos = kUnitPos_None;
    // The upper lane's descent lane, which enemy A picks with its slot; sizes the throw line's range.
    _kUnitPos m_DescentLane = kUnitPos_None;
    float m_fThrowPos = 960;
    float m_fThrowHeight = 0;
    float m_fConfuseTime = 0;
    std::unique_ptr<GGAnimationData> m_pAnimData;
    float m_fSmokeTime = kSmokeInterval;
    bool m_bRecovery = false;
    float m_fRecoveryDelay = 0;
    float m_fRecoveryTime = 0;
    float m_fAttackRate = 0;
    GGGauge* m_pHPBar = nullptr;
    GGGauge* m_pImmortalBar = nullptr;
    long m_BuffBits = 0;
    long m_DeBuffBits = 0;
    std::map<int, stBuff> m_Buffs;
    std::map<int, stDeBuff> m_DeBuffs;
    eng::Vec2 m_SavePos;
    const ListEnemyData* m_pEnemyData = nullptr;
    const ListSkillData* m_pSkillData = nullptr;
    unsigned m_nLoopSound = 0;
    unsigned m_nSecondSound = 0;
    stXmanInfo m_XmanInfo;
    // Kept for the subclasses' own cycles (flight phase, attack timer and the like); the base never
    // reads them.
    int m_nPhase = 0;
    float m_fTimer1 = 0;
    float m_fTimer2 = 0;
    float m_fTimer3 = 0;

private:
    static unsigned s_layoutVersion;

    void Walk(float dt);
    void ClimbWall();
    void Recover(float dt);
    void StopLoopSound();
    void PlayDeathEffects(_kAnimState state);
    void ReviveAsEnemyK();
    float BubbleScale() const;
    // Applies the due ticks of one map; `heal` for buffs.
    template <class Entry> void TickEntries(std::map<int, Entry>& entries, float dt, bool heal);
};
