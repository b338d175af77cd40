#pragma once

#include <string>

// One gift of the gift box, as get_giftbox.do lists it.
struct Mail_Reward {
    // The gift's key on the server.
    int DBIdx = 0;
    // Who sent it: 0 the first tab, 1 the second.
    int FromType = 0;
    // 0 gold, 1 Bulra, 2 gems, 3 a hero skill, 4 a battle item, 5 an X-Man.
    int GiftType = 0;
    // The skill, item or X-Man of types 3 to 5.
    int GiftIdx = 0;
    // The amount, or an X-Man's stars.
    int GiftValue = 0;
    int FromUIDX = 0;
    // String id of the gift's message.
    int MsgIdx = 0;
    std::string FromNickName;
    // Expiry, followed by " (UTC)".
    std::string EndDate;
};
