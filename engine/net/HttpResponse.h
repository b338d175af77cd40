#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "net/HttpRequest.h"

#include <string>
#include <vector>

namespace eng {

// The outcome of one request. Succeeded only when the transfer completed with a 2xx status;
// otherwise the error text says why (the transport's message, or the status that was not
// 2xx). The status code is 0 when no reply came at all. Body and header bytes are what the
// server sent, also for a failed status.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return code_; }
    const std::vector<char>& getResponseData() const { return body_; }
    const std::vector<char>& getResponseHeader() const { return header_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setResponseHeader(std::vector<char> header) { header_ = std::move(header); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long code_ = 0;
    std::vector<char> body_;
    std::vector<char> header_;
    std::string error_;
};

} // namespace eng
