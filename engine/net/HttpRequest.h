#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class HttpClient;
class HttpResponse;

using HttpResponseHandler = void (Ref::*)(HttpClient*, HttpResponse*);
using HttpResponseFunction = std::function<void(HttpClient*, HttpResponse*)>;

// One request for the HTTP client: what to send and whom to tell. The target of the reply
// handler is retained from setResponseCallback until the request is destroyed, so a target
// released by its owner while the request is out still receives the reply. Build it, hand it
// to HttpClient::send, release it; the client keeps it until the reply has been delivered.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };

    HttpRequest() = default;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // The body of a POST; a GET sends none.
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The handler runs on the target, on the main thread. A later call replaces the earlier one.
    void setResponseCallback(Ref* target, HttpResponseHandler handler);
    template <class T> void setResponseCallback(T* target, void (T::*handler)(HttpClient*, HttpResponse*)) {
        setResponseCallback(static_cast<Ref*>(target), static_cast<HttpResponseHandler>(handler));
    }
    void setResponseCallback(HttpResponseFunction callback);

    Ref* getTarget() const { return target_.get(); }
    // Calls whichever handler is set; nothing when none is.
    void deliver(HttpClient* client, HttpResponse* response) const;

private:
    std::string url_;
    Type type_ = Type::Get;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    RefPtr<Ref> target_;
    HttpResponseHandler handler_ = nullptr;
    HttpResponseFunction callback_;
};

} // namespace eng
