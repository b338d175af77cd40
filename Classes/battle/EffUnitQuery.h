#pragma once

namespace eng {
class Node;
}

class GGUnit;

// What effect sprites ask of the battle's unit registry: the hit tests that apply the combat rules,
// and the round-robin choice of a target. The registry installs itself; with none installed effects
// hit nothing and find no target.
class EffUnitQuery {
public:
    // A unit chosen as a target, with what a missile needs of it.
    struct Target {
        GGUnit* unit = nullptr;
        int id = 0;
        float x = 0;
        float y = 0;
    };

    virtual ~EffUnitQuery() = default;

    // Damages the units the source touches (only the first unless `all`); the last unit hit, or null.
    virtual GGUnit* CollisionUnit(eng::Node* source, bool all) = 0;
    // Tests the one unit of that id against the source; the unit when it was hit, or null.
    virtual GGUnit* CollisionUnit(eng::Node* source, long id) = 0;
    // Id of the first unit in the list, 0 when there is none.
    virtual int GetFirstGenerateID() const = 0;
    // The last id handed out (0 before the first).
    virtual int GetLastGenerateID() const = 0;
    // The next eligible target from `fromId` on; false when there is none.
    virtual bool FindTargetUnit(int fromId, Target* target) = 0;

    // The installed registry, or null. The registry outlives every effect that asks.
    static EffUnitQuery* Installed();
    static void Install(EffUnitQuery* query);
};
