/*
 * Implements the fixture that carries a patch from start to verdict. SetUp serves the new package,
 * installs the old one and points the shared manager at both the server and the recording
 * listener. Patch then starts the manager and pumps frames until that listener has heard a success
 * or a failure, and the remaining helpers read the result back from disk and from the user
 * defaults.
 */
#include "PatchTest.h"

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

void RecordingPatchDelegate::OnProgress(const char* text) {
    texts.push_back(text);
    threads.push_back(std::this_thread::get_id());
}

void RecordingPatchDelegate::OnSuccess() {
    ++successes;
    threads.push_back(std::this_thread::get_id());
}

void RecordingPatchDelegate::OnFailed(PackageUpdater::ErrorCode code) {
    failures.push_back(code);
    threads.push_back(std::this_thread::get_id());
}

void PatchTest::SetUp() {
    EngineTest::SetUp();
    auto& files = eng::FileUtils::getInstance();
    files.setWritablePath(dir.path());
    // The roots belong to the shared FileUtils, so they are kept before being replaced and
    // TearDown can put them back.
    savedRoots_ = files.getSearchRoots();
    files.setSearchRoots({dir.file("package/")});
    server.setVersion("Data", kNewVersion);
    server.setZip("Data", NewZip());
    // A failed assertion leaves SetUp here; gtest then skips the test body but still runs
    // TearDown, which needs savedRoots_ already filled.
    ASSERT_TRUE(server.start());
    InstallOld();
    manager()->init();
    manager()->SetDelegate(&listener);
    manager()->SetPatchURL(server.baseUrl());
}

void PatchTest::TearDown() {
    // The updater goes before the server it may still be talking to.
    manager()->init();
    // The shared manager outlives this fixture, and listener is a member of it, so the pointer
    // must not stay behind.
    manager()->SetDelegate(nullptr);
    server.stop();
    eng::FileUtils::getInstance().setSearchRoots(savedRoots_);
    EngineTest::TearDown();
}

bool PatchTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition met by the very last frame still counts.
    return done();
}

// True means a verdict arrived within the frame bound, be it success or failure; the listener
// tells which.
bool PatchTest::Patch() {
    manager()->DoPatch(false);
    return RunUntil([this] { return listener.finished(); });
}

std::string PatchTest::NewZip() {
    return ZipBuilder()
        .folder("Data/")
        .file("Data/Stage/stage_1.dat", "new stage")
        .file("Data/old.dat", "new")
        .bytes();
}

void PatchTest::InstallOld() {
    std::filesystem::create_directories(storage() + "Data");
    std::ofstream(storage() + "Data/old.dat") << "old";
    eng::UserDefault::getInstance().setStringForKey("version_Data", kOldVersion);
}

void PatchTest::ExpectOldInstallWhole() {
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "old");
    EXPECT_EQ(Stored("version_Data"), kOldVersion);
    EXPECT_EQ(Stored("downVersion_Data"), "");
    EXPECT_EQ(WritableFiles(), std::vector<std::string>{"Resources/Data/old.dat"});
    // Checked separately because WritableFiles lists no folders, so an empty one would go
    // unnoticed there.
    EXPECT_FALSE(Exists(dir.path() + "Resources.unpacking_Data"));
}

std::vector<std::string> PatchTest::WritableFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        const std::string relative = std::filesystem::relative(entry.path(), dir.path()).generic_string();
        if (!entry.is_directory() && relative != "UserDefault.json" &&
            relative != "Resources/tempPackage_Data") {
            found.push_back(relative);
        }
    }
    // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
    std::sort(found.begin(), found.end());
    return found;
}

// A file that cannot be opened reads as an empty string, just like an empty file; Exists tells
// them apart.
std::string PatchTest::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool PatchTest::Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string PatchTest::Stored(const std::string& key) {
    return eng::UserDefault::getInstance().getStringForKey(key);
}
