#include "popups/cards_shop/ShopReveal.h"

#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"

namespace {

constexpr int kCardPackTitle = 40030015;
constexpr int kOneCardTitle = 40030023;
constexpr int kFreeCardsTitle = 34010141;
constexpr int kVideoTitle = 39010037;
constexpr int kGemAmountText = 34010139;
const eng::Size kRevealSize(960, 640);

std::string Title(ShopReveal::Face face, std::size_t cardCount, int gems) {
    const GGGameData* data = GGGameData::sharedGameData();
    switch (face) {
    case ShopReveal::Face::CardPack:
        return data->GetStringData(kCardPackTitle);
    case ShopReveal::Face::OneCard:
        return data->GetStringData(kOneCardTitle);
    case ShopReveal::Face::FreeCards:
        return TextFormat::Format(data->GetStringData(kFreeCardsTitle), {static_cast<int>(cardCount)});
    case ShopReveal::Face::VideoGems:
        return std::string(data->GetStringData(kVideoTitle)) + "\n" +
               TextFormat::Format(data->GetStringData(kGemAmountText), {GGCommonUtil::AddComma(gems)});
    }
    return std::string();
}

} // namespace

BasePopup* ShopReveal::Open(BasePopup* opener, Face face, const std::vector<Card>& cards, int gems) {
    if (!opener) {
        return nullptr;
    }
    // A card face without a card would never let the player close it.
    if (face != Face::VideoGems && cards.empty()) {
        GGCommonUtil::LOG("ShopReveal: a card reply without cards; nothing to reveal");
        return nullptr;
    }
    // The reveal's title and amount in a message box: the card faces and their animation belong to the
    // reveal popup, which takes this place.
    MessagePopup* reveal =
        MessagePopup::create(kRevealSize, kPopupBtn10, Title(face, cards.size(), gems).c_str());
    if (!reveal) {
        return nullptr;
    }
    reveal->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    reveal->SetParentType(opener, POPUP_PARENT_POPUP);
    opener->addChild(reveal, kPopupZOrder);
    return reveal;
}
