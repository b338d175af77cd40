/*
 * Gives X-Man unit tests a bare layer in a running scene, with no battle around it. SetUp fills an
 * enemy row and a skill row with defaults that a test may change before it calls Spawn, which
 * builds a unit from them. Step then drives that unit by hand, and Weapons finds what it has
 * thrown onto the layer.
 */
#include "XunitField.h"

#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

void XunitField::SetUp() {
    EngineTest::SetUp();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_FirstArea;
    data->PlayState = kPlayState_Play;
    data->m_CannonPos = eng::Vec2(820, 400);
    eng::Scene* scene = eng::Scene::create();
    layer = eng::Layer::create();
    layer->setTag(1006);
    scene->addChild(layer);
    director().runWithScene(scene);
    // A fixed seed makes every test start from the same random draws.
    eng::Random::seed(1234);
    GGUnitManager::sharedUnitManager()->Clear();
    enemyRow = ListEnemyData();
    enemyRow.HP = 100;
    skillRow = ListSkillData();
    skillRow.Damage = 10;
    skillRow.DamageDelay = 1;
    skillRow.DamageInterval = 0.25f;
    skillRow.DamageRepeat = 3;
    skillRow.DamageDuration = 2;
}

void XunitField::TearDown() {
    GGUnitManager::sharedUnitManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
    EngineTest::TearDown();
}

GGUnitXBase* XunitField::Spawn(const Factory& make, _kAnimChar kind, bool alliance, eng::Vec2 at) {
    GGUnitXBase* unit = make();
    EXPECT_NE(nullptr, unit);
    if (!unit) {
        return nullptr;
    }
    unit->SetEnemyData(&enemyRow);
    unit->SetSkillData(&skillRow);
    // An ally with Stamina lives on that: with Stamina 30 and HP 0 it starts at 30. An enemy takes
    // HP even if the row has Stamina.
    const float life = alliance && enemyRow.Stamina > 0 ? enemyRow.Stamina : enemyRow.HP;
    unit->SetInfo(kind, 900, life, skillRow.Damage, enemyRow.Speed);
    unit->SetAlliance(alliance);
    unit->setPosition(at);
    unit->ChangeAnim(kAnimState_XmanAppear, false);
    unit->setVisible(true);
    layer->addChild(unit, 40);
    return unit;
}

// Updates the unit before each engine frame. The removal flag is tested every time, so updates
// stop once the unit is done while the frames go on; with null only the frames run.
void XunitField::Step(GGUnitXBase* unit, int n) {
    for (int i = 0; i < n; ++i) {
        if (unit && !unit->IsRemove()) {
            unit->update(kDt);
        }
        frames(1);
    }
}

std::vector<EffAnim*> XunitField::Weapons(int tag) const {
    std::vector<EffAnim*> found;
    for (eng::Node* child : layer->getChildren()) {
        if (auto* weapon = dynamic_cast<EffAnim*>(child); weapon && weapon->getTag() == tag) {
            found.push_back(weapon);
        }
    }
    return found;
}
