#pragma once

#include "battle/GGItem.h"

#include <string>

// The dice: rolled on its own at the start of a battle; the face multiplies the cupid train's gold.
class ItemDice : public GGItem {
public:
    ENG_CREATE_FUNC(ItemDice)

    // Loads the faces' sheet too.
    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;
    // The result bar has gone: it leaves and the battle goes on.
    using GGItem::EndAutoUsing;

    // The table text with the face in place of its first "%d"; the text is never used as a format.
    static std::string FaceText(const char* text, int face);

    std::string describe() const override { return "ItemDice"; }

private:
    // The die has landed: the face is drawn, kept in the play values and shown.
    void ShowFace(eng::Node* die);
};
