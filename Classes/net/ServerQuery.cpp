/*
 * Builds a request address field by field: the typed methods turn their value into text and hand
 * it to Append(), which places the separators. They return the object itself, so calls can be
 * chained, and fields appear in call order. Url() puts the base URL in front and enciphers the
 * result last, since nothing can be added to it afterwards.
 */
#include "net/ServerQuery.h"

#include "app/GGCommonUtil.h"
#include "data/AccountInfo.h"
#include "data/GGGameData.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"

#include <cstdlib>
#include <memory>

ServerQuery::ServerQuery(const char* operation) : query_(std::string(operation) + ".do?") {}

ServerQuery ServerQuery::ForAccount(const char* operation, const AccountInfo& account, bool withLoginKey) {
    ServerQuery query(operation);
    query.UserIndex("uidx", account.UIDX);
    if (withLoginKey) {
        query.Int("loginkey", account.LoginKey);
    }
    query.Int("dbnumber", account.DBNumber);
    return query;
}

ServerQuery& ServerQuery::Int(const char* name, int value) {
    return Append(name, std::to_string(value));
}

ServerQuery& ServerQuery::Int64(const char* name, std::int64_t value) {
    return Append(name, std::to_string(value));
}

ServerQuery& ServerQuery::UserIndex(const char* name, int userIndex) {
    // The cast keeps the 32 bits and drops the sign: an index of -1 is sent as 4294967295.
    return Append(name, std::to_string(static_cast<std::uint32_t>(userIndex)));
}

ServerQuery& ServerQuery::Text(const char* name, const std::string& value) {
    // The encoder's buffer is released with free() on leaving; a null result is sent as an empty
    // value.
    const std::unique_ptr<char, decltype(&std::free)> encoded(GGCommonUtil::urlEncode(value.c_str()),
                                                              &std::free);
    return Append(name, encoded ? encoded.get() : "");
}

ServerQuery& ServerQuery::IntList(const char* name, const std::vector<int>& values) {
    std::string list;
    for (const int value : values) {
        list += std::to_string(value);
        list += ',';
    }
    return Append(name, list);
}

std::string ServerQuery::Url(bool enciphered) const {
    const std::string url = GGHttpCommunicator::sharedHttpCommunicator()->GetBaseURL() + query_;
    if (!enciphered) {
        return url;
    }
    // The key is that of the account held in the game data, not of the one given to ForAccount().
    return GGEncryptManager::sharedEncrytManager()->Encrypt(
        url, GGGameData::sharedGameData()->m_AccountInfo.CryptoKey);
}

ServerQuery& ServerQuery::Append(const char* name, const std::string& value) {
    if (!first_) {
        query_ += '&';
    }
    first_ = false;
    query_ += name;
    query_ += '=';
    query_ += value;
    return *this;
}
