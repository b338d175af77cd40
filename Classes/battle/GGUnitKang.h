#pragma once

#include "battle/GGUnit.h"

class EffAnim;
class GGObjectBarrier;

// The skill hero Kang on the castle. Skill types 1 to 5 (characters 24 to 28): falling rocks, a quake
// that knocks back every enemy, a charge along the field, the barrier, and strikes moving left.
// Its button comes back through PlayScene::SkillBtnEnable when the skill ends.
class GGUnitKang : public GGUnit {
public:
    static constexpr int kTagRock = 172;
    static constexpr int kTagRockBurst = 173;
    static constexpr int kTagStrike = 169;
    static constexpr int kTagQuakeFx = 168;
    static constexpr int kRocksPerVolley = 6;

    ENG_CREATE_FUNC(GGUnitKang)

    // The unit's init with the hit-point bar hidden.
    bool init() override;
    // Strikes and the charge's knockback on their timers, then the unit's update.
    void update(float dt) override;
    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // A rock landing or its explosion ending.
    void onFinishEffAnim(eng::Node* node) override;
    // The barrier leaving the field.
    void onFinishObjAnim(eng::Node* node) override;

    // Starts the equipped skill; only while the battle plays. Type 4 does nothing while its barrier
    // stands.
    void Attack();
    // One volley of six falling rocks.
    void AttackType5();
    // No barrier of Kang stands.
    bool IsObjectRemoved() const { return m_pBarrier == nullptr; }

    int GetStrikesLeft() const { return m_nStrikesLeft; }
    GGObjectBarrier* GetBarrier() const { return m_pBarrier; }
    // Rock explosions ended in the running cast, and how many end it (6 x ("DamageRepeat" + 1)).
    int GetExplosionCount() const { return m_nExplosions; }
    int GetExplosionsPerCast() const;

    std::string describe() const override { return "GGUnitKang"; }

private:
    int SkillType() const;
    void GiveButtonBack();
    void OnAttackAEnd();
    void Strike();
    void RockLanded(EffAnim* rock);

    int m_nStrikesLeft = 0;
    float m_fSkillTimer = 0;
    GGObjectBarrier* m_pBarrier = nullptr;
    EffAnim* m_pExplosions[kRocksPerVolley] = {};
    int m_nExplosions = 0;
    // A rock cast whose explosions have not all ended yet.
    bool m_bRocksFalling = false;
};
