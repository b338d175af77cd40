/*
 * Builds completed responses that belong to no request, so that a handler can be called directly.
 */
#include "FinishedReply.h"

#include "net/HttpResponse.h"

#include <vector>

namespace testing_support {

eng::HttpResponse* FinishedReply(const std::string& body) {
    auto* response = new eng::HttpResponse(nullptr);
    // Gives the initial reference to the autorelease pool; a caller that keeps the response must
    // retain it.
    response->autorelease();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    return response;
}

eng::HttpResponse* FailedTransfer() {
    auto* response = new eng::HttpResponse(nullptr);
    response->autorelease();
    response->setSucceed(false);
    response->setResponseCode(500);
    return response;
}

} // namespace testing_support
