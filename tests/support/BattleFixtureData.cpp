/*
 * Puts the shared game data into a known state before a battle and empties it, with the unit and
 * stage managers, afterwards; these are singletons, so anything left in them would carry over to
 * the next test.
 */
#include "BattleFixtureData.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <iterator>

namespace testing_support {

void LoadBattleFixtureData() {
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadContentTables();
    AccountInfo& account = data->m_AccountInfo;
    account.CanonLevel = 1;
    account.StorageLevel = 1;
    account.RewardPoint = 0;
    account.KangSkill = account.YouSkill = account.LeeSkill = 0;
    std::fill(std::begin(account.ItemSlotIndex), std::end(account.ItemSlotIndex), 0);
    std::fill(std::begin(account.XmanSlotIndex), std::end(account.XmanSlotIndex), 0);
}

void ClearBattleState() {
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->StageKey = 0;
    data->PlayState = kPlayState_Idle;
    // The file lookup is shared as well: a later test has to set its own roots, as BattleFieldTest
    // does in SetUp.
    eng::FileUtils::getInstance().setSearchRoots({});
}

} // namespace testing_support
