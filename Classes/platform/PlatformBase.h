#pragma once

#include "platform/PlatformTypes.h"

// A sign-in platform answered inside the module instead of by the app's Java side: it reports its
// results to the platform bridge (PlatformManager::SystemCallback) as the Java side would, so the
// listeners registered there hear them on the next frames' hand-overs.
class PlatformBase {
public:
    explicit PlatformBase(ePLAT_LOGIN_STATE loginType) : m_loginType(loginType) {}
    virtual ~PlatformBase() = default;
    PlatformBase(const PlatformBase&) = delete;
    PlatformBase& operator=(const PlatformBase&) = delete;

    ePLAT_LOGIN_STATE GetLoginType() const { return m_loginType; }

    // Reports the login event with result 1 (signed in) or 2 (failed).
    virtual void Login() = 0;
    // Reports the user-info event: result 1 with {"Type": login type, "ID": account id as decimal
    // text}, or 2 while not signed in.
    virtual void GetUserInfo() = 0;

private:
    ePLAT_LOGIN_STATE m_loginType;
};
