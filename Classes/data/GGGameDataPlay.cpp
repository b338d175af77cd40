/*
 * Resets the state of a play session and derives the cannon's and the mana's working values from
 * account levels. Clear drops the stage and cannon state, while PlayInfoClear restarts the
 * counters and then rebuilds cannon and mana through the setters. Table lookups use a level
 * brought into range first, and current hit points and mana are capped by maxima that must be set
 * before them.
 */
#include "data/GGGameData.h"

#include "app/GGCommonUtil.h"

#include <algorithm>

namespace {

constexpr int kMaxUpgradeLevel = 50;

// Cannon and storage levels come from the account; a new account has level 0 and the upgrade tables
// hold 1 to 50, so the lookups use the level within that range.
int UpgradeLevel(int level) {
    return std::clamp(level, 1, kMaxUpgradeLevel);
}

// 1 for levels 1 to 10 ... 5 for 41 to 49, 6 for 50.
int BulletTierOfLevel(int level) {
    // Subtracting 1 first keeps a multiple of ten in the lower tier: 10 gives 9 / 10 + 1 = 1, 11
    // gives 2.
    return level >= kMaxUpgradeLevel ? 6 : (level - 1) / 10 + 1;
}

} // namespace

void GGGameData::Clear() {
    m_vecFilter.clear();
    m_CannonPos = eng::Vec2();
    // Drops bullet level and tier too; PlayInfoClear or the two level setters fill them again.
    m_CannonInfo = CannonInfo();
    m_PlayInfo.MissionIndex = 0;
    m_NextExtraBirdTime = 0;
    m_ExtraBirdCount = 0;
    StageKind = kStageKind_None;
    StageKey = 0;
    m_StageWaveCount = 0;
    m_ReadyPage = 0;
    m_ReadyXmanRefresh = 0;
    m_ShowOffers = 1;
}

void GGGameData::PlayInfoClear() {
    // Clear alone sets the mission index; everything else starts over.
    PlayInfo counters;
    counters.MissionIndex = m_PlayInfo.MissionIndex;
    m_PlayInfo = counters;
    PlayState = kPlayState_Idle;
    m_FrameKillCount = 0;
    m_LobbyLeft = 0;
    m_BattleLeft = 0;
    m_BattleSuccess = 0;

    SetBulletLevel(m_AccountInfo.CanonLevel);
    SetCannonLevel(m_AccountInfo.CanonLevel);

    float storage = 0;
    if (const StorageData* row = GetAccountStorageRow()) {
        storage = static_cast<float>(row->StorageAmount);
    } else {
        GGCommonUtil::LOG("PlayInfoClear: no storage row for level %d, the storage holds no mana",
                          m_AccountInfo.StorageLevel);
    }
    SetManaValue(storage + m_AccountInfo.LevelMP);
    m_GenDelay = 1.42f;
    m_ClimbHeight = 70;
}

const StorageData* GGGameData::GetAccountStorageRow() const {
    return GetStorageTable(UpgradeLevel(m_AccountInfo.StorageLevel));
}

void GGGameData::SetCannonLevel(int level) {
    const int used = UpgradeLevel(level);
    m_CannonInfo.BulletTier = BulletTierOfLevel(used);

    // Without a row these defaults replace the values of the previous level, which would otherwise
    // stay.
    const CannonInfo defaults;
    const CannonData* row = GetCannonTable(used);
    if (!row) {
        GGCommonUtil::LOG("SetCannonLevel: no cannon row for level %d, the cannon keeps its basic values",
                          level);
    }
    m_CannonInfo.CannonBaseHP = row ? row->HP : defaults.CannonBaseHP;
    m_CannonInfo.CannonAP = row ? row->AP : defaults.CannonAP;
    m_CannonInfo.FireDelay = row ? row->LevelFireDelay : defaults.FireDelay;
    m_CannonInfo.BaseFireDelay = m_CannonInfo.FireDelay;
    // Refills the cannon, and must follow the base HP assignment because the maximum is computed
    // from it.
    m_CannonInfo.CannonHP = GetCannonHPMax();
}

void GGGameData::SetBulletLevel(int level) {
    // Level 0 stays 0 here, whereas SetCannonLevel treats it as 1.
    m_CannonInfo.BulletLevel = std::min(level, kMaxUpgradeLevel);
}

float GGGameData::GetCannonHPMax() const {
    return m_CannonInfo.CannonBaseHP + m_AccountInfo.LevelHP;
}

float GGGameData::GetCannonDamage() const {
    return m_CannonInfo.CannonAP + m_AccountInfo.LevelAP;
}

void GGGameData::SetCannonHP(float hp) {
    const float max = GetCannonHPMax();
    if (m_PlayInfo.bInvincible) {
        // While invincible, any value passed in, even 0, leaves the cannon full.
        m_CannonInfo.CannonHP = max;
    } else {
        m_CannonInfo.CannonHP = hp <= 0 ? 0 : std::min(hp, max);
    }
}

void GGGameData::SetManaValue(float mana) {
    m_MaxMana = mana;
    m_CurMana = mana;
}

void GGGameData::SetCurManaValue(float mana) {
    m_CurMana = std::min(mana, m_MaxMana);
}
