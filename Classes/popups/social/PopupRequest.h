#pragma once

#include "app/BasePopup.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpSendAPI.h"
#include "net/ServerQuery.h"

namespace eng {
class MenuItem;
}

#include <json/value.h>
#include <string>

// The road of a social popup's server requests. The busy flag, which keeps the popup from closing, is set
// as a request goes out and cleared when its reply arrives; the communicator judges every reply and opens
// its error popup on the popup (exit and restart messages on the popup's scene).
class PopupRequest {
public:
    // Base URL + query, enciphered with the account's crypto key unless plain, with the spinner unless
    // without progress.
    template <class P>
    static void Send(P* popup, kHTTPSendAPI id, const ServerQuery& query,
                     void (P::*handler)(eng::HttpClient*, eng::HttpResponse*), bool enciphered = true,
                     bool withProgress = true) {
        popup->SetBusy(true);
        GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
        if (withProgress) {
            server->SendRequest(id, query.Url(enciphered), handler, popup, true);
        } else {
            server->SendRequestNoProgress(id, query.Url(enciphered), handler, popup, false);
        }
    }

    // Clears the busy flag and takes the reply: true with json filled when its keys may be read, false when
    // the communicator has shown its error popup. A failure also shows and enables the popup's close button
    // (when given), which may still be waiting for the popup's first list: the back key is then not the only
    // way out. A request sent without progress is ended without touching the spinner.
    static bool Receive(BasePopup* popup, kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json,
                        eng::MenuItem* closeButton, bool withProgress = true);
};
