#pragma once

#include <optional>

// The reward number the Java side sends with a finished rewarded video, forwarded to adpop_reward.do.
// Only decimal digits that fit an int are a reward; anything else (a sign, spaces, a fraction, an empty
// text, a number past the int range) is none.
std::optional<int> ParseVideoReward(const char* text);
