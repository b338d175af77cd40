/*
 * Joins the account's query for the operation with the caller's extra fields.
 */
#include "net/LoginQuery.h"

#include "net/ServerQuery.h"

std::string LoginQuery::Build(const AccountInfo& account, const char* operation, const std::string& extra) {
    return ServerQuery::ForAccount(operation, account, true).str() + extra;
}
