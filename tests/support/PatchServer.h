#pragma once

#include "LocalHttpServer.h"

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace testing_support {

// A stand-in patch server on 127.0.0.1. Under baseUrl() it serves, per package name,
// "Version/<name>.ver" and "Resources/<name>.zip" from what the test set; anything else is 404.
//
// Per path (as VersionPath / ZipPath give it) a test can make the server answer with an error
// status, cut the body short after some bytes (the full length announced, then the connection
// closed), or send some bytes and then stall until release() or stop().
class PatchServer {
public:
    PatchServer();
    ~PatchServer();
    PatchServer(const PatchServer&) = delete;
    PatchServer& operator=(const PatchServer&) = delete;

    bool start();
    // Releases stalled answers first; afterwards the port refuses connections.
    void stop();

    // "http://127.0.0.1:<port>/patch/".
    std::string baseUrl() const;

    static std::string VersionPath(const std::string& name) { return "Version/" + name + ".ver"; }
    static std::string ZipPath(const std::string& name) { return "Resources/" + name + ".zip"; }

    void setVersion(const std::string& name, const std::string& text);
    void setZip(const std::string& name, const std::string& bytes);
    // The package `name` of a fixture folder: its version is the text of "<folder>/<name>.ver" (line
    // breaks left out) and its zip holds every file under "<folder>/<name>/", named from "<name>/" on.
    // False when either is missing.
    bool servePackage(const std::string& name, const std::string& folder);

    void failWithStatus(const std::string& path, int status);
    void truncateAfter(const std::string& path, std::size_t bytes);
    void stallAfter(const std::string& path, std::size_t bytes);
    void clearFault(const std::string& path);
    // Lets stalled answers end (cut short) and stops stalling new ones.
    void release();

    std::size_t requestCount(const std::string& path) const;
    // Waits on the wall clock, at most a few seconds, until an answer of path is stalled.
    bool waitForStall(const std::string& path) const;

private:
    enum class Fault { None, Status, Truncate, Stall };
    struct FaultSetting {
        Fault fault = Fault::None;
        std::size_t value = 0;
    };

    void answer(const httplib::Request& request, httplib::Response& response);
    void sendPart(const std::string& path, const std::string& body, std::size_t bytes, bool stall,
                  httplib::Response& response);

    LocalHttpServer server_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::string> files_;
    std::map<std::string, FaultSetting> faults_;
    std::map<std::string, std::size_t> requests_;
    std::map<std::string, std::size_t> stalled_;
    bool released_ = false;
};

} // namespace testing_support
