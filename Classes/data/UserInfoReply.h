#pragma once

namespace Json {
class Value;
}

// The account reply of get_userinfo.do, which the title scene asks for once the account has logged in:
// it fills the whole signed-in account of the game data (level and money, the owned cards, items,
// skills, puzzle pieces and stage records, achievements, rankings, events, shop flags and attendance,
// replacing what an earlier account left), then settles what depends on it: the cannon of the account's
// cannon level, the tutorial skip, the last castles and the stage choice, and the saved battle line-up
// (items, Z-Uzi and hero skills the account no longer owns are taken out).
class UserInfoReply {
public:
    // `reply` is the checked reply (its "ErrorCode" was 1). False, with the log line "Error :: Not Match
    // UIDX" and nothing changed, when its "UserInfo" belongs to another user than the account's UIDX.
    static bool Apply(const Json::Value& reply);
};
