#pragma once

#include <string>

namespace eng {
class FiniteTimeAction;
}

// One run of a decoration effect of the sheet "Eff/<name>.plist" over `seconds`: its animate action, or,
// when the effect has no frames, a plain wait of that length, so that what a sequence does after the
// effect still happens.
eng::FiniteTimeAction* NamedEffectOrWait(const std::string& name, float seconds);
