/*
 * Checks the upper bounds of patching: the unpacked size of an archive, the length of a version
 * file and the time a version fetch may take. The first test drives the unzipper directly on a zip
 * written to disk, the others go through the server. Each refusal must leave the installed files
 * as they were.
 */
#include "PatchTest.h"

#include "net/PackageUnzipper.h"

#include <chrono>
#include <filesystem>
#include <fstream>

using testing_support::PatchServer;

namespace {

class PackageLimitsTest : public PatchTest {
protected:
    // Two entries of 600 KB, unpacked beside the storage folder.
    bool UnpackWithLimit(unsigned long long limit) {
        const std::string zip = storage() + "tempPackage_Data";
        // The stream is a temporary and closes at the end of this statement, so the zip is
        // complete on disk before the unzipper opens it.
        std::ofstream(zip, std::ios::binary) << ZipBuilder()
                                                    .file("Data/a.dat", std::string(600 << 10, 'a'))
                                                    .file("Data/b.dat", std::string(600 << 10, 'b'))
                                                    .bytes();
        // Stays false throughout, so a refusal can only come from the limit and not from a cancel.
        const std::atomic<bool> cancelled{false};
        return PackageUnzipper(zip, storage(), dir.file("Resources.unpacking_Data/"), limit)
            .unpack(cancelled);
    }
};

} // namespace

TEST_F(PackageLimitsTest, AnArchiveUnpackingBeyondItsLimitIsRefusedWhole) {
    // Each entry has 600 * 1024 = 614400 bytes. The first fits into 1048576, both together
    // (1228800) do not, and yet not even the first may appear in storage. The limit of 2097152
    // further down lets both through.
    EXPECT_FALSE(UnpackWithLimit(1 << 20));
    EXPECT_FALSE(Exists(storage() + "Data/a.dat"));
    EXPECT_FALSE(Exists(storage() + "Data/b.dat"));
    EXPECT_FALSE(Exists(dir.file("Resources.unpacking_Data")));
    ExpectOldInstallWhole();

    EXPECT_TRUE(UnpackWithLimit(2 << 20));
    EXPECT_EQ(std::filesystem::file_size(storage() + "Data/b.dat"), 600u << 10);
}

TEST_F(PackageLimitsTest, AVersionFileTooLongForAVersionIsANetworkFailure) {
    // One byte above the longest text the downloader accepts.
    server.setVersion("Data", std::string(PackageDownloader::kMaxTextBytes + 1, '9'));

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.failures, std::vector<int>{PackageUpdater::kNetwork});
    EXPECT_EQ(server.requestCount(PatchServer::ZipPath("Data")), 0u);
    ExpectOldInstallWhole();
}

// The version fetch blocks the main thread: without any stall limit, its own time limit still ends it.
TEST_F(PackageLimitsTest, TheVersionFetchEndsWithinItsOwnTimeLimit) {
    server.stallAfter(PatchServer::VersionPath("Data"), 1);
    PackageUpdater updater(0, server.baseUrl().c_str(), "Data", storage().c_str());
    // Switches the stall limit off, so only the one second set next can end the fetch. The 5
    // seconds checked below leave room for a slow machine.
    updater.setStallTimeout(0);
    updater.setVersionFetchTimeout(1);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(updater.checkUpdate());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    server.release();
    ExpectOldInstallWhole();
}
