#pragma once

#include "net/GGHttpCommunicator.h"

#include <string>

// A request of the signed-in account: base URL + "operation.do?query", enciphered as a whole under the
// account's crypto key, on the communicator's road (pending by id, reply to a member of the target).
namespace AccountRequest {

std::string EncipheredURL(const std::string& query);

template <class T, class H>
void Send(kHTTPSendAPI id, const std::string& query, void (H::*handler)(eng::HttpClient*, eng::HttpResponse*),
          T* target, bool showProgress = true) {
    GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(id, EncipheredURL(query), handler, target,
                                                              showProgress);
}

} // namespace AccountRequest
