#pragma once

#include "Transcript.h"

#include <string>

// Prints the account's hero cards whenever they change, in the order of the account's card map: each
// card's number, level and experience ("hero cards 4: 1001 L3/40 1002 L2/5 ..."), so that a fusion
// or a card pack shows what it did to the collection.
class CardsWatcher {
public:
    void check(Transcript& transcript);

private:
    std::string shown_;
};
