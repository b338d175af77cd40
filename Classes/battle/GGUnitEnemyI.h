#pragma once

#include "battle/GGUnitEnemyDragon.h"

// Dragon I: its attack is a burst of thirteen fires, 0.05 s apart.
class GGUnitEnemyI : public GGUnitEnemyDragon {
public:
    ENG_CREATE_FUNC(GGUnitEnemyI)

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;

    // One burst counter and timer for every dragon of this kind: two bursting at once share the shots,
    // and a burst cut short leaves the rest of its count to the next one.
    static int GetBurstShots() { return s_Burst.shots; }
    static void ResetBurst() { s_Burst = DragonFlight::Burst(); }

    std::string describe() const override;

protected:
    void Breathe() override;

private:
    static DragonFlight::Burst s_Burst;
};
