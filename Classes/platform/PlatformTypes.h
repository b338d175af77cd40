#pragma once

// The platform event kinds: the top byte of a platform code. Each names the operation that
// registers a listener for it.
enum ePLAT_EVENT {
    ePLAT_EVENT_INITIALIZE = 0x01000000,
    ePLAT_EVENT_LOGIN = 0x02000000,
    ePLAT_EVENT_LOGOUT = 0x03000000,
    // Data: JSON {"Type": login type 0-6, "ID": the platform account index as decimal text}.
    ePLAT_EVENT_USER_INFO = 0x04000000,
    ePLAT_EVENT_PURCHASE = 0x08000000,
    ePLAT_EVENT_MAPPING_ACCOUNT = 0x09000000,
    // Data: the tutorial's cleared-flags text.
    ePLAT_EVENT_SAVED_GAME_UI = 0x0B000000,
    // The offerwall, and rewarded videos of kinds other than 1 (success data "apv").
    ePLAT_EVENT_TAPJOY = 0x0C000000,
    // The network came back; registered without a Java call.
    ePLAT_EVENT_RECONNECT = 0x0E000000,
    ePLAT_EVENT_LOGIN_FB = 0x0F000000,
    ePLAT_EVENT_SHARE_FB = 0x10000000,
    // Rewarded video of kind 1.
    ePLAT_EVENT_ADC = 0x11000000,
    // 1: the app is installed, 2: it is not.
    ePLAT_EVENT_CHECK_OTHER_APP = 0x12000000,
};

// The sign-in platform of Login and MappingAccount, and the account's saved login type.
enum ePLAT_LOGIN_STATE {
    ePLAT_LOGIN_NONE = -1,
    ePLAT_LOGIN_GUEST = 0,
    ePLAT_LOGIN_FACEBOOK = 1,
    ePLAT_LOGIN_GOOGLE = 2,
    ePLAT_LOGIN_GAMECENTER = 3,
};

// The kind argument of PushState; it is not passed on.
enum KAV_PUSH_TYPE {
    KAV_PUSH_ALL = 0,
};

// The page kind of UIOpen, passed on as a number.
enum PLATFORM_URL_TYPE : int {};
