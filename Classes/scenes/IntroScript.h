#pragma once

#include "base/Geometry.h"

#include <map>
#include <string>
#include <vector>

// What an intro element does, in order: type 0 waits the seconds, type 1 runs the text's reveal from the
// start to the end percentage over the seconds; other types do nothing.
struct IntroAction {
    unsigned Type = 0;
    unsigned StartValue = 0;
    unsigned EndValue = 0;
    float Seconds = 0;
};

// One element of a cut: a picture or a text line, placed by the script, with its actions.
struct IntroData {
    // See IntroScript::GetParsingType.
    unsigned Id = 0;
    // A picture's frame or file name, or a text line.
    unsigned StringIndex = 0;
    eng::Vec2 Position;
    eng::Size Size;
    std::vector<IntroAction> Actions;
};

// The intro's script ("Data/Intro_All.dat", list "IntroList"). Each row adds one action to the element
// of its "Type"; the first row of an element also gives its string, place and size (the script counts y
// from the top of the window). Kept for the whole process once read.
class IntroScript {
public:
    static IntroScript& Shared();

    // Element ids: intro x 100000000 + string type x 10000 + cut x 100 + show, each part 0 to 99; the
    // two digits between the intro number and the string type are not read. String type 1 is a
    // picture, 2 a text.
    static unsigned GetParsingType(unsigned intro, unsigned type, unsigned cut, unsigned show) {
        return intro * 100000000 + type * 10000 + cut * 100 + show;
    }
    static unsigned GetIntroIndex(unsigned id) { return id / 100000000 % 100; }
    static unsigned GetStringType(unsigned id) { return id / 10000 % 100; }
    static unsigned GetCutIndex(unsigned id) { return id / 100 % 100; }
    static unsigned GetShowIndex(unsigned id) { return id % 100; }

    // Reads the script when no element is held yet; a missing or unreadable file leaves it empty, and
    // the next call tries again.
    void LoadIfEmpty(float windowHeight);
    bool IsEmpty() const { return elements_.empty(); }
    // The element of that intro, cut and show, whatever its string type; null when there is none.
    const IntroData* Find(unsigned id) const;
    void Clear() { elements_.clear(); }

private:
    std::map<unsigned, IntroData> elements_;
};
