#pragma once

#include "app/BasePopup.h"
#include "popups/cards_shop/DailyTrainingTable.h"

namespace eng {
class Sprite;
}

// The offer of an X-Man training battle: three Z-Uzi of the day (DailyTrainingTable), the first one
// chosen. Start trains the chosen one: the battle mode becomes X-Man training (stage key 1) and the game
// goes through the loading scene into the battle. Only the close button clears the account's training
// result flag, which makes the lobby open the offer again after each training battle; the back key
// closes the popup and leaves the flag set.
//
// Opening, as the lobby does it: create(any size), setPosition(480, 320), SetParentType(lobby, 1), add at
// z-order 63, then the lobby's touch off.
class XManTrainingPopup : public BasePopup {
public:
    static constexpr float kWidth = 466;
    static constexpr float kHeight = 326;

    // The size asked for is not used: the popup is always 466 x 326. Null when it cannot be built.
    static XManTrainingPopup* create(const eng::Size& size);

    virtual bool initWithSize(const eng::Size& size);

    // The card's X-Man becomes the choice and the marker moves onto it.
    void menuSelectXMan01Callback(eng::Ref* sender);
    void menuSelectXMan02Callback(eng::Ref* sender);
    void menuSelectXMan03Callback(eng::Ref* sender);
    // With an X-Man chosen: training mode, stage key 1, and on to the loading scene.
    void menuStartCallback(eng::Ref* sender);
    // Clears the training result flag, then closes.
    void menuCloseCallback(eng::Ref* sender);

    // The card button at place 0 to 2, left to right, tagged with its X-Man index; null for another place.
    eng::MenuItem* GetCard(int card) const;
    eng::MenuItem* GetStartButton() const { return m_pStartButton; }
    eng::Sprite* GetMarker() const { return m_pSelect; }

    // The chosen X-Man's index; 0 while none is chosen.
    int m_nSelectedXmanIndex = 0;

    std::string describe() const override { return "XManTrainingPopup"; }

private:
    using BasePopup::initWithSize;

    eng::MenuItem* AddCard(int card, int xmanIndex, void (XManTrainingPopup::*handler)(eng::Ref*));
    void Select(eng::Ref* sender, int card);

    eng::Sprite* m_pSelect = nullptr;
    eng::MenuItem* m_pCards[DailyTrainingTable::kCardsPerDay] = {};
    eng::MenuItem* m_pStartButton = nullptr;
};
