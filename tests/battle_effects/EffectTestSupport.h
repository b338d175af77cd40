#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include "base/RefPtr.h"
#include "battle/EffAnimTrace.h"
#include "battle/EffBattleLayer.h"
#include "battle/EffUnitQuery.h"
#include "nodes/Layer.h"

#include <string>
#include <vector>

// One frame of a test sheet; its size is what hit boxes and layouts measure.
struct SheetFrame {
    std::string name;
    float width;
    float height;
};

// A battle layer standing in for the real one: it keeps the tracing effects it is given and takes
// allied weapons off itself, writing down each call.
class FakeBattleLayer : public eng::Layer, public EffBattleLayer {
public:
    ENG_CREATE_FUNC(FakeBattleLayer)

    void AddTraceEffAnim(EffAnimTrace* eff) override;
    void RemoveTraceEffAnim(EffAnimTrace* eff) override;
    void RemoveAllienceWeapon(EffAnim* weapon) override;

    std::vector<eng::RefPtr<EffAnimTrace>> traces;
    std::vector<std::string> calls;
};

// A unit registry with at most one unit on the field, answering hit tests as told and writing down
// the searches made.
class FakeUnits : public EffUnitQuery {
public:
    GGUnit* CollisionUnit(eng::Node* source, bool all) override;
    GGUnit* CollisionUnit(eng::Node* source, long id) override;
    int GetFirstGenerateID() const override { return hasUnit ? first : 0; }
    int GetLastGenerateID() const override { return last; }
    bool FindTargetUnit(int fromId, Target* target) override;

    bool hasUnit = false;
    int first = 0;
    int last = 0;
    Target unit;
    // Whether hit tests report a hit.
    bool hit = false;
    int areaTests = 0;
    std::vector<long> unitTests;
    std::vector<int> searches;
};

// The engine test with a running scene whose battle layer (tag 1006) is a FakeBattleLayer, a
// FakeUnits registry installed, resources looked up in a temporary folder first and an empty effect
// cache.
class EffectTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the sheet at `path` under the resource folder.
    void WriteSheet(const std::string& path, const std::vector<SheetFrame>& frames);
    // Writes the sheet "Eff/<name>.plist" with frames <name>_01.png ... of one size, and caches
    // the effect over `seconds`.
    void LoadEffect(int effect, int frameCount, float seconds, float width = 40, float height = 30);

    testing_support::TempDir resources;
    FakeBattleLayer* layer = nullptr;
    FakeUnits units;

private:
    std::vector<std::string> savedRoots_;
};
