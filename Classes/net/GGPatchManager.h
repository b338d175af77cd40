#pragma once

#include "net/PackageUpdaterDelegate.h"

#include <memory>
#include <string>
#include <vector>

class GGPatchDelegate;

// The names of the data packages, patched in order; the patch manager fills it with "Data".
extern std::vector<std::string> g_vPatchList;

// Brings the data packages up to date at start-up, one PackageUpdater at a time, unpacking into
// the writable folder's "Resources/", and tells its listener (the title scene) how it goes. Main
// thread only.
//
// A network failure (kNetwork) leaves the updater alive for DoPatch(true). A package whose zip
// cannot be created (kCreateFile, which also empties its installed version) or unpacked
// (kUncompress) restarts the list once; when it fails again the listener is told OnFailed with
// that code. A failed unpack leaves the installed files and versions as they were.
class GGPatchManager : public PackageUpdaterDelegate {
public:
    // Created, with init() run, on the first call; never destroyed.
    static GGPatchManager* sharedPatchManager();

    // Destroys the running updater and starts afresh.
    void init();
    // The one listener, not owned. Once it is removed (or replaced) no report reaches it, even one
    // its package had already queued.
    void SetDelegate(GGPatchDelegate* delegate) { m_pDelegate = delegate; }
    // Unregisters the listener when it is this one; another listener stays registered.
    void RemoveDelegate(const GGPatchDelegate* delegate);
    // Starts patching the next package or, with retry, re-runs the updater a network failure left.
    void DoPatch(bool retry);
    // A package is being downloaded or unpacked on the worker thread.
    bool IsWorking() const { return m_pUpdater && m_pUpdater->isWorking(); }
    // The installed version of the data package, for the settings screen.
    const std::string& GetPatchVersion() const { return m_strVersion; }

    // The patch server's base URL ("LiveAOSPatchURL" of the URL information).
    void SetPatchURL(const std::string& url) { m_strPatchURL = url; }
    const std::string& GetPatchURL() const { return m_strPatchURL; }
    // Set by every report to the listener and by init(); the title clears it before a reconnect
    // and retries only when no report came meanwhile.
    bool IsProgressReported() const { return m_bProgressReported; }
    void SetProgressReported(bool reported) { m_bProgressReported = reported; }

    void onError(int index, PackageUpdater::ErrorCode code) override;
    void onProgress(int index, int percent) override;
    void onSuccess(int index) override;

private:
    GGPatchManager();

    // init() but keeping the count of restarts.
    void ResetBatch();
    void Report(const char* text);
    void ReportStep(const char* format);
    void FillCachedVersion();
    void Restart(PackageUpdater::ErrorCode code);
    void NextOrFinish();

    bool m_bProgressReported = false;
    GGPatchDelegate* m_pDelegate = nullptr;
    int m_nNextIndex = 0;
    int m_nCurIndex = 0;
    int m_nPercentBudget = 0;
    int m_nPercent = 0;
    std::unique_ptr<PackageUpdater> m_pUpdater;
    std::string m_strPatchURL;
    std::string m_strVersion;
    int m_nRestarts = 0;
};
