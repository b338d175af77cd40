/*
 * Two lookups of the tagged scene child; the cast passes a null node on as null.
 */
#include "battle/EffBattleLayer.h"

#include "app/BaseScene.h"
#include "base/Director.h"

eng::Node* EffBattleLayer::FindLayerNode() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    return scene ? scene->getChildByTag(kSceneLayerPlay) : nullptr;
}

EffBattleLayer* EffBattleLayer::Find() {
    return dynamic_cast<EffBattleLayer*>(FindLayerNode());
}
