#pragma once

#include "app/BasePopup.h"

// The congratulation on a new account level (tag 115): the level, the cannon's attack and health bonuses
// and the mana bonus of the level, the hero skill the level unlocks (if any) sliding in, and a burst of
// firecrackers with a firework sound. Its one control is its close button; the back key closes it too.
//
// Opening, as the result scene does it: create, setPosition(480, 320), SetParentType(scene, 1), add at
// z-order 65. It is always 445 x 323.
class LevelUpPopup : public BasePopup {
public:
    static constexpr float kWidth = 445;
    static constexpr float kHeight = 323;
    static constexpr int kFirecrackers = 30;

    // The size asked for is not used. Null when the popup cannot be built.
    static LevelUpPopup* create(const eng::Size& size);

    virtual bool initWithSize(const eng::Size& size);
    using BasePopup::setPosition;
    // Moves the frame, then pops in.
    void setPosition(const eng::Vec2& position) override;

    std::string describe() const override { return "LevelUpPopup"; }

private:
    using BasePopup::initWithSize;

    void AddCloseButton();
    void AddBonusLine(unsigned textId, float bonus, const eng::Vec2& position, const eng::Size& box);
    void AddCannonBonuses();
    void AddManaBonus();
    void AddUnlockedSkill();
};
