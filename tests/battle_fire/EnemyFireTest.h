/*
 * Opens a battle with an empty field and a cannon at full HP, then lets a test plant enemy fires
 * and defenders straight into it. A fire joins both the layer's children and its enemy fires; a
 * defender, object or unit, has its rect recorded under its id. The placing helpers go through the
 * layer that SetUp stores, so they work only until TearDown.
 */
#pragma once

#include "BattleFieldTest.h"
#include "battle/EffAnim.h"
#include "battle/GGObject.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <algorithm>

// A battle of castle 1 in play, its own spawning held back so that only the units a test places are on
// the field. Each test acts on the layer between frames, as the replay's Call inputs do.
class EnemyFireTest : public testing_support::BattleFieldTest {
protected:
    void SetUp() override {
        BattleFieldTest::SetUp();
        // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
        // TearDown, possibly with `layer` null.
        ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1}));
        RunToPlay();
        layer = testing_support::BattleReplay::Layer();
        ASSERT_NE(nullptr, layer);
        ASSERT_EQ(kPlayState_Play, GGGameData::sharedGameData()->PlayState);
        // This holds back new spawns only; units that came during RunToPlay go with ClearAllEnemy.
        layer->spawnTimer = -1e9f;
        GGUnitManager::sharedUnitManager()->ClearAllEnemy();
        GGGameData::sharedGameData()->SetCannonHP(GGGameData::sharedGameData()->GetCannonHPMax());
    }
    void TearDown() override {
        layer = nullptr;
        BattleFieldTest::TearDown();
    }
    // A fire of 100 x 100 whose hit box (the lower-left quarter of 60 x 60) lies on the cannon's.
    EffAnim* Fire(float damage, bool multi, eng::Vec2 at) {
        EffAnim* fire = EffAnim::create();
        fire->SetInfo(kAnimEff_Ch_enemy_A_weapon_spin, 6156, damage, 0);
        fire->setTag(156);
        fire->setContentSize(eng::Size(100, 100));
        fire->SetMultiHit(multi);
        fire->setPosition(at);
        layer->addChild(fire, 44);
        layer->RegisterEnemyFire(fire);
        return fire;
    }
    eng::Vec2 AtCannon() const { return GGGameData::sharedGameData()->m_CannonPos; }
    // `id` names the object and also keys its defence rect, so it must fit an int for the two to
    // agree. The object gets no position here; `rect` says where it defends.
    GGObject* Defender(long id, const eng::Rect& rect) {
        GGObject* object = GGObject::create();
        object->SetInfo(kAnimObj_Barrier, static_cast<int>(id), nullptr, 0, 0, 0);
        object->setTag(GGObject::kTagBarrier);
        object->SetDefender(true);
        object->ChangeAnim(kAnimState_ObjIdle, true);
        layer->addChild(object, 42);
        DefenceData data;
        data.kind = kDefenceKind_Object;
        data.rect = rect;
        data.owner = object;
        layer->AddDefenceRect(id, data);
        return object;
    }
    GGUnit* UnitDefender(const eng::Rect& rect) {
        GGUnit* unit = GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Idle, true,
                                                                    0, 0, false);
        DefenceData data;
        data.kind = kDefenceKind_Unit;
        data.rect = rect;
        data.owner = unit;
        // The key is the unit's own id, which a test reads from the returned unit.
        layer->AddDefenceRect(unit->GetID(), data);
        return unit;
    }
    static bool Holds(const PlayScene::NodeList& list, const eng::Node* node) {
        return std::any_of(list.begin(), list.end(),
                           [node](const eng::RefPtr<eng::Node>& e) { return e.get() == node; });
    }
    // Centred on the cannon: at (500, 200) it would run from (460, 160) to (540, 240).
    eng::Rect CannonSquare() const { return eng::Rect(AtCannon().x - 40, AtCannon().y - 40, 80, 80); }

    PlayScene* layer = nullptr;
};
