/*
 * Takes the key out of a reply when it fits a signed 64-bit integer, otherwise returns nothing.
 */
#include "platform/BillingKey.h"

#include "data/JsonRead.h"

std::optional<std::int64_t> BillingKeyOf(const Json::Value& reply) {
    const Json::Value& key = JsonRead::Member(reply, "BillingKey");
    if (key.isIntegral() && key.isInt64()) {
        return key.asInt64();
    }
    return std::nullopt;
}
