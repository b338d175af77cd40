#pragma once

#include <httplib.h>
#include <string>
#include <thread>

namespace testing_support {

// An HTTP server on 127.0.0.1 at a free port, answering from its own thread. Register the
// handlers on server() before start(); stop() (or the destructor) waits for the thread.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // False when no port could be bound. After stop() it listens on the same port again.
    bool start();
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace testing_support
