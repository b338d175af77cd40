#pragma once

#include "base/Geometry.h"

// One step of the tutorial table. The step id packs, in decimal digits, scene (Type / 100000000 mod
// 100), action (Type / 1000000 mod 100), string type (Type / 100000 mod 10), state (Type / 100 mod 1000)
// and index (Type mod 100, the group, from 1).
//   action bits: 1 bob up and down, 2 sway sideways, 4 pulse, 8 passive (cleared when shown, the overlay
//   takes no taps); the value 9 makes a gauge.
//   string type: 1 picture, 2 text label, 3 touch-gate rectangle (no node), 4 frame animation.
struct TutorialData {
    unsigned int Type = 0;
    // A string id: the text of a label, or the resource name of a picture or animation.
    unsigned int StringIndex = 0;
    // Design units, y up (the file measures y from the top; the loader flips it).
    eng::Vec2 position;
    float Width = 0;
    float Height = 0;
    // Seconds of one movement cycle, gauge fill or animation pass.
    float Timer = 0;
    bool cleared = false;
    // 0 none, 1 dark colour layer, 2 dark picture.
    int BackScreen = 0;

    // The fields of a step id.
    static int SceneOf(unsigned int id) { return static_cast<int>(id / 100000000 % 100); }
    static int ActionOf(unsigned int id) { return static_cast<int>(id / 1000000 % 100); }
    static int StringTypeOf(unsigned int id) { return static_cast<int>(id / 100000 % 10); }
    static int StateOf(unsigned int id) { return static_cast<int>(id / 100 % 1000); }
    static int IndexOf(unsigned int id) { return static_cast<int>(id % 100); }
};
