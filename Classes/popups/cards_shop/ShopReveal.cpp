/*
 * Checks what the shop handed out, opens the reveal popup on the opener, gives it the cards or the
 * gems and then starts the display that fits the face.
 */
#include "popups/cards_shop/ShopReveal.h"

#include "app/GGCommonUtil.h"

BasePopup* ShopReveal::Open(BasePopup* opener, Face face, const std::vector<Card>& cards, int gems) {
    if (!opener) {
        return nullptr;
    }
    // A card face without a card would show nothing to reveal.
    if (face != Face::VideoGems && cards.empty()) {
        GGCommonUtil::LOG("ShopReveal: a card reply without cards; nothing to reveal");
        return nullptr;
    }
    XManCardSelectPopup* reveal = XManCardSelectPopup::Open(opener, POPUP_PARENT_POPUP);
    if (!reveal) {
        return nullptr;
    }
    if (face != Face::VideoGems) {
        // The cards go in before the switch, whose display calls take at most a count.
        reveal->SetXManCards(cards);
    }
    switch (face) {
    case Face::CardPack:
        reveal->DisplayXManCardBuy();
        break;
    case Face::OneCard:
        reveal->DisplayOneXManCardBuy();
        break;
    case Face::FreeCards:
        reveal->DisplayXManCardFree(static_cast<int>(cards.size()));
        break;
    case Face::VideoGems:
        // As with the cards, the reward is set before its display starts.
        reveal->SetReward(0, kRevealReward_Gem, gems);
        reveal->DisplayAdReward();
        break;
    }
    return reveal;
}
