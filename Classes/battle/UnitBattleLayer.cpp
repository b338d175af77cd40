#include "battle/UnitBattleLayer.h"

#include "battle/EffBattleLayer.h"
#include "nodes/Node.h"

UnitBattleLayer* UnitBattleLayer::Find() {
    return dynamic_cast<UnitBattleLayer*>(EffBattleLayer::FindLayerNode());
}
