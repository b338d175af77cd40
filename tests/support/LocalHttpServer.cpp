#include "LocalHttpServer.h"

#include <chrono>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    // An idle kept-alive connection would otherwise hold stop() for the default five seconds.
    server_.set_keep_alive_timeout(1);
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

bool LocalHttpServer::start() {
    if (thread_.joinable()) {
        return server_.is_running();
    }
    // A restart keeps the port, so the addresses the clients hold stay good.
    if (port_ < 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
    } else if (!server_.bind_to_port("127.0.0.1", port_)) {
        return false;
    }
    if (port_ < 0) {
        return false;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing to a server that has not begun its loop, so wait for it.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return server_.is_running();
}

void LocalHttpServer::stop() {
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

} // namespace testing_support
