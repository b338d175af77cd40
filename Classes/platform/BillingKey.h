#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>

// The billing key a reply hands out: an integer of 64 bits. A real (which loses digits beyond 2^53) or
// anything else is refused, so a purchase is never granted against a key the server did not issue.
std::optional<std::int64_t> BillingKeyOf(const Json::Value& reply);
