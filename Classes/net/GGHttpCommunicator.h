#pragma once

#include "base/Ref.h"
#include "net/HttpSendAPI.h"

#include <json/value.h>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class Node;
} // namespace eng
class MessagePopup;

// The one road to the game server. Senders build base URL + "operation.do?query", encipher it unless
// the operation is plain, and send it with its request id and a reply handler; the handler calls
// EndResponse, then CheckResponse, and reads its keys only when CheckResponse returned null.
//
// A GET is recorded as pending by id (one entry per id) until its successful reply is taken, until the
// watchdog gives up on it, or until the scene changes. A POST is never pending. Main thread only:
// requests that the Java side asks for are handed to the main thread first.
//
// Logs name the operation and the request id only, never a URL with its query or a form body.
class GGHttpCommunicator : public eng::Ref {
public:
    // The one communicator; the first call resets it.
    static GGHttpCommunicator* sharedHttpCommunicator();

    ~GGHttpCommunicator() override = default;

    // Empties the pending requests and the header lines and zeroes the watchdog; keeps both addresses.
    void init();

    // Sets the progress spinner by showProgress, records the request as pending and sends a GET.
    // Returns 1.
    int SendRequest(kHTTPSendAPI id, const std::string& url, eng::HttpResponseHandler handler,
                    eng::Ref* target, bool showProgress);
    template <class T, class H>
    int SendRequest(kHTTPSendAPI id, const std::string& url,
                    void (H::*handler)(eng::HttpClient*, eng::HttpResponse*), T* target, bool showProgress) {
        return SendRequest(id, url, ToHandler<T>(handler), static_cast<eng::Ref*>(target), showProgress);
    }
    // As SendRequest without touching the spinner; the flag is not used.
    int SendRequestNoProgress(kHTTPSendAPI id, const std::string& url, eng::HttpResponseHandler handler,
                              eng::Ref* target, bool flag);
    template <class T, class H>
    int SendRequestNoProgress(kHTTPSendAPI id, const std::string& url,
                              void (H::*handler)(eng::HttpClient*, eng::HttpResponse*), T* target,
                              bool flag) {
        return SendRequestNoProgress(id, url, ToHandler<T>(handler), static_cast<eng::Ref*>(target), flag);
    }
    // Shows the spinner and sends a form POST of body; not recorded as pending.
    int SendRequestPost(kHTTPSendAPI id, const std::string& url, const std::string& body,
                        eng::HttpResponseHandler handler, eng::Ref* target);
    template <class T, class H>
    int SendRequestPost(kHTTPSendAPI id, const std::string& url, const std::string& body,
                        void (H::*handler)(eng::HttpClient*, eng::HttpResponse*), T* target) {
        return SendRequestPost(id, url, body, ToHandler<T>(handler), static_cast<eng::Ref*>(target));
    }

    // The plain sends: a request with the current header lines, handed to the engine's HTTP client,
    // which keeps the target alive until the reply has been delivered on the main thread. Return 1.
    int SendRequest(const std::string& url, eng::HttpResponseHandler handler, eng::Ref* target);
    int SendRequestPost(const std::string& url, const std::string& body, eng::HttpResponseHandler handler,
                        eng::Ref* target);

    // Records info under its id unless a request of that id is already pending.
    void AddSendAPI(const kHTTPSendInfo& info);

    // The reply body, or empty text for a missing or failed reply (whose pending entry stays for the
    // watchdog). Hides the spinner. A successful reply clears the pending entry of id; with
    // captureCookie its "Set-Cookie" value is kept as a header line of later requests.
    std::string EndResponse(kHTTPSendAPI id, eng::HttpResponse* response, bool captureCookie);
    // As EndResponse, leaving the spinner alone and capturing no cookie.
    std::string EndResponseNoProgress(kHTTPSendAPI id, eng::HttpResponse* response, bool flag);

    // Null when the reply parses as a JSON object whose "ErrorCode" is 1 (the reply is then in json);
    // otherwise the error popup it has opened at (480, 320), z-order 63, and the handler stops:
    // - empty text: the restart message (an open one is reused);
    // - not a JSON object: an exit message;
    // - a code of the error table: its message or exit popup; any other code: a formatted exit
    //   message from 10000 on, a formatted message below.
    // Exit and restart messages go on the nearest BaseScene at or above layer, as scene children.
    // Plain messages go on popupLayer (layer when null): as a popup child on a popup, else on the
    // nearest scene. With nothing to attach to, the popup is returned unattached.
    MessagePopup* CheckResponse(const std::string& replyText, Json::Value& json, eng::Node* layer,
                                eng::Node* popupLayer);

    // The network watchdog step: 0 when requests were pending at this check and at the one before
    // (the pending list is then emptied), 1 otherwise.
    int CheckRequest();

    // Empties the pending list; the replies still reach their handlers.
    void ClearPendingRequests() { m_pending.clear(); }
    const std::map<kHTTPSendAPI, kHTTPSendInfo>& GetPendingRequests() const { return m_pending; }
    bool IsPending(kHTTPSendAPI id) const { return m_pending.count(id) != 0; }
    int GetWatchdogCount() const { return m_watchdogCount; }

    // The prefix of every operation's URL: a build setting until the title scene sets "LiveGameURL".
    const std::string& GetBaseURL() const { return m_baseURL; }
    void SetBaseURL(const std::string& url) { m_baseURL = url; }
    // The full address of "URLInfo.json", which names the live servers: a build setting.
    const std::string& GetURLInfoAddress() const { return m_urlInfoAddress; }
    void SetURLInfoAddress(const std::string& url) { m_urlInfoAddress = url; }
    const std::vector<std::string>& GetHeaderLines() const { return m_headerLines; }

private:
    GGHttpCommunicator();

    template <class T, class H>
    static eng::HttpResponseHandler ToHandler(void (H::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
        static_assert(std::is_base_of<eng::Ref, H>::value, "a reply handler is a member of an engine object");
        static_assert(std::is_base_of<H, T>::value, "the handler must be a member of the target's class");
        return static_cast<eng::HttpResponseHandler>(handler);
    }

    int Send(const std::string& url, bool post, const std::string& body, eng::HttpResponseHandler handler,
             eng::Ref* target);
    // The body text of a successful reply and the pending bookkeeping shared by both EndResponses.
    std::string TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, bool captureCookie);
    void CaptureCookie(const std::vector<char>& header);

    std::map<kHTTPSendAPI, kHTTPSendInfo> m_pending;
    int m_watchdogCount = 0;
    std::string m_baseURL;
    std::string m_urlInfoAddress;
    std::vector<std::string> m_headerLines;
};
