/*
 * Takes a snapshot of the account after each successful reply and, once a fault has followed,
 * compares the live account with it. The snapshot holds copies, so later changes to the account
 * don't reach it. A new success replaces the snapshot and ends the comparison.
 */
#include "ConfirmedAccountCheck.h"

#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/HttpResponse.h"

#include <json/value.h>

// The tests run in order: the body is parsed only if the transfer succeeded and it has bytes, and
// a member is looked up only once the root is known to be an object.
bool ConfirmedAccountCheck::succeeded(const eng::HttpResponse& response) {
    const std::vector<char>& body = response.getResponseData();
    Json::Value root;
    if (!response.isSucceed() || body.empty() || !JsonRead::Parse(body.data(), body.size(), root) ||
        !root.isObject()) {
        return false;
    }
    // The URL information carries no code.
    const Json::Value& code = root["ErrorCode"];
    // A missing member reads as null and counts as success. The type is tested before asInt, which
    // throws on a value such as an object.
    return code.isNull() || (code.isIntegral() && code.asInt() == 1);
}

ConfirmedAccountCheck::Holding ConfirmedAccountCheck::current() {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    Holding holding;
    holding.gold = account.Gold;
    holding.gems = account.Gem;
    for (const auto& [number, card] : account.XmanCardInfoMap) {
        holding.cards[number] = {card.XManBaseIdx, card.XManLevel, card.XManExp};
    }
    return holding;
}

void ConfirmedAccountCheck::noteReply(const eng::HttpResponse& response) {
    if (succeeded(response)) {
        confirmed_ = current();
        faultSinceConfirmed_ = false;
    } else {
        faultSinceConfirmed_ = true;
        ++faults_;
    }
}

std::string ConfirmedAccountCheck::check() const {
    return faultSinceConfirmed_ ? difference(confirmed_, current()) : std::string();
}

// Joins the differences with commas, as in "gold 100 -> 90, card 7 gone"; equal holdings give an
// empty string.
std::string ConfirmedAccountCheck::difference(const Holding& confirmed, const Holding& now) {
    std::string out;
    const auto note = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    if (now.gold != confirmed.gold) {
        note("gold " + std::to_string(confirmed.gold) + " -> " + std::to_string(now.gold));
    }
    if (now.gems != confirmed.gems) {
        note("gems " + std::to_string(confirmed.gems) + " -> " + std::to_string(now.gems));
    }
    for (const auto& [number, card] : confirmed.cards) {
        const auto kept = now.cards.find(number);
        if (kept == now.cards.end()) {
            note("card " + std::to_string(number) + " gone");
        } else if (!(kept->second == card)) {
            note("card " + std::to_string(number) + " changed");
        }
    }
    // The loop above walks the confirmed cards and so can't see new ones; this second pass finds
    // them.
    for (const auto& kept : now.cards) {
        if (!confirmed.cards.count(kept.first)) {
            note("card " + std::to_string(kept.first) + " added");
        }
    }
    return out;
}
