#pragma once

#include "app/ResourceEnums.h"
#include "base/Geometry.h"

class GGObject;
class GGUnitXBase;
class PlayScene;

// Steps the field-effect X-Men share: finding the battle and dropping their field objects.
class XmanField {
public:
    // The running battle layer, or null.
    static PlayScene* Battle();
    // A field object of `kind` tagged `tag` from `owner` at `start`, idle, on the battle layer at
    // z-order 42, its damage the skill row's Damage. The ally's object is a defender: it registers a
    // defence rectangle of its content size centred on the X-Man. Null when it cannot be made or there is
    // no battle layer.
    static GGObject* DropObject(GGUnitXBase* owner, _kAnimObj kind, int tag, const eng::Vec2& start);
    // Takes an object off the field: out of the layer's list, its defence rectangle dropped when it is a
    // defender, stopped and removed.
    static void RemoveObject(GGObject* object);
};
