#pragma once

#include "base/Geometry.h"

// The battle's spawn slots 0 to 90, each a fixed point of the 960 x 640 design screen (origin bottom
// left). A unit stands at its slot's point plus its kind's adjustments.
enum _kUnitPos : int {
    kUnitPos_None = 0,
    kUnitPos_GroundFirst = 1,
    kUnitPos_GroundLast = 3,
    // Slots 8 and below are on the ground; knockback and confusion reach only those.
    kUnitPos_GroundMax = 8,
    kUnitPos_UpperFirst = 9,
    kUnitPos_UpperLast = 27,
    kUnitPos_TopEntry = 48,
    kUnitPos_Dragon = 54,
    kUnitPos_CoffinFirst = 55,
    kUnitPos_CoffinLast = 59,
    kUnitPos_BirdStart = 60,
    kUnitPos_BirdFirst = 61,
    kUnitPos_BirdLast = 70,
    kUnitPos_XmanFirst = 71,
    kUnitPos_Max = 91,
};

// The slot's point; (0, 0) for a slot outside 0 to 90.
eng::Vec2 GetUnitPosPoint(int slot);
