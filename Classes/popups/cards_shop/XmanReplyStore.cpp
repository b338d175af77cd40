/*
 * Copies an X-Man from a server reply into the account and keeps the achievement counts in step.
 * StoreXman refuses an unknown index before anything is written, and calls ReportXmanCounts only
 * after storing, so the new X-Man is counted.
 */
#include "popups/cards_shop/XmanReplyStore.h"

#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/RunningGameScene.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"

namespace {

constexpr int kXmanCount = 20;

// Checks the index by a round trip: index to slot, then slot back to base index. An index that
// merely shares a slot with a different base index fails, as does one whose slot lies outside 0 to
// 19.
bool IsZuzi(int baseIndex) {
    const int slot = GGGameData::GetXmanSlotNumByIndex(baseIndex);
    return slot >= 0 && slot < kXmanCount && GGGameData::GetAllienceXmanBaseIndexBySlot(slot) == baseIndex;
}

} // namespace

bool XmanReplyStore::StoreXman(const Json::Value& xman) {
    XmanInfo info;
    info.XManBaseIdx = JsonRead::Int(xman, "XManBaseIdx");
    if (!IsZuzi(info.XManBaseIdx)) {
        GGCommonUtil::LOG("X-Man reply: %d is no X-Man, not stored", info.XManBaseIdx);
        return false;
    }
    info.XManLevel = JsonRead::Int(xman, "XManLevel");
    info.XManExp = JsonRead::Int(xman, "XManExp");
    info.AddRate = JsonRead::Int(xman, "FailCount");
    GGGameData::sharedGameData()->SetAccountXmanInfo(info);
    ReportXmanCounts();
    return true;
}

void XmanReplyStore::ReportXmanCounts() {
    int owned = 0;
    int atMax = 0;
    GGGameData::sharedGameData()->GetXManCount(&owned, &atMax);
    AchieveManager::sharedAchieveManager()->SetXManCount(owned);
    AchieveManager::sharedAchieveManager()->SetMaxXManCount(atMax);
}

void XmanReplyStore::RefreshAssets() {
    if (BaseScene* scene = RunningGameScene()) {
        scene->UpdateAssetInfo();
    }
}
