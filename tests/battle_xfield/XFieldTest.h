#pragma once

#include "BattleFieldTest.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/ListSkillData.h"

// A campaign battle of castle 4 played to the start of play; the X-Man under test is then built by hand
// with the test's own skill record, so that every number of a case is in the case. An enemy X-Man joins
// the unit list; an ally takes the allied slot (none is made while another ally holds it).
class XFieldTest : public testing_support::BattleFieldTest {
protected:
    PlayScene* Start();
    // Start, with the stage's own spawning held back and its first enemies gone: only the test's units
    // are on the field.
    PlayScene* StartQuiet();

    template <class T>
    T* Make(_kAnimChar kind, bool alliance, eng::Vec2 at, float ap = 10, float speed = 64) {
        T* unit = T::create();
        if (!unit) {
            return nullptr;
        }
        unit->retain();
        unit->SetSkillData(&skill);
        unit->SetInfo(kind, GGUnitManager::sharedUnitManager()->GenerateID(), 100, ap, speed);
        unit->SetAlliance(alliance);
        unit->setContentSize(eng::Size(40, 40));
        unit->setPosition(at);
        layer->addChild(unit, 30);
        if (alliance) {
            // The manager takes no second ally; the unit would otherwise be left holding the retain.
            if (!GGUnitManager::sharedUnitManager()->SetAllianceXmanUnit(unit)) {
                unit->removeFromParent();
                unit->release();
                return nullptr;
            }
        } else {
            GGUnitManager::sharedUnitManager()->AddUnitList(unit);
        }
        return unit;
    }
    // An enemy A in the list at `at`, walking, with a 40 x 40 body.
    GGUnit* PlaceEnemy(eng::Vec2 at);

    PlayScene* layer = nullptr;
    ListSkillData skill;
};
