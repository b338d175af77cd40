#pragma once

// Values shared by every popup: outcomes, parent kinds, standard-button layouts, node tags,
// z-orders and the place where popups open.

// What a popup's close operations store. A popup is 1 from initWithSize until an outcome is set;
// the plain close (close button, back key) leaves it at 1.
enum PopupResult {
    POPUP_RESULT_NONE = 1,
    POPUP_RESULT_OK = 2,
    POPUP_RESULT_CANCEL = 3,
    POPUP_RESULT_YES = 4,
    POPUP_RESULT_NO = 5,
};

// What the layer given to BasePopup::SetParentType is, and so what closing the popup tells it.
enum PopupParentType {
    POPUP_PARENT_NONE = 0,     // never set: closing only switches the parent's touch back on
    POPUP_PARENT_SCENE = 1,    // a BaseScene: menus, NotifyFromChildPopup, child-popup count
    POPUP_PARENT_POPUP = 2,    // another BasePopup: menu and child-popup count
    POPUP_PARENT_DELEGATE = 3, // only the delegate hears DelegateClosePopup
};

// The standard button that BasePopup::initWithSize adds (every one answers YES, tag 4, at
// (width / 2, 47)):
//   0, 4, 5, 7   none
//   1, 6         a button without caption
//   2            caption 33010306
//   3            caption 33010307
//   8            caption 33010248
//   9            caption 33010308
//   10           none, and no close button either
// MessagePopup reads 5, 8 and 10 its own way.
enum _kPopupBtn {
    kPopupBtn0 = 0,
    kPopupBtn1 = 1,
    kPopupBtn2 = 2,
    kPopupBtn3 = 3,
    kPopupBtn4 = 4,
    kPopupBtn5 = 5,
    kPopupBtn6 = 6,
    kPopupBtn7 = 7,
    kPopupBtn8 = 8,
    kPopupBtn9 = 9,
    kPopupBtn10 = 10,
};

// Node tags that let an opener test whether a popup of its kind is already open.
enum PopupTag {
    kTagPopup = 100, // every popup after initWithSize
    kTagTreasurePopup = 103,
    kTagAchievePopup = 104,
    kTagBuddyPopup = 105,
    kTagMailPopup = 106,
    kTagSettingPopup = 107,
    kTagRankingPopup = 108,
    kTagEventListPopup = 109,
    kTagBuyPopup = 110,
    kTagUpgradePopup = 111,
    kTagNotEnoughPopup = 112,
    kTagNicknamePopup = 114,
    kTagLevelUpPopup = 115,
    kTagMessagePopup = 116,
    kTagCardUpgradePopup = 117, // also the X-Man upgrade popup
    kTagFormattedMessage = 99990,
    kTagRestartMessage = 99997,
    kTagExitMessage = 99998,
    kTagExitConfirm = 99999,
};

// Tags of the buttons on a popup's frame.
enum PopupButtonTag {
    kTagPopupCloseButton = 1,
    kTagPopupStandardButton = 4,
};

// Z-orders at which openers add popups.
enum PopupZOrder {
    kPopupZOrderLow = 62,
    kPopupZOrder = 63,
    kPopupZOrderTop = 65,       // exit confirmation, level-up popup
    kPopupZOrderOverPopup = 99, // over the settings, mail, friends and Google Play popups
};

// Popups open centred on the 960 x 640 design screen.
inline constexpr float kPopupCenterX = 480;
inline constexpr float kPopupCenterY = 320;
