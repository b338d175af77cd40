#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "data/ListEnemyData.h"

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

    eng::Node* layer = nullptr;
    testing_support::TempDir writable;
};
