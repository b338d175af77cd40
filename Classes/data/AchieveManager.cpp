/*
 * Keeps the achievement table in step with the player's counters and raises the account's badge
 * when a next star is within reach. Rows come from the data file without progress; SetAchieveParam
 * then fills all counters at once, while the single setters go through SetCounter. Both paths end
 * in SetAchieveNew, which compares progress with the target after the claimed stars. The table
 * must be loaded before counters or stars are set, because setters skip achievements that are not
 * in it.
 */
#include "data/AchieveManager.h"

#include "data/DataFileReader.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"

#include <cstdint>

namespace {

constexpr const char* kAchieveFile = "Data/ListAchieve_All.dat";

// The counter each Idx watches, Idx 1 first.
constexpr int AchieveParam::*kCounters[] = {
    &AchieveParam::MonsterA,      &AchieveParam::MonsterB,       &AchieveParam::MonsterC,
    &AchieveParam::MonsterD,      &AchieveParam::MonsterE,       &AchieveParam::MonsterF,
    &AchieveParam::MonsterDragon, &AchieveParam::XManCount,      &AchieveParam::SkillCount,
    &AchieveParam::TotalItemCount, &AchieveParam::TotalStageGold, &AchieveParam::MaxXManCount,
    &AchieveParam::CanonLevel,    &AchieveParam::StorageLevel,   &AchieveParam::MaxSkillCount,
    &AchieveParam::StarStage1,    &AchieveParam::StarStage2,     &AchieveParam::StarStage3,
    &AchieveParam::TotalExtreamGold,
};
constexpr int kCounterCount = static_cast<int>(sizeof kCounters / sizeof kCounters[0]);
// An Idx is a place in this table plus one, so adding or removing a counter must be matched here
// and in the numbers the setters pass.
static_assert(kCounterCount == 19);

// Fills just the columns of the file; star, progress and complete keep their zeros until the
// setters run.
AchieveInfo ReadAchieve(const Json::Value& row) {
    AchieveInfo info;
    info.Idx = JsonRead::Int(row, "Idx");
    info.StrIdx = static_cast<unsigned>(JsonRead::Int(row, "StrIdx"));
    info.DescStrIdx = static_cast<unsigned>(JsonRead::Int(row, "DescStrIdx"));
    info.Target1 = JsonRead::Int(row, "Target1");
    info.Reward1 = JsonRead::Int(row, "Reward1");
    info.Exp1 = JsonRead::Int(row, "Exp1");
    info.Target2 = JsonRead::Int(row, "Target2");
    info.Reward2 = JsonRead::Int(row, "Reward2");
    info.Exp2 = JsonRead::Int(row, "Exp2");
    info.Target3 = JsonRead::Int(row, "Target3");
    info.Reward3 = JsonRead::Int(row, "Reward3");
    info.Exp3 = JsonRead::Int(row, "Exp3");
    info.GoogleId1 = JsonRead::String(row, "GoogleId1");
    info.GoogleId2 = JsonRead::String(row, "GoogleId2");
    info.GoogleId3 = JsonRead::String(row, "GoogleId3");
    info.Gamecenter = JsonRead::String(row, "Gamecenter");
    return info;
}

} // namespace

AchieveManager* AchieveManager::sharedAchieveManager() {
    static AchieveManager* instance = new AchieveManager();
    return instance;
}

int AchieveManager::LoadListAchieveData() {
    // Clearing comes first, so a missing or unparsable file leaves the table empty. A reload also
    // discards stars and progress, which must then be set again.
    achieves_.clear();
    Json::Value root;
    switch (DataFileReader::Read(kAchieveFile, root)) {
    case DataFileReader::Result::Missing:
        return 1;
    case DataFileReader::Result::Unparsable:
        return 0;
    case DataFileReader::Result::Ok:
        break;
    }
    for (const Json::Value& row : JsonRead::Array(root, "ListAchieve")) {
        if (row.isObject()) {
            const AchieveInfo info = ReadAchieve(row);
            achieves_.emplace(info.Idx, info);
        }
    }
    return 1;
}

// `idx` must be 1 to 19, which the caller checks; 8 reads place 7, XManCount.
int AchieveManager::CounterOf(const AchieveParam& param, int idx) { return param.*kCounters[idx - 1]; }

void AchieveManager::SetAchieveNew(const AchieveInfo& info) {
    const int targets[3] = {info.Target1, info.Target2, info.Target3};
    // The number of claimed stars is also the index of the next target. With targets 10, 50, 100
    // and one star claimed, progress 50 sets the badge and 49 does not; at three stars no target
    // is left and the range check prevents a read past the array.
    if (info.star >= 0 && info.star < 3 && info.progress >= targets[info.star]) {
        GGGameData::sharedGameData()->m_AccountInfo.NewAchieveBadge = 1;
    }
}

void AchieveManager::SetAchieveParam(const AchieveParam& param) {
    param_ = param;
    for (auto& [idx, info] : achieves_) {
        // An Idx outside the counter table keeps its progress, as CounterOf would index out of
        // bounds.
        if (idx >= 1 && idx <= kCounterCount) {
            info.progress = CounterOf(param_, idx);
        }
    }
    for (const auto& entry : achieves_) {
        SetAchieveNew(entry.second);
    }
}

// `counter` and `idx` must name the same entry of kCounters, or the progress would follow another
// counter than SetAchieveParam uses. The counter is stored even when the table has no such
// achievement.
void AchieveManager::SetCounter(int AchieveParam::*counter, int idx, int value) {
    param_.*counter = value;
    if (AchieveInfo* info = GetAchieveInfo(idx)) {
        info->progress = value;
        SetAchieveNew(*info);
    }
}

void AchieveManager::SetXManCount(int count) { SetCounter(&AchieveParam::XManCount, 8, count); }
void AchieveManager::SetMaxXManCount(int count) { SetCounter(&AchieveParam::MaxXManCount, 12, count); }
void AchieveManager::SetSkillCount(int count) { SetCounter(&AchieveParam::SkillCount, 9, count); }
void AchieveManager::SetMaxSkillCount(int count) { SetCounter(&AchieveParam::MaxSkillCount, 15, count); }
void AchieveManager::SetCanonLevel(int level) { SetCounter(&AchieveParam::CanonLevel, 13, level); }
void AchieveManager::SetStorageLevel(int level) { SetCounter(&AchieveParam::StorageLevel, 14, level); }
void AchieveManager::SetTotalItemCount(int count) { SetCounter(&AchieveParam::TotalItemCount, 10, count); }

// The badge is left as it was, so after a claim it stays set until RefreshAchieveNew runs.
void AchieveManager::SetAchieveStar(int idx, int star, int value) {
    AchieveInfo* info = GetAchieveInfo(idx);
    if (!info) {
        return;
    }
    info->star = star;
    if (star >= 1 && star <= 3) {
        // Stars count from 1 and the array from 0: star 2 writes complete[1].
        info->complete[star - 1] = value;
    }
}

void AchieveManager::SetAchieveAll(int idx, int star, int first, int second, int third) {
    if (AchieveInfo* info = GetAchieveInfo(idx)) {
        info->star = star;
        info->complete[0] = first;
        info->complete[1] = second;
        info->complete[2] = third;
    }
}

// The pointer leads into the map and stays valid until the table is loaded again or released.
AchieveInfo* AchieveManager::GetAchieveInfo(int idx) {
    auto found = achieves_.find(idx);
    return found == achieves_.end() ? nullptr : &found->second;
}

AchieveInfo* AchieveManager::GetAchieveInfo(const char* id) {
    // A missing id column reads as "", so an empty id would match the first achievement without one.
    if (!id || !*id) {
        return nullptr;
    }
    // Gamecenter ids are not compared, so looking one up gives null unless it equals one of the
    // three Google ids.
    for (auto& entry : achieves_) {
        AchieveInfo& info = entry.second;
        if (info.GoogleId1 == id || info.GoogleId2 == id || info.GoogleId3 == id) {
            return &info;
        }
    }
    return nullptr;
}

bool AchieveManager::RefreshAchieveNew() {
    std::uint8_t& flag = GGGameData::sharedGameData()->m_AccountInfo.NewAchieveBadge;
    // SetAchieveNew can just raise the flag, so it must be lowered before the pass for a claimed
    // star to stop counting.
    flag = 0;
    for (const auto& entry : achieves_) {
        SetAchieveNew(entry.second);
    }
    return flag != 0;
}
