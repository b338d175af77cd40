#pragma once

#include <cstdint>
#include <string>

// One player of the friend lists: a friend, or a player this account has asked or been asked by.
struct BuddyInfo {
    int UIDX = 0;
    // 1 when Bulra can be sent to this friend now.
    std::uint8_t CanSendBulra = 0;
    // 0 while the friendship is only requested.
    int IsFriend = 0;
    int MaxExtreamWave = 1;
    std::string NickName;
    // Last login or request date, followed by " (UTC)".
    std::string DateText;
    // Time left before Bulra can be sent again.
    std::string RemainText;
};
