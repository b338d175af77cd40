/*
 * Serves version texts and zips from memory over HTTP and spoils chosen downloads on demand. The
 * test sets files and faults by path; a request looks up both and gets the whole body, an error
 * status, or only the first bytes. One mutex guards these maps, which the test and the server's
 * threads share. The condition variable carries news both ways: to the test that a stall has
 * begun, and to stalled handlers that they may end.
 */
#include "PatchServer.h"

#include "ZipBuilder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

constexpr char kPrefix[] = "/patch/";

bool readWhole(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // A file that cannot be opened gives false and empty text. An empty file still counts as read,
    // since inserting no characters fails text and not in.
    return static_cast<bool>(in);
}

} // namespace

PatchServer::PatchServer() {
    server_.server().Get("/patch/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
}

PatchServer::~PatchServer() {
    stop();
}

bool PatchServer::start() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = false;
    }
    return server_.start();
}

void PatchServer::stop() {
    // Stalled handlers wait for the release, so it has to come before server_.stop(), which joins
    // the server thread.
    release();
    server_.stop();
}

std::string PatchServer::baseUrl() const {
    return server_.url(kPrefix);
}

void PatchServer::setVersion(const std::string& name, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[VersionPath(name)] = text;
}

void PatchServer::setZip(const std::string& name, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[ZipPath(name)] = bytes;
}

bool PatchServer::servePackage(const std::string& name, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path root(folder);
    std::string version;
    std::error_code error;
    // With the error_code overload a missing folder gives false instead of an exception.
    if (!readWhole(root / (name + ".ver"), version) || !fs::is_directory(root / name, error)) {
        return false;
    }
    version.erase(std::remove(version.begin(), version.end(), '\n'), version.end());
    ZipBuilder zip;
    for (const auto& entry : fs::recursive_directory_iterator(root / name)) {
        std::string data;
        if (entry.is_regular_file() && readWhole(entry.path(), data)) {
            // Paths are taken relative to root, not to the package folder, so the entry for a.txt
            // in package "ui" is "ui/a.txt", with forward slashes on any platform.
            zip.file(fs::relative(entry.path(), root).generic_string(), data);
        }
    }
    // No lock is held here, because both setters take the mutex themselves.
    setVersion(name, version);
    setZip(name, zip.bytes());
    return true;
}

void PatchServer::failWithStatus(const std::string& path, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = {Fault::Status, static_cast<std::size_t>(status)};
}

void PatchServer::truncateAfter(const std::string& path, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = {Fault::Truncate, bytes};
}

void PatchServer::stallAfter(const std::string& path, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = {Fault::Stall, bytes};
    // An earlier release leaves the flag raised, and the new stall would then end at once.
    released_ = false;
}

void PatchServer::clearFault(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.erase(path);
}

void PatchServer::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    for (auto& fault : faults_) {
        if (fault.second.fault == Fault::Stall) {
            // Later requests for the path still get only the first bytes, but no longer wait.
            fault.second.fault = Fault::Truncate;
        }
    }
    changed_.notify_all();
}

std::size_t PatchServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

bool PatchServer::waitForStall(const std::string& path) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The counts in stalled_ only grow, so once a path has stalled, later calls for it return at
    // once and cannot tell a new stall from the old one.
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] {
        auto found = stalled_.find(path);
        return found != stalled_.end() && found->second > 0;
    });
}

void PatchServer::answer(const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    std::unique_lock<std::mutex> lock(mutex_);
    ++requests_[path];
    const FaultSetting fault = faults_.count(path) ? faults_[path] : FaultSetting{};
    auto file = files_.find(path);
    // Tested before the file lookup, so an error status also works for a path that has no file;
    // truncating and stalling need one.
    if (fault.fault == Fault::Status) {
        response.status = static_cast<int>(fault.value);
        response.set_content("<html>error page</html>", "text/html");
        return;
    }
    if (file == files_.end()) {
        response.status = 404;
        response.set_content("<html>not found</html>", "text/html");
        return;
    }
    // Copied under the lock, as the test may replace the file while the answer is being sent.
    const std::string body = file->second;
    lock.unlock();
    if (fault.fault == Fault::None) {
        response.set_content(body, "application/octet-stream");
        return;
    }
    sendPart(path, body, fault.value, fault.fault == Fault::Stall, response);
}

void PatchServer::sendPart(const std::string& path, const std::string& body, std::size_t bytes, bool stall,
                           httplib::Response& response) {
    // The full length is announced; after the first bytes the answer ends early, which closes the
    // connection short of it.
    response.set_content_provider(
        body.size(), "application/octet-stream",
        [this, path, body, bytes, stall](std::size_t, std::size_t, httplib::DataSink& sink) {
            // httplib calls this after answer() has returned, so path and body are captured as
            // copies. A count beyond the body is cut to its size: 10 bytes of a 4-byte body sends
            // 4.
            const std::size_t part = std::min(bytes, body.size());
            if (part > 0) {
                sink.write(body.data(), part);
            }
            if (stall) {
                std::unique_lock<std::mutex> lock(mutex_);
                // Counted after the first bytes were handed to the sink, so a test woken by
                // waitForStall knows that they went out before the pause.
                ++stalled_[path];
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
            }
            return false;
        });
}

} // namespace testing_support
