/*
 * Takes the server's account reply and rebuilds the in-memory account from it, working on the
 * shared GGGameData. Apply first checks that the reply belongs to the current account, then runs
 * the helpers in a fixed order, because later ones read what earlier ones stored. Owned records go
 * in before castles are capped, since a star on the last castle decides whether the next one
 * opens, and before achievements are counted. The closing steps settle values that follow from the
 * rest: cannon, tutorial, stage choice and saved line-up. A single AchieveParam travels through
 * the run, filled partly from the reply's counters and partly from the rebuilt account.
 */
#include "data/UserInfoReply.h"

#include "app/GGCommonUtil.h"
#include "base/Clock.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/PuzzleManager.h"
#include "data/TutorialManager.h"
#include "platform/PlatformManager.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kEventTypeAttendance = 2;
// The item id that maps to index 0 of GemPackBought; the ids after it map to the following
// indexes.
constexpr int kFirstGemPack = 51010006;
// Day values the attendance code tells apart. Any other value makes a day neither claimable nor
// received, so it also keeps the attendance from counting as complete.
constexpr int kAttendanceClaimable = 1;
constexpr int kAttendanceReceived = 2;

// The last castle of each campaign while its map part is not out yet: (cap, first castle after it).
struct CastleCap {
    // Both members are the last castle before the new part, one per campaign. The castle that
    // opens next is the cap plus one, so 80 leads to 81 and 1080 to 1081.
    int normal;
    int hard;
};
constexpr CastleCap kFirstMapCap{80, 1080};
constexpr CastleCap kSecondMapCap{100, 1100};

// Owners 101, 102 and 103 and the skill type each falls back to when its chosen one is not owned.
struct HeroSkill {
    int owner;
    // A pointer to member, so that one loop in SettleLineUp can both read and overwrite the
    // matching field of the account.
    int AccountInfo::*choice;
    int fallback;
};
constexpr HeroSkill kHeroSkills[] = {
    {kSkillOwner_Kang, &AccountInfo::KangSkill, 2},
    {kSkillOwner_You, &AccountInfo::YouSkill, 2},
    {kSkillOwner_Lee, &AccountInfo::LeeSkill, 3},
};

// A castle without a record counts as having no star, so callers need no null check of their own.
bool HasStar(GGGameData& data, int castle) {
    const StageInfo* record = data.GetStageInfoWithCastleNum(castle);
    return record && record->Star > 0;
}

// Turns a wait in minutes into a point on the local clock: 30 minutes gives the current time plus
// 1800 seconds, and 0 gives the current time itself. The count is widened before the
// multiplication because 40,000,000 minutes is already 2,400,000,000 seconds, more than a 32-bit
// int holds.
eng::TimeOfDay MinutesFromNow(int minutes) {
    eng::TimeOfDay now;
    eng::Clock::current().timeOfDay(now);
    now.seconds += static_cast<std::int64_t>(minutes) * 60;
    return now;
}

// Rows 1 to 10: level, money, castles and upgrades, counters and the free offers.
void ApplyProgress(const Json::Value& reply, const Json::Value& user, GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    a.Level = JsonRead::Int(user, "Level");
    // The level has to be stored first: the AP, HP, MP and maximum experience come from lookups by
    // level, not from the reply.
    a.LevelAP = data.GetLevelAP(a.Level);
    a.LevelHP = data.GetLevelHP(a.Level);
    a.LevelMP = data.GetLevelMP(a.Level);
    a.CurExp = JsonRead::Int(user, "CurExp");
    a.MaxExp = data.GetMaxExp(a.Level);
    a.SetGoldFromReply(user);
    a.SetGemFromReply(user);
    a.SetBulraFromReply(user, JsonRead::Float(user, "BulraTime"));
    // Both castle numbers are stored as the server sent them; CapCastles adjusts them later, once
    // the stars are known.
    a.OpenedNormalCastle = JsonRead::Int(user, "OpenedNormalCastle");
    a.OpenedHardCastle = JsonRead::Int(user, "OpenedHardCastle");
    a.RewardPoint = JsonRead::Int(user, "RewardPoint");
    a.CanonLevel = JsonRead::Int(user, "CanonLevel");
    a.StorageLevel = JsonRead::Int(user, "StorageLevel");
    a.XManSlotCount = JsonRead::Int(user, "XManSlotCount");
    // A flag, not a count: 7 gifts and 1 gift both give 1. It is read from the top of the reply,
    // as are the free offers below, while the other values here come from the user object.
    a.NewMailBadge = JsonRead::Int(reply, "GiftBoxCount") > 0 ? 1 : 0;
    a.StageScorePerDay = JsonRead::Int(user, "StageScorePerDay");
    data.SetMaxExtreamWave(JsonRead::Int(user, "MaxExtreamWave"));
    a.TotalAutoPlayCount = JsonRead::Int(user, "TotalAutoPlayCount");
    a.CanFreeResetAutoPlay = JsonRead::Bool(reply, "CanFreeResetAutoPlay") ? 1 : 0;
    a.CanFreeXManCardMin = JsonRead::Int(reply, "CanFreeXManCardMin");
    a.CanFreeGemMin = JsonRead::Int(reply, "CanFreeGemMin");
    // The waits are also kept as fixed end times, counted from the moment the reply is applied.
    // They need the two minute values stored just above.
    a.NextFreeXManCardTime = MinutesFromNow(a.CanFreeXManCardMin);
    a.NextFreeGemTime = MinutesFromNow(a.CanFreeGemMin);
    a.CanFreeVideo = JsonRead::Bool(reply, "CanFreeVideo") ? 1 : 0;
}

// Row 11: the battle counters kept by the server, for the achievements.
void ReadBattleCounters(const Json::Value& reply, AchieveParam& param) {
    const Json::Value& counters = JsonRead::Member(reply, "UserInfo_a");
    param.MonsterA = JsonRead::Int(counters, "MonsterA");
    param.MonsterB = JsonRead::Int(counters, "MonsterB");
    param.MonsterC = JsonRead::Int(counters, "MonsterC");
    param.MonsterD = JsonRead::Int(counters, "MonsterD");
    param.MonsterE = JsonRead::Int(counters, "MonsterE");
    param.MonsterF = JsonRead::Int(counters, "MonsterF");
    param.MonsterDragon = JsonRead::Int(counters, "MonsterDragon");
    param.TotalItemCount = JsonRead::Int(counters, "TotalItemCount");
    param.TotalStageGold = JsonRead::Int(counters, "TotalStageGold");
    param.TotalExtreamGold = JsonRead::Int(counters, "TotalExtreamGold");
}

// Rows 12 to 16: the owned records, each list replacing what the account held.
void ApplyOwned(const Json::Value& reply, GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    a.XmanCardInfoMap.clear();
    for (const Json::Value& row : JsonRead::Array(reply, "XManCardInfo")) {
        XmanCardInfo card;
        card.DBIdx = static_cast<int>(JsonRead::Uint(row, "DBIdx"));
        card.XManBaseIdx = JsonRead::Int(row, "XManBaseIdx");
        card.XManLevel = JsonRead::Int(row, "XManLevel");
        card.XManExp = JsonRead::Int(row, "XManExp");
        data.SetAccountXmanCardInfo(card);
    }
    // The Z-Uzi follow from the cards alone: none of an earlier account's may stay.
    data.UpdateAllAccountXmanInfoNew();

    a.ItemInfoMap.clear();
    for (const Json::Value& row : JsonRead::Array(reply, "ItemInfo")) {
        ItemInfo item;
        item.ItemIdx = static_cast<int>(JsonRead::Uint(row, "ItemIdx"));
        item.ItemNum = JsonRead::Int(row, "ItemNum");
        // Keyed by item id, so if an id came twice the later row would replace the earlier one;
        // the amounts are not added up.
        a.ItemInfoMap[item.ItemIdx] = item;
    }

    PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    puzzles->Init();
    for (const Json::Value& row : JsonRead::Array(reply, "PuzzleItemInfo")) {
        PuzzleItemInfo piece;
        piece.PuzzleItemIdx = static_cast<long>(JsonRead::Uint(row, "PuzzleItemIdx"));
        piece.PuzzleItemNum = JsonRead::Int(row, "PuzzleItemNum");
        piece.IsSet = JsonRead::Int(row, "IsSet");
        puzzles->SetPuzzleItemInfo(piece);
    }

    a.SkillInfoMap.clear();
    for (const Json::Value& row : JsonRead::Array(reply, "SkillInfo")) {
        SkillInfo skill;
        skill.SkillBaseIdx = static_cast<int>(JsonRead::Uint(row, "SkillBaseIdx"));
        skill.SkillLevel = JsonRead::Int(row, "SkillLevel");
        skill.SkillCardNum = JsonRead::Int(row, "SkillCardNum");
        a.SkillInfoMap[skill.SkillBaseIdx] = skill;
    }

    a.StageInfoMap.clear();
    for (const Json::Value& row : JsonRead::Array(reply, "StageInfo")) {
        StageInfo stage;
        stage.Castle = JsonRead::Int(row, "StageKey");
        // The stage number is not in the row; it is worked out from the castle number, which the
        // reply calls StageKey and which is also the key of the map.
        stage.Stage = GGGameData::GetStageNumWithCastleNum(stage.Castle);
        stage.Star = JsonRead::Int(row, "Star");
        stage.HighScore = static_cast<int>(JsonRead::Uint(row, "HighScore"));
        stage.MaxCombo = JsonRead::Int(row, "MaxCombo");
        stage.AutoPlayCount = JsonRead::Int(row, "AutoPlayCount");
        a.StageInfoMap[stage.Castle] = stage;
    }
}

// Row 17: castles beyond the parts of the map that are out are not open yet; the first castle of a
// part that is out opens once the last one before it has a star.
void CapCastles(bool partOut, CastleCap cap, GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    if (!partOut) {
        // With the part closed, an opened castle of 95 against a cap of 80 becomes 80, while 42
        // stays 42. Stars play no role in this branch.
        a.OpenedNormalCastle = std::min(a.OpenedNormalCastle, cap.normal);
        a.OpenedHardCastle = std::min(a.OpenedHardCastle, cap.hard);
        return;
    }
    // Only an account standing exactly at the cap moves on: 80 with a star becomes 81, and 80
    // without one stays. An account already at 85 is left alone, so applying a reply again does
    // not push it further.
    if (a.OpenedNormalCastle == cap.normal && HasStar(data, cap.normal)) {
        a.OpenedNormalCastle = cap.normal + 1;
    }
    if (a.OpenedHardCastle == cap.hard && HasStar(data, cap.hard)) {
        a.OpenedHardCastle = cap.hard + 1;
    }
}

// Row 18: the stars reached, the platform achievements the platform has not confirmed yet sent
// again, then every counter.
void ApplyAchievements(const Json::Value& reply, GGGameData& data, AchieveParam& param) {
    AchieveManager* achievements = AchieveManager::sharedAchieveManager();
    for (const Json::Value& row : JsonRead::Array(reply, "AchieveInfo")) {
        const int idx = JsonRead::Int(row, "AchieveIdx");
        const int star = JsonRead::Int(row, "AchieveStar");
        const int confirmed[3] = {JsonRead::Int(row, "IsGoogleComplete01"),
                                  JsonRead::Int(row, "IsGoogleComplete02"),
                                  JsonRead::Int(row, "IsGoogleComplete03")};
        // The stars and confirmations are stored before the table entry is looked up. An index
        // without an entry is logged and skipped, and the remaining rows are still handled.
        achievements->SetAchieveAll(idx, star, confirmed[0], confirmed[1], confirmed[2]);
        const AchieveInfo* info = achievements->GetAchieveInfo(idx);
        if (!info) {
            GGCommonUtil::LOG("Account reply: no achievement %d in the table", idx);
            continue;
        }
        const std::string* ids[3] = {&info->GoogleId1, &info->GoogleId2, &info->GoogleId3};
        // Goes through the stars reached, at most three because there are three ids. With a star
        // value of 2 and confirmations 1, 0, 0, only the second id is sent: the first is confirmed
        // and the third is not reached. A star value of 0 sends nothing.
        for (int reached = 0; reached < std::min(star, 3); ++reached) {
            // An achievement without a store id has nothing to send.
            if (confirmed[reached] == 0 && !ids[reached]->empty()) {
                PlatformManager::sharedPlatformManager()->SendAchievement(ids[reached]->c_str());
            }
        }
    }
    const AccountInfo& a = data.m_AccountInfo;
    // These totals are taken from the account, so the owned cards, skills and stages must already
    // be the ones from this reply. The parameters are handed over last, when both halves are
    // filled.
    data.GetXManCount(&param.XManCount, &param.MaxXManCount);
    data.GetSkillCount(&param.SkillCount, &param.MaxSkillCount);
    param.CanonLevel = a.CanonLevel;
    param.StorageLevel = a.StorageLevel;
    data.GetStageStarCount(&param.StarStage1, &param.StarStage2, &param.StarStage3);
    achievements->SetAchieveParam(param);
}

// Rows 19 to 24: ranking, event stages, coupons, sales and the first purchases.
void ApplyRankingEventsAndShop(const Json::Value& reply, GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    const Json::Value& rank = JsonRead::Member(reply, "MyRankInfo");
    // With a missing or empty rank object the score already held stays, rather than dropping to 0.
    if (rank.isObject() && !rank.empty()) {
        a.MyRankScore = JsonRead::Int(rank, "HighScore");
    }
    a.SetRankNation(JsonRead::String(reply, "RankNation").c_str());
    // Both remaining times are multiplied by 60 before they are stored, so 2.5 in the reply
    // becomes a countdown of 150.
    a.EventStageStartCountdown = JsonRead::Float(reply, "EventStageStartRemainTime") * 60;
    a.EventStageEndCountdown = JsonRead::Float(reply, "EventStageEndRemainTime") * 60;
    a.EventStageInfoMap.clear();
    for (const Json::Value& row : JsonRead::Array(reply, "EventStageInfo")) {
        data.UpdateEventStageInfo(JsonRead::Int(row, "StageKey"), JsonRead::Int(row, "Star"),
                                  JsonRead::Int(row, "HighScore"), JsonRead::Int(row, "MaxCombo"),
                                  JsonRead::Int(row, "IsClear") != 0);
    }
    a.TolvaneCoupon = JsonRead::String(reply, "TolvaneCoupon");
    a.SalePercent = JsonRead::Int(reply, "SalePercent");
    a.GemSale = JsonRead::Int(reply, "GemSale");
    a.ShowADUI = JsonRead::Bool(reply, "ShowADUI") ? 1 : 0;
    // Without FirstBuy every pack is marked as bought and the purchase list is not read. With it,
    // the list decides which packs get the mark.
    if (!JsonRead::Bool(reply, "FirstBuy")) {
        std::fill(std::begin(a.GemPackBought), std::end(a.GemPackBought), 1);
        return;
    }
    for (const Json::Value& row : JsonRead::Array(reply, "BillingItemInfo")) {
        // The id becomes an index by subtraction: 51010008 gives 2. The list may hold other items
        // too, and 51010005 would give -1, so the range check keeps those from writing outside the
        // array.
        const int pack = JsonRead::Int(row, "GameItemIdx") - kFirstGemPack;
        if (pack >= 0 && pack < static_cast<int>(std::size(a.GemPackBought))) {
            a.GemPackBought[pack] = 1;
        }
    }
}

// Rows 25 and 26: the attendance days, and the events already rewarded.
void ApplyAttendanceAndRewards(const Json::Value& reply, GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    const Json::Value& attendance = JsonRead::Member(reply, "Attendance");
    if (attendance.isObject() && !attendance.empty()) {
        static constexpr const char* kDays[] = {"Day00", "Day01", "Day02", "Day03",
                                                "Day04", "Day05", "Day06", "Day07"};
        // Attendance starts as on and is switched off again only if all eight days are received.
        // Seven received days and one claimable day leave it on with the claimable flag set; eight
        // received days turn both off.
        a.AttendanceOn = 1;
        bool allReceived = true;
        bool claimable = false;
        for (std::size_t day = 0; day < std::size(kDays); ++day) {
            a.AttendanceDay[day] = JsonRead::Int(attendance, kDays[day]);
            claimable = claimable || a.AttendanceDay[day] == kAttendanceClaimable;
            allReceived = allReceived && a.AttendanceDay[day] == kAttendanceReceived;
        }
        a.AttendanceClaimable = claimable ? 1 : 0;
        if (allReceived) {
            a.AttendanceOn = 0;
        }
    }
    for (const Json::Value& row : JsonRead::Array(reply, "EventReward")) {
        data.m_mapEventData.erase(JsonRead::Int(row, "EventIdx"));
    }
    // Must come after the days have been read, since they decide whether attendance is still on.
    // Once it is off, its event type is removed as well, whether or not the reply listed it as
    // rewarded.
    if (!a.AttendanceOn) {
        data.EraseEventType(kEventTypeAttendance);
    }
}

// The cannon of the account's level: the title takes the level row's hit points for the current and
// the maximum and its attack, without the player level's bonus.
void SettleCannon(GGGameData& data) {
    const int level = data.m_AccountInfo.CanonLevel;
    data.SetBulletLevel(level);
    data.SetCannonLevel(level);
    const CannonData* row = data.GetCannonTable(level);
    // Both levels are set even when the table has no row for them; only the hit points and attack
    // are then left as they are.
    if (!row) {
        GGCommonUtil::LOG("Account reply: no cannon row for level %d, the cannon keeps its basic values",
                          level);
        return;
    }
    // Written after the two level calls, so these are the values that stand when the function
    // ends.
    data.m_CannonInfo.CannonHP = row->HP;
    data.m_CannonInfo.CannonBaseHP = row->HP;
    data.m_CannonInfo.CannonAP = row->AP;
}

// The last castles shown fall back to the newest opened ones, and the stage choice follows them.
void SettleStageChoice(GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    // A remembered castle without a stage record is replaced. If castle 85 was shown last but has
    // no record and the newest opened one is 80, the choice becomes 80. This relies on the opened
    // castles having been capped already.
    if (!data.GetStageInfoWithCastleNum(a.LastNormalCastle)) {
        a.LastNormalCastle = a.OpenedNormalCastle;
    }
    if (!data.GetStageInfoWithCastleNum(a.LastHardCastle)) {
        a.LastHardCastle = a.OpenedHardCastle;
    }
    // The choice is taken from the normal campaign; the hard castle is settled above but does not
    // affect it.
    data.StageKey = a.LastNormalCastle;
    data.StageKind = GGGameData::GetStageNumWithCastleNum(a.LastNormalCastle);
}

// The saved battle line-up keeps only what the account owns: an item as many times as it is held, the
// Z-Uzi it has, hero skills it has learnt.
void SettleLineUp(GGGameData& data) {
    AccountInfo& a = data.m_AccountInfo;
    const std::size_t itemSlots = std::size(a.ItemSlotIndex);
    // The counting works on a copy because slots are cleared along the way. Counting in the live
    // array would make later slots of the same item see fewer uses than were saved.
    int saved[std::size(a.ItemSlotIndex)];
    std::copy(std::begin(a.ItemSlotIndex), std::end(a.ItemSlotIndex), saved);
    for (std::size_t slot = 0; slot < itemSlots; ++slot) {
        const int item = saved[slot];
        // How many times this item occurs up to and including this slot. With one piece held and
        // the item saved in slots 0 and 2, slot 0 needs 1 and stays, while slot 2 needs 2 and is
        // emptied. A 0 marks an empty slot and is skipped.
        const int needed = static_cast<int>(std::count(saved, saved + slot + 1, item));
        if (item != 0 && !data.IsAccountItemWithNum(item, needed)) {
            a.ItemSlotIndex[slot] = 0;
        }
    }
    for (int& xman : a.XmanSlotIndex) {
        if (xman != 0 && !data.IsAccountXMan(xman)) {
            xman = 0;
        }
    }
    for (const HeroSkill& hero : kHeroSkills) {
        // A reference into the account, so assigning the fallback changes the saved choice itself.
        // The choice is a type number within its owner's skills and must be turned into a skill
        // base index before ownership can be checked.
        int& choice = a.*hero.choice;
        if (!data.IsAccountSkill(GGGameData::GetSkillBaseIndexByTypeNum(hero.owner, choice))) {
            choice = hero.fallback;
        }
    }
}

} // namespace

// Returns false, with the account untouched, when the reply is for another account; otherwise all
// steps run and it returns true. A single bad row or missing table entry does not make it fail.
bool UserInfoReply::Apply(const Json::Value& reply) {
    GGGameData& data = *GGGameData::sharedGameData();
    const Json::Value& user = JsonRead::Member(reply, "UserInfo");
    // The identity check precedes every write, because the steps below clear the owned records and
    // could not be undone halfway.
    if (JsonRead::Uint(user, "UIDX") != static_cast<unsigned>(data.m_AccountInfo.UIDX)) {
        GGCommonUtil::LOG("Error :: Not Match UIDX");
        return false;
    }
    AchieveParam param;
    ApplyProgress(reply, user, data);
    ReadBattleCounters(reply, param);
    ApplyOwned(reply, data);
    // The two caps work in either combination. With the first part out and the second not, a
    // starred castle 80 opens 81, which the second cap of 100 leaves alone. With the first part
    // closed, nothing exceeds 80, so the second call finds nothing to open.
    CapCastles(data.m_NewMap01, kFirstMapCap, data);
    CapCastles(data.m_NewMap02, kSecondMapCap, data);
    ApplyAchievements(reply, data, param);
    ApplyRankingEventsAndShop(reply, data);
    ApplyAttendanceAndRewards(reply, data);

    SettleCannon(data);
    // The manager does not exist until the title scene has made it, so null is normal here and the
    // check is skipped. It looks at the star of castle 1 and therefore has to follow the stage
    // records.
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
        tutorial->TutorialSkipCheck();
    }
    SettleStageChoice(data);
    // Runs after the owned items, cards and skills were replaced, so the line-up is checked
    // against this reply and not against what the account held before.
    SettleLineUp(data);
    return true;
}
