#pragma once

#include "base/Clock.h"
#include "data/ItemInfo.h"
#include "data/SkillInfo.h"
#include "data/StageInfo.h"
#include "data/XmanCardInfo.h"
#include "data/XmanInfo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

// The signed-in player's account as the client keeps it. The server owns the account: its replies
// write these fields (through GGGameData's operations or directly); the client keeps only a few
// settings of its own in "ClientConfig.txt". Values below are those of a new record.
//
// The fixed text fields are NUL-terminated; set them through the Set... operations, which cut an
// over-long text at a UTF-8 character boundary so the terminator always fits.
struct AccountInfo {
    // Sign-in kind (ePLAT_LOGIN_STATE): 0 guest, 1 Facebook, 2 Google Play, 3 Game Center, -1 not chosen.
    int LoginType = -1;
    // The sign-in kind chosen for the next start (account change).
    int NextLoginType = 0;
    // The platform's user "ID", sent as kavidx.
    std::int64_t PlatformAccountIdx = 0;
    char NickName[32] = "";
    // Three-letter nation code.
    char Nation[4] = "USA";
    // Two-letter code that chooses the text table.
    char Language[4] = "EN";
    char BoldFontName[32] = "NotoSans-Bold.ttf";
    // The label factory's default font.
    char RegularFontName[32] = "NotoSans-Regular.ttf";
    // Key of the request cipher; 0 sends requests plain.
    int CryptoKey = 0;
    int LoginKey = 0;
    int Level = 1;
    int CurExp = 0;
    // Experience needed for the next level (GetMaxExp(Level) once the account is loaded).
    int MaxExp = 1;
    // X-Man line-up slots bought, 1 to 3.
    int XManSlotCount = 1;
    // Set when a level rise unlocks a line-up slot; the ready X-Man page plays the effect and clears it.
    std::uint8_t XManSlotUnlockEffect = 0;
    // Seconds to the next Bulra; 0 or less means stopped. See StoreBulra.
    float BulraRechargeTimer = 0.0f;
    // Key of the store purchase in progress.
    std::int64_t BillingKey = 0;
    int DBNumber = 1;
    int UIDX = 0;
    int Gold = 0;
    int Gem = 0;
    // The stamina count.
    int Bulra = 0;
    int OpenedNormalCastle = 1;
    int OpenedHardCastle = 1001;
    // The castle last chosen in each campaign.
    int LastNormalCastle = 1;
    int LastHardCastle = 1001;
    int RewardPoint = 0;
    // The castle whose opening effect the stage map still has to play, and the continent flag of it
    // (the stage map's island effect).
    int NewOpenedCastle = 0;
    std::uint8_t NewOpenedContinent = 0;
    int CanonLevel = 0;
    int StorageLevel = 0;
    // X-Man base index in each line-up slot, 0 empty.
    int XmanSlotIndex[3] = {0, 0, 0};
    // Item index in each battle item slot, 0 empty.
    int ItemSlotIndex[3] = {0, 0, 0};
    // Chosen skill type (1 to 5) of each skill hero.
    int KangSkill = 0;
    int YouSkill = 0;
    int LeeSkill = 0;
    // Set by a gem or package purchase; the settings popup shows its ad box while it is set.
    std::uint8_t ShowADUI = 0;
    // Whether interstitial ads are shown.
    std::uint8_t Reserve1 = 1;
    std::uint8_t CanFreeVideo = 0;
    // Badges: the top bar's card button, the lobby's X-Man book figure, achievements, the three other
    // lobby buttons, the gift box; then the gameplay-recording flag the battle's teardown reads.
    std::uint8_t TopBarCardBadge = 0;
    std::uint8_t LobbyXmanBadge = 0;
    std::uint8_t NewAchieveBadge = 0;
    std::uint8_t NewFriendBadge = 0;
    std::uint8_t NewSettingBadge = 0;
    std::uint8_t LobbyFifthBadge = 0;
    std::uint8_t NewMailBadge = 0;
    std::uint8_t IsRecording = 0;
    std::uint8_t BGMOn = 1;
    std::uint8_t EffectOn = 1;
    float BGMVolume = 1.0f;
    float EffecVolume = 1.0f;
    std::uint8_t MarketingPush = 0;
    std::uint8_t NightMarketingPush = 0;
    std::uint8_t Push = 1;
    int NoticeDate = 0;
    // Time of the last do-not-show tap on the package-sale or gem-sale notice.
    int FirstBillingPopupDate = 0;
    // Next time the country-ranking notice may show; single precision as the file has always held it.
    float RankingNationNoticeDate = 0.0f;
    // Set once the settings are the player's own: read from "ClientConfig.txt", or a fresh install's
    // defaults just written to it. Until then, and after a failed read, the file is never overwritten.
    std::uint8_t ClientConfigRead = 0;

    // Owned records, keyed by item index, skill base index, X-Man base index (folded from the cards),
    // card number, castle and event stage key.
    std::map<int, ItemInfo> ItemInfoMap;
    std::map<int, SkillInfo> SkillInfoMap;
    std::map<int, XmanInfo> XmanInfoMap;
    std::map<int, XmanCardInfo> XmanCardInfoMap;
    // Filled only by GGGameData::SortAccountXmanCardInfo.
    std::vector<XmanCardInfo> SortedXmanCardList;
    std::map<int, StageInfo> StageInfoMap;
    std::map<int, StageInfo> EventStageInfoMap;

    // Bonuses of the player level (GetLevelAP/HP/MP once the account is loaded).
    float LevelAP = 0.0f;
    float LevelHP = 0.0f;
    float LevelMP = 0.0f;
    // The ready scene's last selection on its item, skill and X-Man pages.
    int ItemIndex = 0;
    int SkillIndex = 1;
    int XmanIndex = 0;
    // 0 new extreme run, -1 continue bought for gems, -2 continue earned by a video.
    int ExtremeContinueKind = 0;
    int MyGlobalRank = 0;
    int MyRankScore = 0;
    int StageScorePerDay = 0;
    // Seconds to the start and to the end of the event stage; the base scene counts both down.
    float EventStageStartCountdown = 0.0f;
    float EventStageEndCountdown = 0.0f;
    // Best extreme wave reached, the first wave of its block of ten, the last wave played, and the
    // best wave still to be reported to the platform (1 once reported).
    int MaxExtreamWave = 1;
    int ExtreamStartWave = 1;
    int LastExtreamWave = 1;
    int ReportExtreamWave = 1;
    // The partner-game coupon code.
    std::string TolvaneCoupon;
    // The X-Man of the training battle, and the flag that makes the lobby open the training popup.
    int XManTrainingIdx = 0;
    std::uint8_t XManTrainingResult = 0;
    // Percent off the cannon and mana-storage upgrade prices.
    int SalePercent = 0;
    // Above 0: the gem packs show their doubled bonus and the lobby queues the gem-sale popup.
    int GemSale = 0;
    // One per gem pack 51010006 to 51010010, 1 when already bought.
    std::uint8_t GemPackBought[5] = {0, 0, 0, 0, 0};
    std::uint8_t ShowSelectReward = 0;
    // Auto plays of the day, today's free reset, and the flag of an auto play waiting for its result.
    int TotalAutoPlayCount = 0;
    std::uint8_t CanFreeResetAutoPlay = 0;
    std::uint8_t AutoPlayResult = 0;
    // Attendance day states Day00 to Day07: 0 not yet due, 1 claimable, 2 received.
    int AttendanceDay[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Some day is claimable; the attendance runs (the event list shows its entry only then).
    std::uint8_t AttendanceClaimable = 0;
    std::uint8_t AttendanceOn = 0;
    std::uint8_t bShowOneDay = 0;
    std::uint8_t bShowOneDayReward = 0;
    // Minutes until the free card and the free gem return, and the times they do.
    int CanFreeXManCardMin = 240;
    int CanFreeGemMin = 240;
    eng::TimeOfDay NextFreeGemTime;
    eng::TimeOfDay NextFreeXManCardTime;
    // Three-letter code of the last period's winning country (the country-ranking notice).
    char RankNation[4] = "";

    void SetNickName(const char* text) { CopyText(NickName, sizeof NickName, text); }
    void SetNation(const char* text) { CopyText(Nation, sizeof Nation, text); }
    void SetLanguage(const char* text) { CopyText(Language, sizeof Language, text); }
    void SetRankNation(const char* text) { CopyText(RankNation, sizeof RankNation, text); }
    void SetBoldFontName(const char* text) { CopyText(BoldFontName, sizeof BoldFontName, text); }
    void SetRegularFontName(const char* text) { CopyText(RegularFontName, sizeof RegularFontName, text); }

    // Stores a new stamina count and keeps the recharge timer in step: stopped at 20 or more; below
    // 20 a stopped timer restarts at `restartSeconds` (the account reply passes its "BulraTime") and a
    // running one keeps its time.
    void StoreBulra(int count, float restartSeconds = kBulraRechargeSeconds);

    // Money replies carry paid and free amounts ("Gold" and "FreeGold", "Gem" and "FreeGem", "Bulra"
    // and "FreeBulra"); the account keeps their sum, capped at the largest int. A negative or
    // non-numeric part counts 0 (logged). Bulra then follows StoreBulra.
    void SetGoldFromReply(const Json::Value& reply);
    void SetGemFromReply(const Json::Value& reply);
    void SetBulraFromReply(const Json::Value& reply, float restartSeconds = kBulraRechargeSeconds);

    static constexpr int kBulraFull = 20;
    static constexpr float kBulraRechargeSeconds = 300.0f;

    // Copies at most capacity - 1 bytes of text (null reads as empty), backing off to the start of a
    // UTF-8 character the cut would split, and terminates.
    static void CopyText(char* field, std::size_t capacity, const char* text);
};
