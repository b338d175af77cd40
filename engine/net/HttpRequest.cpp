#include "net/HttpRequest.h"

namespace eng {

void HttpRequest::setResponseCallback(Ref* target, HttpResponseHandler handler) {
    target_ = target;
    handler_ = handler;
    callback_ = nullptr;
}

void HttpRequest::setResponseCallback(HttpResponseFunction callback) {
    target_.reset();
    handler_ = nullptr;
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) const {
    if (callback_) {
        callback_(client, response);
    } else if (target_ && handler_) {
        // The target stays alive through its handler even if the handler releases this request.
        const RefPtr<Ref> target = target_;
        (target.get()->*handler_)(client, response);
    }
}

} // namespace eng
