#pragma once

#include "base/RefPtr.h"
#include "net/PackageDownloader.h"
#include "net/PackageUnzipper.h"

#include <atomic>
#include <string>
#include <thread>

class PackageMessageRelay;
class PackageUpdaterDelegate;
struct PackageMessage;

// Brings one data package up to date from the patch server.
//
// The server keeps, under its base URL, "Version/<name>.ver" (any text, compared byte for byte with
// the installed version) and "Resources/<name>.zip". The installed version is kept in the user
// defaults under "version_<name>"; "downVersion_<name>" names the version whose zip is completely
// downloaded (as "tempPackage_<name>" in the storage folder) but not yet installed.
//
// update() runs the version check on the calling (main) thread; when the server has a new version
// a worker thread downloads the zip (unless the kept one already is that version) and unpacks it
// into the storage folder through a staging folder beside it. Results reach the delegate on the
// main thread through a message relay, one per frame. The storage folder is put first among the
// engine's search roots once it holds the current version.
//
// Destroying the updater cancels a download or unpack in progress and waits for the worker, which
// then ends at its next step; nothing it did is reported.
class PackageUpdater {
public:
    enum ErrorCode {
        kCreateFile = 0,   // the temporary zip cannot be created
        kNetwork = 1,      // the version file or the zip could not be fetched
        kNoNewVersion = 2, // the installed version is the server's
        kUncompress = 3,   // the zip could not be unpacked
    };

    PackageUpdater(int index, const char* baseUrl, const char* name, const char* storagePath);
    virtual ~PackageUpdater();
    PackageUpdater(const PackageUpdater&) = delete;
    PackageUpdater& operator=(const PackageUpdater&) = delete;

    // Main thread, blocking for the fetch: true when the server's version differs from the
    // installed one. Posts kNetwork or kNoNewVersion otherwise.
    virtual bool checkUpdate();
    // Main thread: does nothing while the worker runs; otherwise checks, and starts the worker
    // when there is a new version.
    virtual void update();

    void setDelegate(PackageUpdaterDelegate* delegate) { delegate_ = delegate; }
    void setConnectionTimeout(unsigned seconds) { connectionTimeout_ = seconds; }
    // See PackageDownloader; PackageDownloader::kDefaultStallTimeout and kDefaultTextFetchTimeout
    // unless set.
    void setStallTimeout(unsigned seconds) { stallTimeout_ = seconds; }
    void setVersionFetchTimeout(unsigned seconds) { versionFetchTimeout_ = seconds; }
    // See PackageUnzipper; PackageUnzipper::kMaxUnpackedBytes unless set.
    void setMaxUnpackedBytes(unsigned long long bytes) { maxUnpackedBytes_ = bytes; }

    // The installed version ("" before the first install).
    std::string getVersion() const;
    void deleteVersion();

    bool isWorking() const { return working_; }
    int getIndex() const { return index_; }
    // storage path + "tempPackage_<name>".
    std::string getTempZipPath() const { return storagePath_ + tempName_; }

private:
    void run();
    bool download();
    bool unpack();
    void post(const PackageMessage& message);
    void reportProgress(long long received, long long total);
    void handle(const PackageMessage& message);
    void install();
    void discardKeptZip();
    bool keptZipIsCurrent() const;
    std::string stagingPath() const;
    void joinWorker();

    const std::string name_;
    const std::string versionKey_;
    const std::string downloadedVersionKey_;
    const std::string tempName_;
    const std::string storagePath_;
    std::string versionText_;
    const std::string packageUrl_;
    const std::string versionFileUrl_;
    std::string downloadedVersion_;
    const int index_;
    PackageDownloader downloader_;
    eng::RefPtr<PackageMessageRelay> relay_;
    std::thread worker_;
    std::atomic<bool> working_{false};
    std::atomic<bool> cancelled_{false};
    unsigned connectionTimeout_ = 0;
    unsigned stallTimeout_ = PackageDownloader::kDefaultStallTimeout;
    unsigned versionFetchTimeout_ = PackageDownloader::kDefaultTextFetchTimeout;
    unsigned long long maxUnpackedBytes_ = PackageUnzipper::kMaxUnpackedBytes;
    PackageUpdaterDelegate* delegate_ = nullptr;
};
