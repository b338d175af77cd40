/*
 * Copies the rows of a ranking reply into records through JsonRead, with the score column named by
 * the caller.
 */
#include "data/RankingRows.h"

#include "data/JsonRead.h"

std::vector<RankingInfo> ReadRankingRows(const Json::Value& reply, const char* scoreKey) {
    std::vector<RankingInfo> rows;
    for (const Json::Value& row : JsonRead::Array(reply, "GlobalRank")) {
        RankingInfo info;
        info.UIDX = JsonRead::Uint(row, "UIDX");
        info.NickName = JsonRead::String(row, "NickName");
        info.Nation = JsonRead::String(row, "Nation");
        info.Rank = JsonRead::Int(row, "Rank");
        info.TryCount = JsonRead::Int(row, "TryCount");
        info.Score = JsonRead::Int(row, scoreKey);
        // The default of 1 matches a new RankingInfo; without it a missing column would overwrite
        // that with 0.
        info.MaxExtreamWave = JsonRead::Int(row, "MaxExtreamWave", 1);
        rows.push_back(info);
    }
    return rows;
}
