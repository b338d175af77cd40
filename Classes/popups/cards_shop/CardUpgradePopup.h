#pragma once

#include "app/BasePopup.h"

// The card-fusion popup (tag 117). Closing it clears the account's X-Man book badge.
class CardUpgradePopup : public BasePopup {
public:
    // The argument is not used. Null when the popup cannot be built.
    static CardUpgradePopup* create(int selected);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(int selected);

    void ClosePopup(eng::Ref* sender) override;

    std::string describe() const override { return "CardUpgradePopup"; }
};
