#include "popups/cards_shop/ShopReveal.h"

#include "app/GGCommonUtil.h"
#include "scenes/XManCardSelectPopup.h"

namespace {

const eng::Size kRevealSize(960, 640);

} // namespace

void ShopReveal::Open(BasePopup* shop, Face face, const std::vector<Card>& cards, int gems) {
    if (!shop) {
        return;
    }
    // A card face without a card would show nothing to reveal.
    if (face != Face::VideoGems && cards.empty()) {
        GGCommonUtil::LOG("ShopReveal: a card reply without cards; nothing to reveal");
        return;
    }
    XManCardSelectPopup* reveal = XManCardSelectPopup::create(kRevealSize);
    if (!reveal) {
        return;
    }
    reveal->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    reveal->SetParentType(shop, POPUP_PARENT_POPUP);
    shop->addChild(reveal, kPopupZOrder);
    if (face != Face::VideoGems) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            reveal->SetXManCard(static_cast<int>(i), cards[i].xmanBaseIdx, cards[i].level, 0);
        }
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
