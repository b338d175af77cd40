#pragma once

#include <string>

struct AccountInfo;

// The query of an account request: "<operation>.do?uidx=%lu&loginkey=%d&dbnumber=%d" and its own fields.
// The user index always goes out as the unsigned value of the account's 32-bit index, whoever sends it.
class LoginQuery {
public:
    // `extra` follows the login fields as given ("&itemidx=3"); empty for none.
    static std::string Build(const AccountInfo& account, const char* operation, const std::string& extra);
};
