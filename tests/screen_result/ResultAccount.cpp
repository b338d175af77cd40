/*
 * Fills the shared game data with the account the result tests start from. Level, currencies and
 * line-up are written straight to the account, while stages and items go through the game data's
 * own methods. Tests compare against these numbers, so changing one here shifts their
 * expectations.
 */
#include "ResultAccount.h"

#include "data/GGGameData.h"

namespace result_test {

namespace {

// The stage is added first so that the lookup finds a record to fill.
void AddStage(GGGameData& data, int castle, int star, int highScore) {
    data.AddStage(castle);
    StageInfo* record = data.GetStageInfoWithCastleNum(castle);
    record->Star = star;
    record->HighScore = highScore;
    record->IsNew = 0;
}

void AddItem(GGGameData& data, int index, int count) {
    ItemInfo item;
    item.ItemIdx = index;
    item.ItemNum = count;
    data.SetAccountItemInfo(item);
}

} // namespace

void SignInResultAccount() {
    GGGameData& data = *GGGameData::sharedGameData();
    AccountInfo& account = data.m_AccountInfo;
    account.SetNickName("Tester");
    account.SetNation("KOR");
    account.Level = 12;
    account.CurExp = 340;
    // These four limits are read from the tables for level 12 and must change together with Level.
    account.MaxExp = data.GetMaxExp(12);
    account.LevelAP = data.GetLevelAP(12);
    account.LevelHP = data.GetLevelHP(12);
    account.LevelMP = data.GetLevelMP(12);
    account.Gold = 12500;
    account.Gem = 100;
    account.Bulra = 15;
    account.OpenedNormalCastle = 6;
    account.OpenedHardCastle = 1002;
    account.RewardPoint = 40;
    account.CanonLevel = 12;
    account.StorageLevel = 8;
    account.XManSlotCount = 2;
    account.KangSkill = 1;
    account.YouSkill = 2;
    account.LeeSkill = 3;
    account.XmanSlotIndex[0] = 72000100;
    account.XmanSlotIndex[1] = 72000200;
    account.MaxExtreamWave = 23;
    account.ExtreamStartWave = 10;
    AddStage(data, 1, 3, 52000);
    AddStage(data, 2, 2, 41000);
    AddStage(data, 3, 1, 20000);
    AddStage(data, 4, 3, 61000);
    // A record without a star still counts as a first play.
    AddStage(data, 5, 0, 0);
    // The newest castle, opened by the win at castle 5.
    AddStage(data, 6, 0, 0);
    AddStage(data, 1001, 2, 30000);
    AddStage(data, 10001, 0, 45000);
    AddItem(data, 54010001, 4);
    AddItem(data, 54010003, 1);
}

} // namespace result_test
