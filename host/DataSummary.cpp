/*
 * Loads the tables into the shared game data and achievement manager, then writes their entry
 * counts as name=count pairs in a fixed order. The loaded tables stay in those shared objects
 * after the call.
 */
#include "DataSummary.h"

#include "data/AchieveManager.h"
#include "data/GGGameData.h"

#include <cstddef>
#include <sstream>

std::string LoadDataSummary() {
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadContentTables();
    data->LoadGameUpdatInfo();
    // The Java side's achievement requests look their ids up here.
    AchieveManager* achievements = AchieveManager::sharedAchieveManager();
    // The achievements live in their own manager, so they need a load of their own.
    achievements->LoadListAchieveData();

    // The sizes are read while this array is built, so every load has to come before it. The
    // array's order is the order in the line.
    const std::pair<const char*, std::size_t> sizes[] = {
        {"strings", data->m_mapStringData.size()},
        {"items", data->m_mapItemData.size()},
        {"skills", data->m_mapSkillData.size()},
        {"enemies", data->m_mapEnemyData.size()},
        {"cannon", data->m_mapCannonData.size()},
        {"storage", data->m_mapStorageData.size()},
        {"stages", data->m_mapStageValue.size()},
        {"eventStages", data->m_mapEventStageValue.size()},
        {"drops", data->m_mapStageDrop.size()},
        {"levels", data->m_mapExpValue.size()},
        {"mixes", data->m_mapXManMixInfo.size()},
        {"heroSkills", data->m_mapHeroSkillInfo.size()},
        {"dice", data->m_mapItemDiceRate.size()},
        {"admob", data->m_mapAdmobRate.size()},
        {"extremeRewards", data->m_mapExtreamReward.size()},
        {"events", data->m_mapEventData.size()},
        {"filter", data->m_vecFilter.size()},
        {"achievements", achievements->GetAchieveList().size()},
    };
    std::ostringstream line;
    // With 5 texts and 12 items the line starts "data language=EN strings=5 items=12" when the
    // language is EN.
    line << "data language=" << data->m_AccountInfo.Language;
    for (const auto& size : sizes) {
        line << ' ' << size.first << '=' << size.second;
    }
    return line.str();
}
