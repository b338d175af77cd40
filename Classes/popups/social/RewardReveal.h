#pragma once

#include "scenes/XManCardSelectPopup.h"

#include <vector>

// The reward and card reveal as the event list, the attendance popup and the puzzle board fill it: the Set
// steps (one currency reward, the cards), then the one Display step that names its title. Every reveal of
// these popups goes through Open.
class RewardReveal {
public:
    // The Display operation the opener calls.
    enum class Display {
        None, // none at all: the event list's reward of another type, or without gems
        Attendance,
        Puzzle,
        Google,
        FaceBook,
        Message, // the text of `messageId`
    };
    using Card = XManCardSelectPopup::Card;
    struct Content {
        // A currency reward: _kRevealRewardKind and amount.
        bool hasReward = false;
        int kind = 0;
        int amount = 0;
        std::vector<Card> cards;
        Display display = Display::None;
        int messageId = 0;
    };

    // On the opener at the screen centre (parent type 2, z-order 63); a hidden one waits for Show. Null when
    // it cannot be built.
    static XManCardSelectPopup* Open(BasePopup* opener, const Content& content, bool hidden);
    static void Show(BasePopup* reveal);
};
