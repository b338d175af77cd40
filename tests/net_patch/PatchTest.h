#pragma once

#include "EngineTest.h"
#include "PatchServer.h"
#include "TempDir.h"
#include "ZipBuilder.h"

#include "net/GGPatchDelegate.h"
#include "net/GGPatchManager.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

using testing_support::ZipBuilder;

// What the patcher told its listener, and on which thread.
class RecordingPatchDelegate : public GGPatchDelegate {
public:
    void OnProgress(const char* text) override;
    void OnSuccess() override;
    void OnFailed(PackageUpdater::ErrorCode code) override;

    bool finished() const { return successes > 0 || !failures.empty(); }

    std::vector<std::string> texts;
    int successes = 0;
    std::vector<int> failures;
    std::vector<std::thread::id> threads;
};

// A writable folder in a temp dir holding an installed "Data" package of version "0.9" (one file,
// Data/old.dat), a patch server offering version "1.0" with a two-file zip, and the patch manager
// pointed at it.
class PatchTest : public testing_support::EngineTest {
protected:
    static constexpr char kOldVersion[] = "0.9";
    static constexpr char kNewVersion[] = "1.0";

    void SetUp() override;
    void TearDown() override;

    static GGPatchManager* manager() { return GGPatchManager::sharedPatchManager(); }
    std::string storage() const { return dir.path() + "Resources/"; }

    // Frames, each followed by a short pause for the worker, until done() or a bound of frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 5000);
    bool Patch();

    static std::string NewZip();
    void InstallOld();
    // The old files, versions and nothing else (a partial download aside), no staging folder left.
    void ExpectOldInstallWhole();
    // Every file under the writable folder, relative to it, except the user defaults and the
    // downloaded zip.
    std::vector<std::string> WritableFiles() const;

    static std::string Read(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string Stored(const std::string& key);

    testing_support::TempDir dir;
    testing_support::PatchServer server;
    RecordingPatchDelegate listener;

private:
    std::vector<std::string> savedRoots_;
};
