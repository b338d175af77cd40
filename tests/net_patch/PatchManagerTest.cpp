/*
 * Runs the patch manager from start to end against a local server and checks what it leaves
 * behind: files in the storage folder, the stored versions and the texts and results given to the
 * listener. The fixture provides an old installation and a newer package. Two stored values steer
 * a run: version_Data names what is installed, and downVersion_Data names the version of a zip
 * kept on disk. A test that patches twice replaces the listener's record in between, so that only
 * the new run is judged.
 */
#include "PatchTest.h"

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace {

const std::string kZip = testing_support::PatchServer::ZipPath("Data");

// The ids were noted as the reports came in, so this has to be called from the thread that runs
// the frames.
void ExpectAllOnThisThread(const RecordingPatchDelegate& listener) {
    for (const auto& id : listener.threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

} // namespace

TEST_F(PatchTest, NewVersionIsDownloadedUnpackedAndRecorded) {
    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.successes, 1);
    EXPECT_TRUE(listener.failures.empty());
    EXPECT_EQ(Read(storage() + "Data/Stage/stage_1.dat"), "new stage");
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "new");
    EXPECT_EQ(Stored("version_Data"), kNewVersion);
    // The kept zip is deleted after unpacking, so the value that names its version has to be empty
    // too.
    EXPECT_EQ(Stored("downVersion_Data"), "");
    EXPECT_FALSE(Exists(storage() + "tempPackage_Data"));
    EXPECT_FALSE(Exists(dir.path() + "Resources.unpacking_Data"));
    EXPECT_EQ(eng::FileUtils::getInstance().getSearchRoots().front(), storage());
    EXPECT_EQ(manager()->GetPatchVersion(), kNewVersion);
    EXPECT_EQ(server.requestCount(kZip), 1u);
    ASSERT_FALSE(listener.texts.empty());
    // rfind with a start of 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(listener.texts.front().rfind("Downloading...", 0), 0u);
    EXPECT_EQ(listener.texts.back(), "Update Success!! (1/1)");
    ExpectAllOnThisThread(listener);
}

TEST_F(PatchTest, FirstInstallCreatesThePatchFolder) {
    // Removes the folder together with the stored version, so nothing of an earlier installation
    // is left.
    std::filesystem::remove_all(storage());
    eng::UserDefault::getInstance().setStringForKey("version_Data", "");

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.successes, 1);
    EXPECT_EQ(Read(storage() + "Data/Stage/stage_1.dat"), "new stage");
    EXPECT_EQ(Stored("version_Data"), kNewVersion);
    EXPECT_EQ(manager()->GetPatchVersion(), kNewVersion);
}

TEST_F(PatchTest, SecondRunWithTheSameVersionDownloadsNothing) {
    ASSERT_TRUE(Patch());
    listener = RecordingPatchDelegate();
    // The manager is set up anew before the second run. Further down DoPatch is called without
    // this step and answers "out" at once, before any frame has run.
    manager()->init();

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.successes, 1);
    EXPECT_EQ(listener.texts, std::vector<std::string>{"Update Checking... (1/1)"});
    EXPECT_EQ(server.requestCount(kZip), 1u);
    const auto& roots = eng::FileUtils::getInstance().getSearchRoots();
    EXPECT_EQ(roots.front(), storage());
    // The second run must not add the storage folder to the search roots again.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), storage()), 1);

    manager()->DoPatch(false);
    EXPECT_EQ(listener.texts.back(), "out");
}

TEST_F(PatchTest, VersionsAreComparedByteForByte) {
    struct Case {
        const char* stored;
        const char* served;
        // A trailing newline counts as a difference on either side, so "1.0\n" against "1.0"
        // downloads although both look alike.
        bool downloads;
    };
    const Case cases[] = {
        {"1.0", "1.0", false},
        {"1.0\n", "1.0", true},
        {"1.0", "1.0\n", true},
        {"", "1.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\", served \"" + c.served + "\"");
        eng::UserDefault::getInstance().setStringForKey("version_Data", c.stored);
        server.setVersion("Data", c.served);
        listener = RecordingPatchDelegate();
        manager()->init();
        // The server counts requests over all cases, so each case looks at the difference only.
        const std::size_t before = server.requestCount(kZip);

        ASSERT_TRUE(Patch());

        EXPECT_EQ(listener.successes, 1);
        EXPECT_EQ(server.requestCount(kZip) - before, c.downloads ? 1u : 0u);
        // After a download the served text is stored exactly as it came, newline included.
        EXPECT_EQ(Stored("version_Data"), c.downloads ? c.served : c.stored);
    }
}

TEST_F(PatchTest, KeptZipOfTheServersVersionIsUnpackedWithoutDownloading) {
    std::ofstream(storage() + "tempPackage_Data", std::ios::binary) << NewZip();
    // File and value belong together: the zip is used without a download because this names the
    // version the server offers.
    eng::UserDefault::getInstance().setStringForKey("downVersion_Data", kNewVersion);

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.successes, 1);
    EXPECT_EQ(server.requestCount(kZip), 0u);
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "new");
    EXPECT_EQ(Stored("version_Data"), kNewVersion);
    EXPECT_FALSE(Exists(storage() + "tempPackage_Data"));
}

// A kept zip of an older version is overwritten by the new download: once that is cut short the
// zip must name no version, or a later run would unpack half a file as the old version.
TEST_F(PatchTest, InterruptedDownloadNamesNoVersionAndRetrySucceeds) {
    std::ofstream(storage() + "tempPackage_Data", std::ios::binary) << "zip of 0.95";
    eng::UserDefault::getInstance().setStringForKey("downVersion_Data", "0.95");
    // The cut comes after the old zip has been replaced, so the file then holds 100 bytes of the
    // new one.
    server.truncateAfter(kZip, 100);

    ASSERT_TRUE(Patch());
    EXPECT_EQ(listener.failures, std::vector<int>{PackageUpdater::kNetwork});
    EXPECT_EQ(Stored("downVersion_Data"), "");
    ExpectOldInstallWhole();

    server.clearFault(kZip);
    listener = RecordingPatchDelegate();
    // Lowered first, so the check below shows that the retry itself raises it again.
    manager()->SetProgressReported(false);
    manager()->DoPatch(true);
    ASSERT_TRUE(RunUntil([this] { return listener.finished(); }));

    EXPECT_EQ(listener.successes, 1);
    EXPECT_TRUE(manager()->IsProgressReported());
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "new");
    EXPECT_EQ(Stored("version_Data"), kNewVersion);
}

TEST_F(PatchTest, ZipThatCannotBeCreatedRestartsOnceThenFails) {
    // A folder under the zip's name makes creating the file fail. The version is then requested
    // twice, once for the first try and once for the restart, but the zip not at all.
    std::filesystem::create_directories(storage() + "tempPackage_Data");

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.failures, std::vector<int>{PackageUpdater::kCreateFile});
    EXPECT_EQ(listener.successes, 0);
    EXPECT_EQ(server.requestCount(testing_support::PatchServer::VersionPath("Data")), 2u);
    EXPECT_EQ(server.requestCount(kZip), 0u);
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "old");
    // The installed version is emptied, so the next start fetches the package again.
    EXPECT_EQ(Stored("version_Data"), "");
    // Nothing more happens afterwards.
    RunUntil([] { return false; }, 50);
    EXPECT_EQ(listener.failures.size(), 1u);
}

// Folders made while unpacking do not take their permissions from a process-wide mask.
TEST_F(PatchTest, UnpackedFoldersAreNotWorldWritable) {
    // With an empty mask a new folder gets exactly the mode it is created with, so 0755 below must
    // come from the unpacking code itself.
    const mode_t saved = ::umask(0);

    const bool finished = Patch();

    // The mask can be read only by setting it, so one call restores it and tells what was in
    // force. 0 shows that patching left it alone. It comes before the assertions, since a failed
    // one returns and would leave the mask at 0.
    const mode_t during = ::umask(saved);
    ASSERT_TRUE(finished);
    EXPECT_EQ(during, 0u);
    struct stat info {};
    ASSERT_EQ(::stat((storage() + "Data/Stage").c_str(), &info), 0);
    // The 0777 drops the bits for the file type and keeps the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(PatchTest, AListenerThatUnregistersHearsNothingMoreAndAnotherStaysRegistered) {
    RecordingPatchDelegate other;
    // This one was never registered, so the call must not disturb the listener that is.
    manager()->RemoveDelegate(&other);
    manager()->DoPatch(false);
    manager()->RemoveDelegate(&listener);

    // With no listener left, the stored version is the only sign that the patch is done. The extra
    // frames afterwards give queued reports time to show up.
    ASSERT_TRUE(RunUntil([this] { return Stored("version_Data") == kNewVersion; }));
    frames(20);
    EXPECT_TRUE(listener.texts.empty());
    EXPECT_EQ(listener.successes, 0);
}

// The reports of the package are queued for later frames when the listener goes; none reaches it.
TEST_F(PatchTest, AListenerDestroyedBeforeItsReportsIsNeverCalled) {
    auto gone = std::make_unique<RecordingPatchDelegate>();
    manager()->SetDelegate(gone.get());
    manager()->DoPatch(false);
    // The listener is destroyed before the first frame, without a RemoveDelegate call here. The
    // patch must still run to its end.
    gone.reset();

    ASSERT_TRUE(RunUntil([this] { return Stored("version_Data") == kNewVersion; }));
    frames(20);
    EXPECT_EQ(Read(storage() + "Data/old.dat"), "new");
}
