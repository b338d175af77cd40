/*
 * Overwrites the shared account and its stage records with one fixed state of progress, so that
 * tests can compare against exact numbers.
 */
#include "StageMapAccount.h"

#include "data/GGGameData.h"

namespace stage_map_test {

namespace {

// AddStage has to come first, so that the lookup finds the record that gets the stars.
void AddRecord(GGGameData& data, int castle, int star) {
    data.AddStage(castle);
    StageInfo* record = data.GetStageInfoWithCastleNum(castle);
    record->Star = star;
    record->IsClear = 1;
}

} // namespace

void SetCampaignProgress() {
    GGGameData& data = *GGGameData::sharedGameData();
    AccountInfo& account = data.m_AccountInfo;
    account.Level = 10;
    account.Gem = 30;
    account.Bulra = 15;
    account.OpenedNormalCastle = 12;
    account.OpenedHardCastle = 1005;
    account.NewOpenedCastle = 0;
    account.NewOpenedContinent = 0;
    account.LastNormalCastle = 3;
    account.LastHardCastle = 1001;
    account.TotalAutoPlayCount = 4;
    account.CanFreeResetAutoPlay = 1;
    account.AutoPlayResult = 0;
    // Drops the records already there, so that the castles added below are the whole map.
    account.StageInfoMap.clear();
    for (int castle = 1; castle <= 11; ++castle) {
        AddRecord(data, castle, (castle - 1) % 3 + 1);
    }
    for (int castle = 1001; castle <= 1004; ++castle) {
        // Counting from 1001 starts the turn of stars afresh: castle 1004 gives 3 % 3 + 1 = 1
        // star.
        AddRecord(data, castle, (castle - 1001) % 3 + 1);
    }
    // Derived from the same castle as StageKey, so the two agree.
    data.StageKind = GGGameData::GetStageNumWithCastleNum(3);
    data.StageKey = 3;
}

} // namespace stage_map_test
