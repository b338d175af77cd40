/*
 * Sends GET and POST requests to the game server and turns each reply into parsed JSON or an error
 * popup. All sends end in Send; the GET forms that take an id first note it in m_pending. A reply
 * handler gets the body text through TakeReply, which also frees the entry, and hands it to
 * CheckResponse, which chooses the popup and its parent. Between those two, empty text stands for
 * a failed reply. CheckRequest watches the same pending map from outside this path.
 */
#include "net/GGHttpCommunicator.h"

#include "ServerUrl.h"
#include "app/BasePopup.h"
#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "data/JsonRead.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "platform/PlatformManager.h"

#include <algorithm>
#include <memory>

namespace {

// Decides the parent as well as the popup: Message may sit on the popup that asked, Exit goes on
// the nearest scene.
enum class ErrorPopup { Message, Exit };

struct ServerError {
    int code;
    ErrorPopup popup;
    int stringId;
};

// The errors the server reports with a text of its own; other codes show the server's message.
constexpr ServerError kServerErrors[] = {
    {100, ErrorPopup::Message, 40010001},  {200, ErrorPopup::Message, 40010002},
    {201, ErrorPopup::Message, 40010026},  {202, ErrorPopup::Message, 40010033},
    {203, ErrorPopup::Message, 40010034},  {300, ErrorPopup::Message, 40010003},
    {400, ErrorPopup::Message, 40010004},  {401, ErrorPopup::Message, 40010005},
    {500, ErrorPopup::Message, 40010006},  {501, ErrorPopup::Message, 34010150},
    {600, ErrorPopup::Message, 40010007},  {601, ErrorPopup::Message, 40010027},
    {700, ErrorPopup::Message, 40010008},  {701, ErrorPopup::Message, 40010009},
    {702, ErrorPopup::Message, 40010010},  {703, ErrorPopup::Message, 40010011},
    {704, ErrorPopup::Message, 39010020},  {800, ErrorPopup::Message, 40010012},
    {801, ErrorPopup::Message, 40010013},  {802, ErrorPopup::Message, 40010014},
    {900, ErrorPopup::Message, 40010015},  {901, ErrorPopup::Message, 40010016},
    {902, ErrorPopup::Message, 40010017},  {1000, ErrorPopup::Message, 40010018},
    {1001, ErrorPopup::Message, 40010019}, {1002, ErrorPopup::Message, 40010020},
    {1003, ErrorPopup::Message, 40010021}, {1004, ErrorPopup::Message, 40010022},
    {1005, ErrorPopup::Message, 40010023}, {1006, ErrorPopup::Message, 40010028},
    {1007, ErrorPopup::Message, 40010029}, {1008, ErrorPopup::Message, 40010030},
    {1100, ErrorPopup::Message, 40010024}, {1101, ErrorPopup::Message, 40010025},
    {1200, ErrorPopup::Message, 40010032}, {1201, ErrorPopup::Message, 40010031},
    {1202, ErrorPopup::Message, 40010032}, {1203, ErrorPopup::Message, 40010032},
    {1204, ErrorPopup::Message, 40010032}, {1205, ErrorPopup::Message, 40010036},
    {10000, ErrorPopup::Exit, 40020002},   {10001, ErrorPopup::Exit, 40020003},
    {10002, ErrorPopup::Exit, 40020004},   {10003, ErrorPopup::Exit, 40020005},
    {10004, ErrorPopup::Exit, 40020006},   {11111, ErrorPopup::Exit, 40020007},
};

constexpr int kSuccess = 1;
// Codes from here on that the table does not know end the app.
constexpr int kFirstFatalCode = 10000;

// The result points into the constant table and stays valid; null sends CheckResponse on to the
// server's own "ErrorMsg".
const ServerError* FindServerError(int code) {
    for (const ServerError& error : kServerErrors) {
        if (error.code == code) {
            return &error;
        }
    }
    return nullptr;
}

// The operation's name ("refresh_bulra.do") out of a URL, for log lines that must not show the query.
std::string OperationName(const std::string& url) {
    // The query is cut off before the slash is looked for, since a slash inside the query would
    // otherwise win: "a/b.do?x=c/d" gives "b.do".
    const std::string path = url.substr(0, url.find('?'));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The search starts with the node itself, so a scene passed in is its own answer; a null node
// gives null.
BaseScene* NearestScene(eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* scene = dynamic_cast<BaseScene*>(node)) {
            return scene;
        }
    }
    return nullptr;
}

// Centres the popup and attaches it; with no parent it stays unattached for the caller to place.
MessagePopup* Attach(MessagePopup* popup, eng::Node* parent, PopupParentType type) {
    // Lets callers pass on the result of a popup maker without checking it first.
    if (!popup) {
        return nullptr;
    }
    popup->setPosition(kPopupCenterX, kPopupCenterY);
    if (!parent) {
        GGCommonUtil::LOG("Error popup %d left unattached: no parent", popup->getTag());
        return popup;
    }
    popup->SetParentType(parent, type);
    parent->addChild(popup, kPopupZOrder);
    return popup;
}

// Restart and exit messages belong to the scene, whose NotifyFromChildPopup acts on them.
MessagePopup* AttachToScene(MessagePopup* popup, eng::Node* layer) {
    return Attach(popup, NearestScene(layer), POPUP_PARENT_SCENE);
}

// A plain message goes on the popup that asked, when it is still open, else on its scene.
MessagePopup* AttachMessage(MessagePopup* popup, eng::Node* layer, eng::Node* popupLayer) {
    auto* parentPopup = dynamic_cast<BasePopup*>(popupLayer);
    // A popup without a parent has been closed, and a message added to it would not be seen.
    if (parentPopup && parentPopup->getParent()) {
        return Attach(popup, parentPopup, POPUP_PARENT_POPUP);
    }
    // A closed popup has no parents left to climb, so the search for the scene then starts at
    // layer instead.
    return AttachToScene(popup, parentPopup ? layer : popupLayer);
}

} // namespace

GGHttpCommunicator* GGHttpCommunicator::sharedHttpCommunicator() {
    static GGHttpCommunicator communicator;
    static bool firstUse = true;
    // init empties the pending map and the header lines, so it must run on the first call only;
    // later calls would lose running requests and the cookie.
    if (firstUse) {
        firstUse = false;
        communicator.init();
    }
    return &communicator;
}

GGHttpCommunicator::GGHttpCommunicator()
    : m_baseURL(kDefaultServerBaseURL), m_urlInfoAddress(kURLInfoAddress) {}

void GGHttpCommunicator::init() {
    m_pending.clear();
    m_watchdogCount = 0;
    m_headerLines.clear();
}

int GGHttpCommunicator::SendRequest(kHTTPSendAPI id, const std::string& url, eng::HttpResponseHandler handler,
                                    eng::Ref* target, bool showProgress) {
    PlatformManager::sharedPlatformManager()->Progress(showProgress);
    return SendRequestNoProgress(id, url, handler, target, false);
}

int GGHttpCommunicator::SendRequestNoProgress(kHTTPSendAPI id, const std::string& url,
                                              eng::HttpResponseHandler handler, eng::Ref* target, bool) {
    // Recorded before the send, so the entry is in place whenever the reply comes to clear it.
    AddSendAPI(kHTTPSendInfo{id, url, handler, target});
    return SendRequest(url, handler, target);
}

// The id stays unused because a POST leaves no entry in m_pending, so CheckRequest does not notice
// one that gets no reply.
int GGHttpCommunicator::SendRequestPost(kHTTPSendAPI, const std::string& url, const std::string& body,
                                        eng::HttpResponseHandler handler, eng::Ref* target) {
    PlatformManager::sharedPlatformManager()->Progress(true);
    return SendRequestPost(url, body, handler, target);
}

int GGHttpCommunicator::SendRequest(const std::string& url, eng::HttpResponseHandler handler,
                                    eng::Ref* target) {
    return Send(url, false, std::string(), handler, target);
}

int GGHttpCommunicator::SendRequestPost(const std::string& url, const std::string& body,
                                        eng::HttpResponseHandler handler, eng::Ref* target) {
    return Send(url, true, body, handler, target);
}

// Common end of all sends. The result 1 is fixed and tells nothing about delivery; a failure shows
// only in the response given to the handler.
int GGHttpCommunicator::Send(const std::string& url, bool post, const std::string& body,
                             eng::HttpResponseHandler handler, eng::Ref* target) {
    eng::RefPtr<eng::HttpRequest> request(new eng::HttpRequest());
    request->release(); // the holder keeps the only reference
    request->setUrl(url);
    request->setRequestType(post ? eng::HttpRequest::Type::Post : eng::HttpRequest::Type::Get);
    // Without a target no callback is set, so the handler is dropped and the reply goes unnoticed
    // here.
    if (target) {
        request->setResponseCallback(target, handler);
    }
    request->setHeaders(m_headerLines);
    if (post) {
        request->setRequestData(body.data(), body.size());
    }
    // The holder lets go of the request when this method returns, so the client needs a reference
    // of its own while the request runs.
    eng::HttpClient::getInstance().send(request.get());
    return 1;
}

void GGHttpCommunicator::AddSendAPI(const kHTTPSendInfo& info) {
    // emplace keeps the older entry when the id is already there. Two running requests of one id
    // thus share an entry, and the first successful reply clears it for both.
    m_pending.emplace(info.id, info);
}

std::string GGHttpCommunicator::EndResponse(kHTTPSendAPI id, eng::HttpResponse* response,
                                            bool captureCookie) {
    // Done before the reply is looked at, so the spinner also goes away when the reply is missing
    // or failed.
    PlatformManager::sharedPlatformManager()->Progress(false);
    return TakeReply(id, response, captureCookie);
}

std::string GGHttpCommunicator::EndResponseNoProgress(kHTTPSendAPI id, eng::HttpResponse* response, bool) {
    return TakeReply(id, response, false);
}

std::string GGHttpCommunicator::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, bool captureCookie) {
    if (!response) {
        return std::string();
    }
    const eng::HttpRequest* request = response->getHttpRequest();
    if (request && !request->getTag().empty()) {
        GGCommonUtil::LOG("Tag %s Completed", request->getTag().c_str());
    }
    // Leaves before the cookie and the erase, so a failed reply changes neither the header lines
    // nor m_pending.
    if (!response->isSucceed()) {
        GGCommonUtil::LOG("Response Failed : %s (id %d)",
                          request ? OperationName(request->getUrl()).c_str() : "", static_cast<int>(id));
        GGCommonUtil::LOG("Error Buffer : %s", response->getErrorBuffer().c_str());
        return std::string();
    }
    if (captureCookie) {
        CaptureCookie(response->getResponseHeader());
    }
    const std::vector<char>& body = response->getResponseData();
    // Erasing an id that is not there does nothing, so replies to a POST, or ones that come after
    // the watchdog emptied the map, pass through here as well. A successful reply with an empty
    // body clears its entry too, though CheckResponse still answers its empty text with the
    // restart message.
    m_pending.erase(id);
    return std::string(body.begin(), body.end());
}

// Takes the first "Set-" in the header and keeps the text up to the first ";" or line end:
// "Set-Cookie: a=1; Path=/" becomes the line "Cookie: a=1". Further cookies in the same header are
// not read.
void GGHttpCommunicator::CaptureCookie(const std::vector<char>& header) {
    static const char kSetMark[] = "Set-";
    // The value starts after "Set-Cookie: ".
    const std::size_t kValueOffset = 12;
    // The end of the mark is given as + 4 to leave out its terminating zero, which the header text
    // would not match.
    const auto mark = std::search(header.begin(), header.end(), kSetMark, kSetMark + 4);
    // With fewer than 12 characters left, stepping over the header name would run past the end of
    // the buffer.
    if (mark == header.end() || static_cast<std::size_t>(header.end() - mark) < kValueOffset) {
        return;
    }
    const auto begin = mark + kValueOffset;
    // Never past the header line: a value running into the next line would inject header lines.
    const auto end =
        std::find_if(begin, header.end(), [](char c) { return c == ';' || c == '\r' || c == '\n'; });
    if (begin != end) {
        // Added behind the lines already kept; init is what empties the list.
        m_headerLines.push_back("Cookie: " + std::string(begin, end));
    }
}

MessagePopup* GGHttpCommunicator::CheckResponse(const std::string& replyText, Json::Value& json,
                                                eng::Node* layer, eng::Node* popupLayer) {
    // Each node stands in for the other when one is null. With both null the popup is still made
    // and returned, so the handler stops all the same.
    if (!layer) {
        layer = popupLayer;
    }
    if (!popupLayer) {
        popupLayer = layer;
    }
    if (replyText.empty()) {
        // One restart message is enough: a failed reply and the watchdog both lead here.
        if (BaseScene* scene = NearestScene(layer)) {
            if (auto* open = dynamic_cast<MessagePopup*>(scene->getChildByTag(kTagRestartMessage))) {
                return open;
            }
        }
        return AttachToScene(BaseScene::ShowRestartMessagePopup(), layer);
    }
    // Only an object can carry "ErrorCode"; any other root is as unreadable as broken text.
    if (!JsonRead::Parse(replyText.data(), replyText.size(), json) || !json.isObject()) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", "server reply");
        // Drops whatever the parser left behind, so the caller holds a null value and not half a
        // reply.
        json = Json::Value();
        return AttachToScene(BaseScene::ShowExitMessagePopup("Error : Jason Parsing Is False!!!"), layer);
    }
    const int code = JsonRead::Int(json, "ErrorCode");
    if (code == kSuccess) {
        return nullptr;
    }
    // The table is asked before the range test below, so a listed code keeps its own text and
    // popup kind even from 10000 on.
    if (const ServerError* error = FindServerError(code)) {
        if (error->popup == ErrorPopup::Exit) {
            return AttachToScene(BaseScene::ShowExitMessagePopup(error->stringId), layer);
        }
        return AttachMessage(BaseScene::ShowMessagePopup(error->stringId), layer, popupLayer);
    }
    const std::string message = JsonRead::String(json, "ErrorMsg");
    // Only codes missing from the table get here: 10005 opens an exit message, while 1300 opens a
    // plain one reading "Msg(...) : Code(1300)".
    if (code >= kFirstFatalCode) {
        return AttachToScene(
            BaseScene::ShowExitMessagePopup("ErrorCode(%d) :: ErrorMsg(%s)", code, message.c_str()), layer);
    }
    return AttachMessage(BaseScene::ShowMessagePopup("Msg(%s) : Code(%d)", message.c_str(), code), layer,
                         popupLayer);
}

// Needs two checks in a row with a filled map: the first sets the count to 1 and returns 1, the
// second returns 0. An empty map in between starts the count over. It looks at the map as a whole,
// not at the age of single requests, so the entries at the second check need not be those of the
// first.
int GGHttpCommunicator::CheckRequest() {
    if (m_pending.empty()) {
        m_watchdogCount = 0;
        return 1;
    }
    if (m_watchdogCount == 0) {
        m_watchdogCount = 1;
        return 1;
    }
    // Count and map are reset together, so requests sent after a give-up again have two checks
    // before the next one.
    m_watchdogCount = 0;
    m_pending.clear();
    return 0;
}
