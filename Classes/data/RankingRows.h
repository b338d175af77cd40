#pragma once

#include "data/RankingInfo.h"

#include <json/value.h>
#include <vector>

// The rows of a ranking reply's "GlobalRank" array, in its order: "UIDX", "NickName", "Nation", "Rank",
// "TryCount", the score under scoreKey ("HighScore" for the current month, "TotalScore" for a past one) and
// "MaxExtreamWave" (1 when not given). Anything else stays as a new RankingInfo has it.
std::vector<RankingInfo> ReadRankingRows(const Json::Value& reply, const char* scoreKey);
