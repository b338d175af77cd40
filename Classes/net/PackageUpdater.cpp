/*
 * Checks for a new package version on the caller's thread, then leaves the download and unpack to
 * a worker thread. The worker changes no user defaults or search roots itself: it posts messages
 * to the relay, and handle() makes those changes on the main thread. update() settles versionText_
 * and downloadedVersion_ before the worker starts, because run() reads them to choose between the
 * kept zip and a download. checkUpdate() opens the downloader and leaves it open when it returns
 * true; the worker then closes it.
 */
#include "net/PackageUpdater.h"

#include "base/Log.h"
#include "net/PackageMessage.h"
#include "net/PackageMessageRelay.h"
#include "net/PackageUnzipper.h"
#include "net/PackageUpdaterDelegate.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// The last percent posted, shared by every download of the process; only workers touch it.
std::atomic<int> g_lastPercent{0};

// Building a std::string from a null pointer is undefined, so a null argument becomes an empty
// string.
std::string Text(const char* text) {
    return text ? text : "";
}

std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// Puts root first among the search roots, once.
void PrependSearchRoot(const std::string& root) {
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> roots = files.getSearchRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    roots.insert(roots.begin(), root);
    files.setSearchRoots(roots);
}

} // namespace

PackageUpdater::PackageUpdater(int index, const char* baseUrl, const char* name, const char* storagePath)
    : name_(Text(name)), versionKey_("version_" + name_), downloadedVersionKey_("downVersion_" + name_),
      tempName_("tempPackage_" + name_), storagePath_(WithTrailingSlash(Text(storagePath))),
      packageUrl_(Text(baseUrl) + "Resources/" + name_ + ".zip"),
      versionFileUrl_(Text(baseUrl) + "Version/" + name_ + ".ver"), index_(index) {
    auto* relay = new PackageMessageRelay([this](const PackageMessage& message) { handle(message); });
    relay_ = relay;
    // relay_ holds its own reference by now, so this gives up the one that came with new.
    relay->release();
}

// The order matters: the flag silences post() and stops an unpack, cancel() ends a transfer, and
// the join waits until the worker uses no member any more. The relay is stopped last because the
// worker may post through it until then.
PackageUpdater::~PackageUpdater() {
    cancelled_ = true;
    downloader_.cancel();
    joinWorker();
    relay_->stop();
}

void PackageUpdater::joinWorker() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::string PackageUpdater::getVersion() const {
    return eng::UserDefault::getInstance().getStringForKey(versionKey_);
}

void PackageUpdater::deleteVersion() {
    eng::UserDefault::getInstance().setStringForKey(versionKey_, "");
}

void PackageUpdater::update() {
    if (working_) {
        return;
    }
    // A worker that has finished stays joinable, and assigning over a joinable std::thread ends
    // the process, so the previous one is joined first.
    joinWorker();
    if (versionFileUrl_.empty() || packageUrl_.empty() || packageUrl_.find(".zip") == std::string::npos) {
        eng::Log::write("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    if (!checkUpdate()) {
        return;
    }
    downloadedVersion_ = eng::UserDefault::getInstance().getStringForKey(downloadedVersionKey_);
    if (!keptZipIsCurrent() && !downloadedVersion_.empty()) {
        // The kept zip is about to be overwritten; until the new one is whole it names no version.
        eng::UserDefault::getInstance().setStringForKey(downloadedVersionKey_, "");
    }
    // Set before the thread exists, so that run() clearing it at the end cannot be overwritten
    // from here.
    working_ = true;
    worker_ = std::thread([this] { run(); });
}

bool PackageUpdater::checkUpdate() {
    if (versionFileUrl_.empty()) {
        return false;
    }
    if (!downloader_.open()) {
        eng::Log::write("can not init curl");
        return false;
    }
    downloader_.setConnectionTimeout(connectionTimeout_);
    downloader_.setStallTimeout(stallTimeout_);
    downloader_.setTextFetchTimeout(versionFetchTimeout_);
    if (!downloader_.fetchText(versionFileUrl_, versionText_)) {
        post({PackageMessage::kError, kNetwork});
        eng::Log::printf("can not get version file content, error code is %d (%s)", downloader_.lastCode(),
                         downloader_.lastError().c_str());
        downloader_.close();
        return false;
    }
    const std::string current = getVersion();
    // Only equality counts: with "12" installed, a server text of "11" is also taken as new.
    if (current == versionText_) {
        post({PackageMessage::kError, kNoNewVersion});
        eng::Log::write("there is not new version");
        downloader_.close();
        PrependSearchRoot(storagePath_);
        return false;
    }
    eng::Log::printf("%s is a new version: %s currentver(%s)", name_.c_str(), versionText_.c_str(),
                     current.c_str());
    return true;
}

bool PackageUpdater::keptZipIsCurrent() const {
    return !downloadedVersion_.empty() && downloadedVersion_ == versionText_;
}

// The cut removes the slash that the constructor guarantees: "/data/patch/" with the name "ui"
// gives "/data/patch.unpacking_ui/", a sibling of the storage folder.
std::string PackageUpdater::stagingPath() const {
    return storagePath_.substr(0, storagePath_.size() - 1) + ".unpacking_" + name_ + "/";
}

void PackageUpdater::run() {
    if (keptZipIsCurrent()) {
        downloader_.close();
    } else if (download()) {
        // Posted before unpacking, so a whole zip can be reused after an interrupted unpack: once
        // the version is recorded, a later update() that finds it equal to the server's skips the
        // download.
        post({PackageMessage::kRecordDownloaded, 0});
    } else {
        working_ = false;
        return;
    }
    if (unpack()) {
        post({PackageMessage::kSucceeded, 0});
    } else {
        post({PackageMessage::kError, kUncompress});
    }
    working_ = false;
}

bool PackageUpdater::download() {
    const std::string path = getTempZipPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        post({PackageMessage::kError, kCreateFile});
        eng::Log::printf("can not create file %s", path.c_str());
        downloader_.close();
        return false;
    }
    const bool fetched = downloader_.fetchFile(
        packageUrl_, file, [this](long long received, long long total) { reportProgress(received, total); });
    downloader_.close();
    // Buffered bytes may reach the disk only at fclose, so its failure spoils the zip even after a
    // complete fetch.
    const bool closed = std::fclose(file) == 0;
    if (fetched && closed) {
        eng::Log::printf("succeed downloading package %s", packageUrl_.c_str());
        return true;
    }
    post({PackageMessage::kError, kNetwork});
    eng::Log::printf("error when download package: %s",
                     closed ? downloader_.lastError().c_str() : "the zip could not be written");
    return false;
}

void PackageUpdater::reportProgress(long long received, long long total) {
    // An unknown total counts as 0 percent. The cast cuts fractions off: 45 of 200 bytes gives 22,
    // which is not posted, while 100 of 200 gives 50, which is posted once however many calls
    // repeat it. A jump from 19 to 21 posts nothing.
    const int percent = total > 0 ? static_cast<int>(static_cast<double>(received) / total * 100) : 0;
    if (percent % 10 == 0 && percent != g_lastPercent) {
        g_lastPercent = percent;
        post({PackageMessage::kProgress, percent});
    }
}

// A cancelled unpack returns false as well, but post() then drops the kUncompress message, so
// discardKeptZip() does not run and the zip stays for a later update.
bool PackageUpdater::unpack() {
    return PackageUnzipper(getTempZipPath(), storagePath_, stagingPath(), maxUnpackedBytes_)
        .unpack(cancelled_);
}

void PackageUpdater::post(const PackageMessage& message) {
    // Nothing of a cancelled update is reported.
    if (!cancelled_) {
        relay_->post(message);
    }
}

void PackageUpdater::handle(const PackageMessage& message) {
    // Each delegate call is the last thing done here: the delegate may destroy this updater.
    switch (message.kind) {
    case PackageMessage::kSucceeded:
        install();
        if (delegate_) {
            delegate_->onSuccess(index_);
        }
        return;
    case PackageMessage::kRecordDownloaded:
        eng::UserDefault::getInstance().setStringForKey(downloadedVersionKey_, versionText_);
        return;
    case PackageMessage::kProgress:
        if (delegate_) {
            delegate_->onProgress(index_, message.value);
        }
        return;
    case PackageMessage::kError:
        if (message.value == kUncompress) {
            discardKeptZip();
        }
        if (delegate_) {
            delegate_->onError(index_, static_cast<ErrorCode>(message.value));
        }
        return;
    }
}

void PackageUpdater::install() {
    auto& store = eng::UserDefault::getInstance();
    store.setStringForKey(versionKey_, versionText_);
    // The zip is about to go. If its removal fails, the leftover names no version and the next
    // download overwrites it.
    store.setStringForKey(downloadedVersionKey_, "");
    PrependSearchRoot(storagePath_);
    const std::string zip = getTempZipPath();
    if (std::remove(zip.c_str()) != 0) {
        eng::Log::printf("can not remove downloaded zip file %s", zip.c_str());
    }
}

void PackageUpdater::discardKeptZip() {
    // A zip that failed to unpack would fail the same way next time: fetch it afresh instead.
    eng::UserDefault::getInstance().setStringForKey(downloadedVersionKey_, "");
    const std::string zip = getTempZipPath();
    if (std::remove(zip.c_str()) != 0 && errno != ENOENT) {
        eng::Log::printf("can not remove downloaded zip file %s", zip.c_str());
    }
}
