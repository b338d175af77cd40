#pragma once

#include "popups/cards_shop/ShopReveal.h"

#include <json/value.h>

#include <vector>

// The hero cards of a purchase, free-card or attendance reply: every entry of its "XManCardList" goes into the
// account as a new card, and the cards are listed, in the reply's order, for the reveal.
class BoughtCards {
public:
    // An entry without an X-Man is left out, with a log line.
    static std::vector<ShopReveal::Card> Store(const Json::Value& reply);
};
