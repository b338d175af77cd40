#pragma once

#include "Transcript.h"

#include <string>

// Prints the account's settings whenever they change: its language with the count of texts the game has
// loaded (a restart at the title loads the texts of a new language), its nation and the platform it signs
// in with ("account language FR (5 texts) nation JPN sign-in Google Play").
class AccountWatcher {
public:
    void check(Transcript& transcript);

private:
    std::string shown_;
};
