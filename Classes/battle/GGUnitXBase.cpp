#include "battle/GGUnitXBase.h"

#include "data/ListEnemyData.h"

void GGUnitXBase::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnit::SetInfo(kind, id, hp, ap, speed);
    if (m_pEnemyData) {
        m_fStayTime = m_pEnemyData->DisappearTime;
    }
}

std::string GGUnitXBase::describe() const {
    return "GGUnitXBase";
}
