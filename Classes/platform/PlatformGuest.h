#pragma once

#include "platform/PlatformBase.h"

#include <cstdint>

// The guest sign-in: the account is a number kept in "GuestAccount.dat" of the writable folder, made
// on the first login of the device. The number is the account's key on the game server, so it is
// drawn from the system's secure random source, and a file that does not hold one is never replaced
// (the login fails and says so in the log) rather than losing the account it named.
class PlatformGuest : public PlatformBase {
public:
    static constexpr const char* kAccountFile = "GuestAccount.dat";

    PlatformGuest() : PlatformBase(ePLAT_LOGIN_GUEST) {}

    void Login() override;
    void GetUserInfo() override;

    // 0 until a login has succeeded.
    std::int64_t GetAccountID() const { return m_accountId; }

private:
    // The kept number; 0 when there is none or the file is unreadable.
    static std::int64_t ReadAccountID(bool& fileUsable);
    static std::int64_t NewAccountID();
    static bool SaveAccountID(std::int64_t id);

    std::int64_t m_accountId = 0;
};
