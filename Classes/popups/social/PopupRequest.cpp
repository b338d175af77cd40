/*
 * Closes one request of a popup and turns the communicator's verdict on the reply into a plain
 * true or false.
 */
#include "popups/social/PopupRequest.h"

#include "input/MenuItem.h"

bool PopupRequest::Receive(BasePopup* popup, kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json,
                           eng::MenuItem* closeButton, bool withProgress) {
    // Cleared before the reply is judged, so a failed request does not leave the popup refusing to
    // close.
    popup->SetBusy(false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = withProgress ? server->EndResponse(id, response, false)
                                           : server->EndResponseNoProgress(id, response, false);
    if (!server->CheckResponse(reply, json, popup->getParent(), popup)) {
        return true;
    }
    if (closeButton) {
        closeButton->setVisible(true);
        closeButton->setEnabled(true);
    }
    return false;
}
