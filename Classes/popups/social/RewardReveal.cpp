/*
 * Opens the card reveal on a popup and fills it in order: the currency reward if there is one, the
 * cards, then the one Display step the content names.
 */
#include "popups/social/RewardReveal.h"

XManCardSelectPopup* RewardReveal::Open(BasePopup* opener, const Content& content, bool hidden) {
    XManCardSelectPopup* reveal = XManCardSelectPopup::Open(opener, POPUP_PARENT_POPUP);
    if (!reveal) {
        return nullptr;
    }
    if (hidden) {
        // Hidden before it is filled, so nothing shows until Show is called.
        reveal->setVisible(false);
    }
    if (content.hasReward) {
        reveal->SetReward(0, content.kind, content.amount);
    }
    reveal->SetXManCards(content.cards);
    switch (content.display) {
    case Display::Attendance:
        reveal->DisplayAttendanceReward();
        break;
    case Display::Puzzle:
        reveal->DisplayPuzzleReward();
        break;
    case Display::Google:
        reveal->DisplayGoogleReward();
        break;
    case Display::FaceBook:
        reveal->DisplayFaceBookReward();
        break;
    case Display::Message:
        reveal->DisplayRewardMsg(content.messageId);
        break;
    case Display::None:
        // The reveal makes itself closable when no Display step comes.
        break;
    }
    return reveal;
}

void RewardReveal::Show(BasePopup* reveal) {
    // Accepts null, so the result of a failed Open can be passed straight in.
    if (reveal) {
        reveal->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
        reveal->setVisible(true);
    }
}
