#pragma once

#include "LocalHttpServer.h"

#include <condition_variable>
#include <json/value.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// A stand-in game server on 127.0.0.1 for tests of the request road.
//
// Every operation under baseUrl() ("refresh_bulra.do", "URLInfo.json", ...) is answered from the JSON
// file of its name in the fixture folder ("refresh_bulra.json", "URLInfo.json"); an operation without a
// file gets 404. A reply's "${...}" references are filled in from the server's state and the request's
// query, and its "$state" steps update the state when the reply is sent (ServerState.h), so each reply
// follows from the ones before. The state starts from the folder's "state.json", plus "baseUrl" and
// "patchUrl" of this server; tests read and change it with state and setState. New operations need only
// a new file.
//
// An enciphered query ("?data=HEX") is deciphered with the crypto key, the state value "CryptoKey" (which
// the version check hands out; setCryptoKey changes both); what every request carried is kept for the
// test to read. Per operation a test can make the server fail with a status,
// send a body that is no JSON, report an error code, answer late, or hold its answer until released (or
// stopped).
class GameServer {
public:
    struct Request {
        std::string method;
        std::string operation;
        // The query as the wire carried it, and its fields after deciphering (plus, for a POST, the form
        // fields of the body, as sent).
        std::string rawQuery;
        bool enciphered = false;
        std::map<std::string, std::string> fields;
        std::string body;
    };

    explicit GameServer(const std::string& fixtureDir = std::string(FIXTURE_DIR) + "/server");
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False (with a log line) when a fixture is missing or not JSON, or the port cannot be opened.
    // After stop() it starts again on the same port (a server restart), faults and state kept.
    bool start();
    // Releases held answers first; afterwards the port refuses connections (a dead server).
    void stop();

    // "http://127.0.0.1:<port>/castle/", the prefix of every operation.
    std::string baseUrl() const;

    void setCryptoKey(int key);
    void setState(const std::string& name, const Json::Value& value);
    // A dotted path reads into the state ("StageInfo.StageKey=2.Star"); null when it is missing.
    Json::Value state(const std::string& path) const;
    // The operation's reply from now on, in place of its fixture file (references and "$state" steps
    // still taken as from a file).
    void setReply(const std::string& operation, const Json::Value& reply);

    void failWithStatus(const std::string& operation, int status);
    void answerMalformed(const std::string& operation);
    void answerErrorCode(const std::string& operation, int code, const std::string& message = "");
    void holdAnswers(const std::string& operation);
    // The normal reply, sent after that many seconds (on the wall clock).
    void answerSlowly(const std::string& operation, double seconds);
    void clearFault(const std::string& operation);
    // Lets held answers go (with the operation's normal reply) and stops holding new ones.
    void releaseHeld();

    std::vector<Request> requests() const;
    std::size_t requestCount(const std::string& operation) const;
    // Waits (on the wall clock, at most a few seconds) until `count` requests of the operation arrived.
    bool waitForRequests(const std::string& operation, std::size_t count) const;

    // The inverse of the request cipher: pairs of hex digits, each byte shifted down by the key's low
    // 8 bits. False for text that is not whole pairs of hex digits.
    static bool DecipherQuery(const std::string& hex, int key, std::string& plain);

private:
    enum class Fault { None, Status, Malformed, ErrorCode, Hold, Slow };
    struct FaultSetting {
        Fault fault = Fault::None;
        int value = 0;
        std::string message;
        double delay = 0;
    };

    void loadFixtures(const std::string& dir);

    std::string fixtureError_;
    void answer(const std::string& method, const std::string& operation, const httplib::Request& request,
                httplib::Response& response);
    Request record(const std::string& method, const std::string& operation, const httplib::Request& request);
    void setFault(const std::string& operation, FaultSetting setting);

    LocalHttpServer server_;
    std::map<std::string, Json::Value> replies_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int cryptoKey_ = 0;
    Json::Value state_;
    std::map<std::string, FaultSetting> faults_;
    std::vector<Request> requests_;
    bool stopping_ = false;
};

} // namespace testing_support
