/*
 * Sets up the engine for a fuzz process and gives the targets their tools: files written from an
 * input, a body wrapped as a successful response, and frames run on demand. SetUpOnce has to come
 * first, because it fills the root path that ResourceRoot and WriteResource use and installs the
 * clock that the frames run on. That state lasts for the whole process, so later inputs share it.
 */
#include "FuzzEnvironment.h"

#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/View.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpResponse.h"
#include "platform/FileUtils.h"
#include "resources/TextureCache.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace fuzzing {

namespace {

std::string& RootStorage() {
    static std::string root;
    return root;
}

// The process id keeps parallel runs apart: with TMPDIR set to /var/tmp, process 42 gets
// /var/tmp/castle-fuzz-42/. An unset or empty TMPDIR falls back to /tmp.
std::string TempBase() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    if (base.back() != '/') {
        base += '/';
    }
    return base + "castle-fuzz-" + std::to_string(getpid()) + "/";
}

} // namespace

void SetUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    eng::Log::setEcho(std::getenv("FUZZ_LOG") != nullptr);
    // A fixed step makes an input replay with the same timing however fast the machine is; 64
    // frames make one second.
    eng::Clock::install(std::make_shared<eng::FixedStepClock>(1.0 / 64));
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.getView().setFrameSize(960, 640);
    director.getView().setDesignResolutionSize(960, 640);
    eng::TextureCache::instance().setPlaceholderMode(true);

    const std::string base = TempBase();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(base + "writable/");
    RootStorage() = base + "resources/";
    // Opening an output stream doesn't create folders, so the deepest one is made here, ahead of
    // the first write.
    files.createDirectory(RootStorage() + "Data/Stage/");
    files.setSearchRoots({RootStorage(), FUZZ_FIXTURE_DATA_ROOT});
    // Whatever an input makes the game send must never leave the machine: a local port nobody answers.
    GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL("http://127.0.0.1:9/");
    GGHttpCommunicator::sharedHttpCommunicator()->SetURLInfoAddress("http://127.0.0.1:9/URLInfo.json");
}

const std::string& ResourceRoot() { return RootStorage(); }

void WriteFile(const std::string& path, std::string_view bytes) {
    // A plain write: the atomic one syncs to disk, which would slow every input down to a crawl.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteResource(const std::string& name, std::string_view bytes) { WriteFile(RootStorage() + name, bytes); }

eng::HttpResponse* Reply(std::string_view body) {
    auto* response = new eng::HttpResponse(nullptr);
    // The pool owns the response from here on, so callers must not delete it.
    response->autorelease();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    return response;
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Director::instance().mainLoop();
    }
}

} // namespace fuzzing
