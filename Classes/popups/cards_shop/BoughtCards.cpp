/*
 * Moves the cards of a server reply into the account and collects base index and level of each for
 * the reveal, so both see the same cards in the same order.
 */
#include "popups/cards_shop/BoughtCards.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"

std::vector<ShopReveal::Card> BoughtCards::Store(const Json::Value& reply) {
    std::vector<ShopReveal::Card> cards;
    GGGameData* data = GGGameData::sharedGameData();
    for (const Json::Value& entry : JsonRead::Array(reply, "XManCardList")) {
        XmanCardInfo card;
        card.DBIdx = JsonRead::Int(entry, "DBIdx");
        card.XManBaseIdx = JsonRead::Int(entry, "XManBaseIdx");
        card.XManLevel = JsonRead::Int(entry, "XManLevel");
        card.XManExp = JsonRead::Int(entry, "XManExp");
        card.IsNew = 1;
        // Checked before anything is stored, so a skipped entry reaches neither the account nor
        // the reveal.
        if (card.XManBaseIdx <= 0) {
            GGCommonUtil::LOG("BoughtCards: card entry without an X-Man ignored");
            continue;
        }
        data->SetAccountXmanCardInfo(card);
        cards.push_back(ShopReveal::Card{card.XManBaseIdx, card.XManLevel});
    }
    return cards;
}
