#pragma once

#include "battle/GGUnitXAura.h"

// The aura X-Man of kind 62: every tick it gives the player mana (ally) or takes it (enemy), with a
// floating number.
class GGUnitXThirdborn : public GGUnitXAura {
public:
    ENG_CREATE_FUNC(GGUnitXThirdborn)

    bool init() override;

    std::string describe() const override;

protected:
    const Style& GetStyle() const override;
    void UpdateAttack(float dt) override;

private:
    void ShowManaChange();
};
