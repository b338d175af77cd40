#pragma once

#include "data/AchieveInfo.h"
#include "data/AchieveParam.h"

#include <map>

// The achievement table with the player's progress, and the account's new-achievement flag, which it
// sets when an achievement reaches the target of its next star (only RefreshAchieveNew clears it).
// Created on first use, never destroyed; the table is empty until LoadListAchieveData runs, which
// nothing calls yet. Main thread only.
class AchieveManager {
public:
    static AchieveManager* sharedAchieveManager();
    void Init() {}

    // Empties the table and loads "Data/ListAchieve_All.dat"; a repeated Idx keeps its first entry.
    // 0 when the file does not parse (logged), 1 otherwise (a missing file too).
    int LoadListAchieveData();

    // Stores the counters and sets each achievement's progress from the counter its Idx watches; then
    // every achievement that reached its next star sets the new flag.
    void SetAchieveParam(const AchieveParam& param);
    // One counter each, with the progress of the achievement watching it (Idx 8, 12, 9, 15, 13, 14, 10).
    void SetXManCount(int count);
    void SetMaxXManCount(int count);
    void SetSkillCount(int count);
    void SetMaxSkillCount(int count);
    void SetCanonLevel(int level);
    void SetStorageLevel(int level);
    // Items used.
    void SetTotalItemCount(int count);

    // The claimed stars; `value` is the completion of star 1, 2 or 3 (other star numbers set the star only).
    void SetAchieveStar(int idx, int star, int value);
    void SetAchieveAll(int idx, int star, int first, int second, int third);

    AchieveInfo* GetAchieveInfo(int idx);
    // The first achievement in Idx order with that store-platform id as any of its three; null for an
    // empty id, which a missing id column also reads as.
    AchieveInfo* GetAchieveInfo(const char* id);
    const std::map<int, AchieveInfo>& GetAchieveList() const { return achieves_; }
    const AchieveParam& GetAchieveParam() const { return param_; }

    // Clears the new flag, evaluates every achievement again and answers the flag.
    bool RefreshAchieveNew();
    void Release() { achieves_.clear(); }

private:
    AchieveManager() = default;
    // Sets the new flag when the achievement reached the target of its next star; never clears it.
    static void SetAchieveNew(const AchieveInfo& info);
    static int CounterOf(const AchieveParam& param, int idx);
    // Stores one counter and the progress of the achievement that watches it.
    void SetCounter(int AchieveParam::*counter, int idx, int value);

    std::map<int, AchieveInfo> achieves_;
    AchieveParam param_;
};
