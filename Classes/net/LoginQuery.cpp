#include "net/LoginQuery.h"

#include "data/AccountInfo.h"

#include <cstdint>
#include <cstdio>

std::string LoginQuery::Build(const AccountInfo& account, const char* operation, const std::string& extra) {
    char login[96];
    std::snprintf(login, sizeof login, ".do?uidx=%lu&loginkey=%d&dbnumber=%d",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(account.UIDX)), account.LoginKey,
                  account.DBNumber);
    return std::string(operation) + login + extra;
}
