#pragma once

#include "scenes/XManCardSelectPopup.h"

#include <vector>

// What the shop has just handed out, as the reveal popup shows it: the bought or free hero cards, or the
// gems of a video. Every reveal of the shop goes through Open.
class ShopReveal {
public:
    enum class Face {
        CardPack,  // the card pack bought for gems
        OneCard,   // the single card bought for gems
        FreeCards, // the free card of a video
        VideoGems, // the gems of a video
    };
    using Card = XManCardSelectPopup::Card;

    // On the opener (the shop, card fusion) at the screen centre (parent type 2, z-order 63). The cards in
    // the reply's order (the card faces); `gems` the amount of the video face. The reveal, which answers YES
    // as it closes, for the opener to tag and answer to; null when there is nothing to reveal.
    static BasePopup* Open(BasePopup* opener, Face face, const std::vector<Card>& cards, int gems);
};
