#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"
#include "platform/PlatformTypes.h"

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

// The choice the settings popup offers a guest or Facebook account for the sign-in the account's
// NextLoginType names: sign in again (sign out, then restart at the title, which signs in with the saved
// type) or link the account to that platform (the platform links, then change_logintype.do tells the
// server; on its success both popups close and the player stays in the lobby, signed in as before).
//
// The account's LoginType and "ClientConfig.txt" change on the link road only once the server has
// confirmed, so the saved type and the server always agree. While a road is under way the buttons are
// off; while the server request is out the popup cannot be closed.
class AccountChangePopup : public BasePopup, public PlatformDelegate {
public:
    static AccountChangePopup* create();
    // The popup for a guest or Facebook account, with `next` as the account's NextLoginType (not saved:
    // only a change that goes through saves); null for an account on Google Play or Game Center, which
    // is linked already.
    static AccountChangePopup* OfferTo(ePLAT_LOGIN_STATE next);

    virtual bool initWithSize();
    // The logout and account-mapping results this popup registered for, and sign-in results should a
    // road register it for them (SignInAnswer).
    void EventCallback(int code, const char* data) override;
    // A pending platform result must not reach a popup that has gone.
    void onExit() override;

    void ReLoginButtonCallback(eng::Ref* sender);
    void ChangeButtonCallback(eng::Ref* sender);

    // change_logintype.do (request id 74) with the new login type, and its reply.
    void Request_ChangeLoginType();
    void Response_ChangeLoginType(eng::HttpClient* sender, eng::HttpResponse* response);
    // A timer's step that does nothing; nothing schedules it.
    void AccountChangeClosePopup(float) {}

    std::string describe() const override { return "AccountChangePopup"; }

private:
    using BasePopup::initWithSize;
};
