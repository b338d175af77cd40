#include "popups/social/PopupRequest.h"

#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "net/GGEncryptManager.h"

bool PopupRequest::Receive(BasePopup* popup, kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json,
                           eng::MenuItem* closeButton) {
    popup->SetBusy(false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(id, response, false);
    if (!server->CheckResponse(reply, json, popup->getParent(), popup)) {
        return true;
    }
    if (closeButton) {
        closeButton->setVisible(true);
        closeButton->setEnabled(true);
    }
    return false;
}

std::string PopupRequest::Url(const ServerQuery& query, bool enciphered) {
    const std::string url = GGHttpCommunicator::sharedHttpCommunicator()->GetBaseURL() + query.str();
    if (!enciphered) {
        return url;
    }
    return GGEncryptManager::sharedEncrytManager()->Encrypt(
        url, GGGameData::sharedGameData()->m_AccountInfo.CryptoKey);
}
