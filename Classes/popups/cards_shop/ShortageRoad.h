#pragma once

#include "nodes/Node.h"
#include "popups/cards_shop/NotEnoughPopup.h"

class PopupDelegate;

// The shortage road of one opener (a scene, a scene's page, a popup), as NotEnoughPopup describes it:
// the shortage popup at once or after a delay, and after its YES the shop on the tab that sells what was
// short. The opener adds the road as a child, so that its delays end with the opener.
//
// The popups go onto a host given with each call: a BaseScene (parent type 1) or a BasePopup (type 2).
class ShortageRoad : public eng::Node {
public:
    // Inside a delegate answer: the confirmation closes first, then the shortage popup opens modal.
    static constexpr float kDelegateDelay = 0.1f;
    static constexpr float kShopDelay = 0.2f;

    // `delegate` hears the shortage popup's answer (null: nobody does).
    static ShortageRoad* create(PopupDelegate* delegate);

    // The shortage popup of `missing` (the amount the player lacks, shown as it is) on the host, after
    // `delay` seconds or at once for 0. Nothing while one is open on the host or pending.
    void Open(eng::Node* host, _kPopupNotEnoughType kind, int index, int missing, float delay);
    // The shop, kShopDelay later, on the tab of the shortage last opened; `shopDelegate` hears the shop's
    // close (null: nobody does).
    void OpenShop(eng::Node* host, PopupDelegate* shopDelegate = nullptr);
    // The shop on that tab, after `delay` seconds or at once for 0 (an opener whose shop opens on a tab of
    // its own).
    void OpenShop(eng::Node* host, kTreasureType tab, float delay, PopupDelegate* shopDelegate = nullptr);

    std::string describe() const override { return "ShortageRoad"; }

private:
    void CreateNotEnoughPopup(float dt);
    void CreateTreasurePopup(float dt);

    PopupDelegate* m_delegate = nullptr;
    PopupDelegate* m_shopDelegate = nullptr;
    eng::Node* m_host = nullptr;
    _kPopupNotEnoughType m_kind = kNotEnoughNone;
    int m_index = 0;
    int m_missing = 0;
    kTreasureType m_shopTab = kTreasureTypeGem;
};
