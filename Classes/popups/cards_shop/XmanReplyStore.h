#pragma once

namespace Json {
class Value;
}

// What the replies that grant or raise an X-Man store besides their money: the X-Man they carry, the
// achievement counts of the owned Z-Uzi, and the counts on the running game scene's top bar.
class XmanReplyStore {
public:
    // The X-Man of "XManBaseIdx", "XManLevel", "XManExp" and "FailCount" (its previous level 0), through
    // GGGameData::SetAccountXmanInfo, then the achievement counts. An index that is none of the twenty
    // Z-Uzi is logged and stored nowhere; false then.
    static bool StoreXman(const Json::Value& xman);
    // The owned Z-Uzi and those at the top level, told to the achievements.
    static void ReportXmanCounts();
    // The gold, gems and Bulra on the running game scene's top bar, when it has one.
    static void RefreshAssets();
};
