#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/UnitBattleLayer.h"
#include "data/ListEnemyData.h"
#include "nodes/Layer.h"

#include <string>
#include <vector>

// The battle layer as the unit manager sees it, writing down the calls it gets; its goat push is the
// one every battle layer applies.
class FakeBattleLayer : public eng::Layer, public UnitBattleLayer {
public:
    ENG_CREATE_FUNC(FakeBattleLayer)
    void EnemyFire(GGUnit*) override {}
    void ReorderZSort(eng::Node* node, int zOrder) override { reorderChild(node, zOrder); }
    void RemoveObject(eng::Node*) override {}
    void onFinishEnemyFire(eng::Node*) override {}
    void NotifyGrade(int wave) override { calls.push_back("grade " + std::to_string(wave)); }
    void Request_HuntDragon(int index) override { calls.push_back("hunt dragon " + std::to_string(index)); }
    void Request_HuntXMan(int index, long effects) override {
        calls.push_back("hunt xman " + std::to_string(index) + " " + std::to_string(effects));
    }
    void PushedByGoat(GGUnit* unit) override {
        calls.push_back("pushed " + std::to_string(unit->GetID()));
        PushBack(unit);
    }
    void NotifyDieAllianceXman(_kAnimChar kind) override {
        calls.push_back("xman gone " + std::to_string(kind));
    }
    std::vector<std::string> calls;
};

// A battle field for the unit manager: a running scene holding a layer tagged 1006, the fixture
// enemy table and stage files, the campaign mode of the first area, play under way, and the random
// source pinned, so that every spawn and hit is the same on every run.
class UnitFieldTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static GGUnitManager& units() { return *GGUnitManager::sharedUnitManager(); }
    // An enemy in state `state`, in the list, at `at`, with a 40 x 40 body (boxes of 20 x 20) and the
    // given hit points.
    GGUnit* Place(_kAnimChar kind, eng::Vec2 at, float hp = 100, _kAnimState state = kAnimState_Run);
    // A 20 x 20 effect source tagged `tag` at `at` on the layer.
    template <class T> T* Source(T* node, int tag, eng::Vec2 at) {
        node->setContentSize(eng::Size(20, 20));
        node->setTag(tag);
        node->setPosition(at);
        layer->addChild(node);
        return node;
    }
    // Manager updates of one 1/64 s frame each, the engine frame included.
    void Step(int n = 1);

    FakeBattleLayer* layer = nullptr;
    testing_support::TempDir writable;
};
