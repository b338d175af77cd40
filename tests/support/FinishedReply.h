#pragma once

#include <string>

namespace eng {
class HttpResponse;
}

namespace testing_support {

// A finished reply with that body, as the HTTP client hands it to a handler (autoreleased), for handlers
// of requests that no screen sends.
eng::HttpResponse* FinishedReply(const std::string& body);
// A transfer that failed (no reply from the server), as the HTTP client hands it over.
eng::HttpResponse* FailedTransfer();

} // namespace testing_support
