#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// The choice between keeping the account and linking it to another sign-in; it hears the platform's
// logout and account-mapping answers.
class AccountChangePopup : public BasePopup, public PlatformDelegate {
public:
    static AccountChangePopup* create();
    bool init() override;

    std::string describe() const override { return "AccountChangePopup"; }
};
