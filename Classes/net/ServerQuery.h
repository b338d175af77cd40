#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AccountInfo;

// The query of a game-server operation, "<operation>.do?name=value&name=value...", with every value
// written by its own type: a 32-bit value never meets a conversion of another width, and a text value
// (a typed nickname, a nation code) is percent-encoded, so it can neither add fields nor cut the query.
class ServerQuery {
public:
    explicit ServerQuery(const char* operation);

    // The account's user index as the server reads it: the unsigned value of the 32-bit index.
    static ServerQuery ForAccount(const char* operation, const AccountInfo& account, bool withLoginKey);

    ServerQuery& Int(const char* name, int value);
    ServerQuery& Int64(const char* name, std::int64_t value);
    ServerQuery& UserIndex(const char* name, int userIndex);
    ServerQuery& Text(const char* name, const std::string& value);
    // The values each followed by a comma, the trailing one kept ("4,9,"): the server's list form.
    ServerQuery& IntList(const char* name, const std::vector<int>& values);

    const std::string& str() const { return query_; }
    // The operation's address: the communicator's base URL and this query, enciphered as a whole under the
    // signed-in account's crypto key unless plain.
    std::string Url(bool enciphered = true) const;

private:
    ServerQuery& Append(const char* name, const std::string& value);

    std::string query_;
    bool first_ = true;
};
