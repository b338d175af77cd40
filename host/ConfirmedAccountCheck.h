#pragma once

#include <map>
#include <string>

namespace eng {
class HttpResponse;
}

// Keeps the account's gold, gems and cards as the game server last confirmed them: what the game holds
// once it has handled a reply that succeeded (a 2xx status and a JSON object whose "ErrorCode", when it
// has one, is 1). A fault (a failed transfer, another status, a body that is no JSON, another code) must
// leave the account as it was confirmed, until the next reply that succeeds.
class ConfirmedAccountCheck {
public:
    // A reply's handler has run.
    void noteReply(const eng::HttpResponse& response);
    // After every frame: empty while no fault came since the last confirmation or the account still holds
    // what was confirmed; otherwise what differs.
    std::string check() const;
    int faults() const { return faults_; }

private:
    struct Card {
        int baseIndex;
        int level;
        int exp;
        bool operator==(const Card& other) const {
            return baseIndex == other.baseIndex && level == other.level && exp == other.exp;
        }
    };
    struct Holding {
        int gold = 0;
        int gems = 0;
        // By card number.
        std::map<int, Card> cards;
    };

    static bool succeeded(const eng::HttpResponse& response);
    static Holding current();
    static std::string difference(const Holding& confirmed, const Holding& now);

    Holding confirmed_;
    bool faultSinceConfirmed_ = false;
    int faults_ = 0;
};
