#pragma once

#include "net/HttpRequest.h"

#include <string>

// The request id of every server operation. Some operations share an id; 6, 45 and 46 belong to none,
// and 40, 41, 42, 78 and 79 only to replies whose requests nobody sends: the ready X-Man page's purchase
// and upgrade, the training-ticket popup's purchase and the X-Man slot machine's two upgrades. Plain (sent
// without the request cipher): 1, 2, 5, 24, 25. Sent as a form POST and never pending: the receipt checks
// 55 and 77.
enum kHTTPSendAPI {
    API_URLINFO = 1, // "URLInfo.json", a full address of its own, not under the base URL
    API_CHECK_NEWVERSION = 2,
    API_LOGIN_KAV = 3,
    API_GET_USERINFO = 4,
    API_CHANGE_NICKNAME = 5,
    API_ENTER_EXTREAM = 7,
    API_ENTER_EVENTSTAGE = 8,
    API_EVENT_ZENDA = 9,
    API_REGIST_RESERVATION = 9,
    API_REGIST_TOLVANECOUPON = 10,
    API_REQUEST_PARVEXCOUPON = 11,
    API_REQUEST_TOLVANECOUPON = 11,
    API_REGIST_EVENTCOUPON = 12,
    API_SELECT_DAILYREWARD = 13,
    API_ATTENDANCE_REWARD = 14,
    API_GET_OLDRANKING = 15,
    API_GET_RANKING = 15,
    API_GET_RANKINGNATION = 15,
    API_GET_MYRANK2 = 16,
    API_GET_FRIEND = 17,
    API_GET_RANDOMFRIEND = 18,
    API_GET_REQUESTWAITINGFRIEND = 19,
    API_REQUEST_FRIEND = 20,
    API_ACCEPT_FRIEND = 21,
    API_DENY_FRIEND = 22,
    API_DELETE_FRIEND = 23,
    API_FIND_FRIEND = 24,
    API_RECOMMEND_FRIEND = 25,
    API_GET_GIFTBOX = 26,
    API_SEND_BULRATOFRIEND = 27,
    API_RECEIVE_GIFT = 28,
    API_GET_ACHIEVEREWARD = 29,
    API_COMPLETE_GOOGLEACHIEVEMENT = 30,
    API_SET_PUZZLEITEM = 31,
    API_REWARD_PUZZLE = 32,
    API_UPGRADE_CANON = 33,
    API_UPGRADE_MANASTORAGE = 34,
    API_BUY_ITEM = 35,
    API_PICK_ITEM = 36,
    API_UPGRADE_SKILL = 37,
    API_CHANGE_SKILL = 38,
    API_BUY_SKILL = 39,
    API_BUY_XMAN = 40,
    API_BUY_XMANSAIL = 41,
    API_UPGRADE_XMAN = 42,
    API_EMPLOY_XMAN = 43,
    API_BUY_XMANSLOT2 = 44,
    API_MIX_XMANCARD = 47,
    API_BUY_GOLD = 48,
    API_BUY_BULRA = 49,
    API_BUY_ONEXMANCARD = 50,
    API_BUY_XMANCARD = 50,
    API_GET_FREEXMANCARD = 51,
    API_BUY_GEM = 52,
    API_BUY_PACKAGEITEM = 53,
    API_CHECK_BILLINGITEM = 54,
    API_CHECK_BILLINGRECEIPT2 = 55, // the shop's and the event popup's receipt check
    API_START_PLAY = 56,
    API_AUTOSTART_PLAY = 57,
    API_RESET_TOTALAUTOPLAYCOUNT = 58,
    API_RESET_STAGEAUTOPLAYCOUNT = 59,
    API_RESET_FREEAUTOPLAYCOUNT = 60,
    API_START_EXTREAMSTAGEPLAY = 61,
    API_START_EVENTSTAGEPLAY = 62,
    API_USE_ITEM = 63,
    API_HUNT_XMAN = 64,
    API_HUNT_DRAGON = 65,
    API_REFRESH_BULRA = 66,
    API_SELECT_REWARD = 67,
    API_OPEN_NEWSTAGE = 68,
    API_RESULT_PLAY = 69,
    API_RESULT_AUTOPLAY = 70,
    API_RESULT_NEWEXTREAMSTAGEPLAY = 71,
    API_RESULT_EVENTSTAGEPLAY = 72,
    API_PLAY_ACHIEVE = 73,
    API_CHANGE_LOGINTYPE = 74,
    API_LOGIN_ACCOUNT = 75,
    API_MAPPING_ACCOUNT = 76,
    API_PURCHASE_CHECK = 77, // check_billingreceipt2.do asked for by the Java side
    API_GEM_XMANUPGRADE = 78,
    API_GOLD_XMANUPGRADE = 79,
    API_TAPJOY_REWARD = 80,
    API_ADPOP_REWARD = 81,
    API_EVENT_FBSHAREREWARD = 82,
    API_EVENT_INSTALLAPPREWARD = 82,
    API_EVENT_REWARD = 82,
};

// One pending request, kept by id until its reply has been taken.
struct kHTTPSendInfo {
    kHTTPSendAPI id = API_URLINFO;
    // The URL as sent (enciphered where the operation is); never logged.
    std::string url;
    eng::HttpResponseHandler handler = nullptr;
    // Not retained here: the request itself keeps the target alive.
    eng::Ref* target = nullptr;
};
