#pragma once

#include "base/RefPtr.h"
#include "battle/EffAnim.h"
#include "battle/GGUnit.h"

class GGObjectBombTrap;

// The skill hero You on the castle. Skill types 1 to 5 (characters 30 to 34): a lane strike over time,
// five bomb traps, a line of fires with the lane strike, a sweeping wave, and a sweeping bubble that binds.
class GGUnitYou : public GGUnit {
public:
    static constexpr int kTrapCount = 5;
    static constexpr int kTagFire = 167;
    static constexpr int kTagWave = 170;
    static constexpr int kTagBubbleWave = 174;
    static constexpr float kSweepSeconds = 5;

    ENG_CREATE_FUNC(GGUnitYou)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // A bomb trap leaving the field.
    void onFinishObjAnim(eng::Node* node) override;

    // Starts the equipped skill; only while the battle plays.
    void Attack();
    // The button back (PlayScene::SkillBtnEnable) and the looping sound stopped.
    void SkillBtnEnable();

    bool IsActive() const { return m_bActive; }
    float GetElapsedTime() const { return m_fElapsed; }
    // None of You's bomb traps is on the field.
    bool IsNoTraps() const { return m_bNoTraps; }
    GGObjectBombTrap* GetTrap(int i) const { return i >= 0 && i < kTrapCount ? m_pTraps[i] : nullptr; }
    EffAnim* GetSweepEffect() const { return m_pSweep.get(); }

    std::string describe() const override { return "GGUnitYou"; }

private:
    int SkillType() const;
    void PlaceTraps();
    void LightFires();
    void StartSweep();
    void EndSweep();
    void UpdateStrike(float dt);
    void UpdateSweep(float dt);

    bool m_bActive = false;
    float m_fElapsed = 0;
    float m_fTick = 0;
    bool m_bNoTraps = true;
    GGObjectBombTrap* m_pTraps[kTrapCount] = {};
    // The wave of type 4 or the bubble of type 5, retained while it runs (and let go with You, whose
    // base destructor cannot reach this class's destroy).
    eng::RefPtr<EffAnim> m_pSweep;
};
