#pragma once

#include "battle/GGUnit.h"

// Enemy L, the coffin: it stands in its spot and, while idle, lets out a revenant (enemy K) every
// attack-rate seconds, as many as its attack power. Nothing at all happens to it while it is hidden.
// It gives its spot back to the unit manager when it is destroyed.
class GGUnitEnemyL : public GGUnit {
public:
    static constexpr float kHeightOffset = 30;

    ENG_CREATE_FUNC(GGUnitEnemyL)
    ~GGUnitEnemyL() override;

    bool init() override;
    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Written by the unit manager: the coffin spot it occupies.
    void SetCoffinPos(int slot) { m_nCoffinPos = slot; }
    int GetCoffinPos() const { return m_nCoffinPos; }
    int GetSpawnCount() const { return m_nSpawnCount; }

    std::string describe() const override;

private:
    void SpawnRevenant();

    int m_nCoffinPos = 0;
    float m_fSpawnTime = 0;
    int m_nSpawnCount = 0;
};
