#pragma once

#include "battle/GGUnit.h"

// The skill hero Lee on the castle. Skill types 1 to 5 (characters 36 to 40): healing the cannon,
// triple shot, homing missiles, overclock with red balls, and a volley of arrows.
class GGUnitLee : public GGUnit {
public:
    static constexpr int kTagLauncherA = 198;
    static constexpr int kTagLauncherB = 199;
    static constexpr int kTagMissile = 171;
    static constexpr int kTagArrow = 177;
    static constexpr int kMissiles = 5;

    ENG_CREATE_FUNC(GGUnitLee)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // The launcher's ends and the arrows' landings.
    void onFinishEffAnim(eng::Node* node) override;

    // Starts the equipped skill; only while the battle plays.
    void Attack();
    // One homing missile aimed by the shots left.
    void AttackType3();
    // One volley of "DamageRepeat" arrows; only while the battle plays.
    void AttackType4();
    // The button back (PlayScene::SkillBtnEnable) and the looping sound stopped.
    void SkillBtnEnable();

    bool IsActive() const { return m_bActive; }
    int GetShotsLeft() const { return m_nShotsLeft; }

    std::string describe() const override { return "GGUnitLee"; }

private:
    int SkillType() const;
    void EndSkill();
    void LaunchSecondStage();
    void ArrowLanded(eng::Node* arrow);

    bool m_bActive = false;
    float m_fTimeLeft = 0;
    float m_fTick = 0;
    int m_nShotsLeft = 0;
};
