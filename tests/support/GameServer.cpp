/*
 * Answers HTTP requests under one path prefix from JSON replies loaded at construction, while a
 * test steers it from another thread. A request is first parsed and logged; then the fault set for
 * its operation may hold, delay or replace the answer, and otherwise the stored reply updates the
 * state and is expanded from it. After construction one mutex guards the state, key, faults and
 * request log, and changed_ wakes waiting handlers when a fault changes or the server stops. The
 * server must be started before its address is of use, since the port is bound there.
 */
#include "GameServer.h"

#include "ServerState.h"

#include "base/Log.h"

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <json/reader.h>
#include <json/writer.h>
#include <sstream>

namespace testing_support {

namespace {

const char kBasePath[] = "/castle/";
const char kStateFile[] = "state.json";
// The member of a reply file that holds the operation's state update; never sent.
const char kStateSteps[] = "$state";

bool readJson(const std::string& path, Json::Value& out) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    Json::CharReaderBuilder builder;
    std::string errors;
    return Json::parseFromStream(builder, in, &out, &errors);
}

// "refresh_bulra.do" is answered by "refresh_bulra.json"; other names ("URLInfo.json") by themselves.
std::string replyFileFor(const std::string& operation) {
    const std::string suffix = ".do";
    // The strict comparison leaves a bare ".do" as it is, and the size test comes first so that
    // the subtraction cannot wrap below zero.
    if (operation.size() > suffix.size() &&
        operation.compare(operation.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return operation.substr(0, operation.size() - suffix.size()) + ".json";
    }
    return operation;
}

// Splits at '&' and then at the first '=', without URL-decoding: "a=1&b&c=x=y" gives a "1", b ""
// and c "x=y". A repeated name keeps its last value, and an empty query gives no fields.
std::map<std::string, std::string> splitQuery(const std::string& query) {
    std::map<std::string, std::string> fields;
    std::stringstream in(query);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            fields[pair] = "";
        } else {
            fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
    }
    return fields;
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace

GameServer::GameServer(const std::string& fixtureDir) {
    loadFixtures(fixtureDir);
    // One factory makes both handlers, which differ only in the method name; matches[1] is the
    // part of the path after the prefix.
    auto handler = [this](const std::string& method) {
        return [this, method](const httplib::Request& request, httplib::Response& response) {
            answer(method, request.matches[1].str(), request, response);
        };
    };
    const std::string pattern = std::string(kBasePath) + "(.+)";
    server_.server().Get(pattern, handler("GET"));
    server_.server().Post(pattern, handler("POST"));
}

// Handlers use the mutex, the maps and the condition variable, and those members are destroyed
// before server_. The server thread therefore has to end here, not in the destructor of server_.
GameServer::~GameServer() {
    stop();
}

// A problem is only noted in fixtureError_, which makes start() refuse later; of several bad files
// the last one read is named.
void GameServer::loadFixtures(const std::string& dir) {
    DIR* folder = opendir(dir.c_str());
    if (!folder) {
        fixtureError_ = "no fixture folder " + dir;
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) {
            continue;
        }
        Json::Value value;
        if (!readJson(dir + "/" + name, value)) {
            fixtureError_ = "fixture " + name + " is not JSON";
            continue;
        }
        if (name == kStateFile) {
            state_ = value;
            // Without this member the key is 0, and an enciphered query is then read as plain hex.
            cryptoKey_ = value.get("CryptoKey", 0).asInt();
        } else {
            replies_[name] = value;
        }
    }
    closedir(folder);
}

bool GameServer::start() {
    if (!fixtureError_.empty()) {
        eng::Log::printf("GameServer: %s", fixtureError_.c_str());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // stop() leaves the flag raised; were it still up, a restarted server would answer 503.
        stopping_ = false;
    }
    if (!server_.start()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The port in both addresses is known only once the server has bound it, so they are filled in
    // after its start and replace values from the state file.
    state_["baseUrl"] = baseUrl();
    state_["patchUrl"] = server_.url("/patch/");
    return true;
}

void GameServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Raised and announced before server_.stop(), which joins the server thread: a handler
        // still held in answer() would keep that join waiting.
        stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
}

std::string GameServer::baseUrl() const {
    return server_.url(kBasePath);
}

// Changes the deciphering key and the state value together; setState("CryptoKey", ...) would
// change only the state value and leave deciphering on the old key.
void GameServer::setCryptoKey(int key) {
    std::lock_guard<std::mutex> lock(mutex_);
    cryptoKey_ = key;
    state_["CryptoKey"] = key;
}

void GameServer::setState(const std::string& name, const Json::Value& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_[name] = value;
}

Json::Value GameServer::state(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ServerState::At(state_, name);
}

void GameServer::setReply(const std::string& operation, const Json::Value& reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[replyFileFor(operation)] = reply;
}

// An operation has one fault at a time, so this replaces the earlier one. The key is the name as
// requested, ".do" included, unlike the keys of replies_. Held handlers are woken to look again:
// one whose fault becomes a status goes out with that status.
void GameServer::setFault(const std::string& operation, FaultSetting setting) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_[operation] = std::move(setting);
    }
    changed_.notify_all();
}

void GameServer::failWithStatus(const std::string& operation, int status) {
    setFault(operation, {Fault::Status, status, ""});
}

void GameServer::answerMalformed(const std::string& operation) {
    setFault(operation, {Fault::Malformed, 0, ""});
}

void GameServer::answerErrorCode(const std::string& operation, int code, const std::string& message) {
    setFault(operation, {Fault::ErrorCode, code, message});
}

void GameServer::holdAnswers(const std::string& operation) {
    setFault(operation, {Fault::Hold, 0, ""});
}

void GameServer::answerSlowly(const std::string& operation, double seconds) {
    FaultSetting setting;
    setting.fault = Fault::Slow;
    setting.delay = seconds;
    setFault(operation, setting);
}

void GameServer::clearFault(const std::string& operation) {
    // The default setting is Fault::None, so a held answer goes out as the normal reply.
    setFault(operation, {});
}

void GameServer::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [operation, setting] : faults_) {
            // Only holds are reset; operations with another fault keep it.
            if (setting.fault == Fault::Hold) {
                setting = {};
            }
        }
    }
    changed_.notify_all();
}

std::vector<GameServer::Request> GameServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t GameServer::requestCount(const std::string& operation) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const Request& request : requests_) {
        count += request.operation == operation ? 1 : 0;
    }
    return count;
}

// Looks up to 500 times, 10 ms apart, so about five seconds. The mutex is taken inside
// requestCount and is free during the sleep, so handlers can log meanwhile. Requests are logged
// before a hold begins, so held ones count too.
bool GameServer::waitForRequests(const std::string& operation, std::size_t count) const {
    for (int i = 0; i < 500; ++i) {
        if (requestCount(operation) >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool GameServer::DecipherQuery(const std::string& hex, int key, std::string& plain) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    plain.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = ServerState::HexDigit(hex[i]);
        const int low = ServerState::HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // With key 5, "46" is 70, and 70 - 5 = 65 gives 'A'. The mask wraps results below zero:
        // "02" gives -3, which becomes 0xFD.
        plain.push_back(static_cast<char>((high * 16 + low - key) & 0xFF));
    }
    return true;
}

GameServer::Request GameServer::record(const std::string& method, const std::string& operation,
                                       const httplib::Request& request) {
    Request seen;
    seen.method = method;
    seen.operation = operation;
    seen.body = request.body;
    const std::size_t mark = request.target.find('?');
    seen.rawQuery = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    const std::string dataPrefix = "data=";
    std::string query = seen.rawQuery;
    if (query.compare(0, dataPrefix.size(), dataPrefix) == 0) {
        std::string plain;
        std::lock_guard<std::mutex> lock(mutex_);
        // Text that is not whole hex pairs is split as it was sent, which leaves a field named
        // "data" and enciphered false.
        if (DecipherQuery(query.substr(dataPrefix.size()), cryptoKey_, plain)) {
            seen.enciphered = true;
            query = plain;
        }
    }
    seen.fields = splitQuery(query);
    // A form POST carries its fields in the body, still encoded as they were sent.
    if (method == "POST") {
        for (const auto& [name, value] : splitQuery(request.body)) {
            // emplace leaves an existing entry alone, so a query field wins over a body field of
            // the same name.
            seen.fields.emplace(name, value);
        }
    }
    return seen;
}

void GameServer::answer(const std::string& method, const std::string& operation,
                        const httplib::Request& request, httplib::Response& response) {
    // Called before the lock is taken, because record() locks the same non-recursive mutex to read
    // the key.
    const Request seen = record(method, operation, request);
    std::unique_lock<std::mutex> lock(mutex_);
    requests_.push_back(seen);
    // The wait gives up the mutex, so other requests and the test's setters go on while this
    // answer is held.
    changed_.wait(lock, [&] { return stopping_ || faults_[operation].fault != Fault::Hold; });
    if (stopping_) {
        response.status = 503;
        return;
    }
    // Copied because the delay below gives up the mutex again; a fault changed during the delay
    // does not alter this answer.
    const FaultSetting fault = faults_[operation];
    if (fault.fault == Fault::Slow) {
        // A stop cuts the wait short, as a restart drops the connections it holds.
        changed_.wait_for(lock, std::chrono::duration<double>(fault.delay), [&] { return stopping_; });
        if (stopping_) {
            response.status = 503;
            return;
        }
    }
    switch (fault.fault) {
    case Fault::Status:
        response.status = fault.value;
        response.set_content("server error", "text/plain");
        return;
    case Fault::Malformed:
        // The text stops after a member name, so the transfer succeeds but parsing fails.
        response.set_content("{\"ErrorCode\": 1, \"Bulra\": ", "application/json");
        return;
    case Fault::ErrorCode: {
        Json::Value reply;
        reply["ErrorCode"] = fault.value;
        reply["ErrorMsg"] = fault.message;
        response.set_content(compact(reply), "application/json");
        return;
    }
    case Fault::None:
    case Fault::Hold:
    case Fault::Slow:
        break;
    }
    const auto reply = replies_.find(replyFileFor(operation));
    if (reply == replies_.end()) {
        response.status = 404;
        response.set_content("no such operation", "text/plain");
        return;
    }
    // Copied so that removing the steps leaves the stored reply whole for the next request.
    Json::Value body = reply->second;
    if (body.isObject() && body.isMember(kStateSteps)) {
        // The steps run before the references are expanded, so a reply shows the state it has just
        // changed. The mutex is held throughout, which keeps the updates of concurrent requests
        // apart.
        ServerState::Apply(body[kStateSteps], state_, seen.fields);
        body.removeMember(kStateSteps);
    }
    response.set_content(compact(ServerState::Expand(body, state_, seen.fields)), "application/json");
}

} // namespace testing_support
