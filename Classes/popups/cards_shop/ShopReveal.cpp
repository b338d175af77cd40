#include "popups/cards_shop/ShopReveal.h"

#include "app/GGCommonUtil.h"

void ShopReveal::Open(BasePopup* shop, Face face, const std::vector<Card>& cards, int gems) {
    // A card face without a card would show nothing to reveal.
    if (face != Face::VideoGems && cards.empty()) {
        GGCommonUtil::LOG("ShopReveal: a card reply without cards; nothing to reveal");
        return;
    }
    XManCardSelectPopup* reveal = XManCardSelectPopup::Open(shop, POPUP_PARENT_POPUP);
    if (!reveal) {
        return;
    }
    if (face != Face::VideoGems) {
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
        reveal->SetReward(0, kRevealReward_Gem, gems);
        reveal->DisplayAdReward();
        break;
    }
}
