#pragma once

#include "app/BasePopup.h"

// The shop's tabs.
enum kTreasureType {
    kTreasureTypeCard = 0,
    kTreasureTypeGem = 1,
    kTreasureTypeGold = 2,
    kTreasureTypeBulra = 3,
};

// The shop (tag 103), opened on one of its tabs.
class TreasurePopup : public BasePopup {
public:
    // Null when the popup cannot be built.
    static TreasurePopup* create(kTreasureType tab);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(kTreasureType tab);

    kTreasureType GetTab() const { return m_tab; }

    std::string describe() const override { return "TreasurePopup"; }

private:
    kTreasureType m_tab = kTreasureTypeCard;
};
