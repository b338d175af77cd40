/*
 * Drives one package updater without the patch manager and records each report with its frame and
 * thread. An update runs in the background while the test runs frames, and the reports reach the
 * delegate in those frames until an error or a success ends the run. The tests cover the pace of
 * the reports, destruction in the middle of a download and transfers that stall.
 */
#include "PatchTest.h"

#include "net/PackageUpdaterDelegate.h"

#include <memory>
#include <random>

using testing_support::PatchServer;

namespace {

// Every report with the frame and thread it came on.
class RecordingUpdaterDelegate : public PackageUpdaterDelegate {
public:
    struct Report {
        char kind; // 'e' error, 'p' progress, 's' success
        int value;
        unsigned long frame;
        std::thread::id thread;
    };

    void onError(int, PackageUpdater::ErrorCode code) override { add('e', code); }
    void onProgress(int, int percent) override { add('p', percent); }
    void onSuccess(int) override { add('s', 0); }

    // Progress is never the last word: a run is over once the newest report is an error or a
    // success. With no report yet it counts as unfinished.
    bool finished() const { return !reports.empty() && reports.back().kind != 'p'; }

    std::vector<Report> reports;

private:
    void add(char kind, int value) {
        reports.push_back(
            {kind, value, eng::Director::instance().getFrameCount(), std::this_thread::get_id()});
    }
};

// Incompressible, so the zip is as large as its content.
std::string Noise(std::size_t size) {
    // The fixed seed gives the same bytes in every run.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

class PackageUpdaterTest : public PatchTest {
protected:
    std::unique_ptr<PackageUpdater> MakeUpdater() {
        auto updater =
            std::make_unique<PackageUpdater>(0, server.baseUrl().c_str(), "Data", storage().c_str());
        // The updater is given the address of the fixture's recorder. Tests may assign a new value
        // to it between runs, but the object itself must stay.
        updater->setDelegate(&reports);
        updater->setConnectionTimeout(3);
        return updater;
    }

    RecordingUpdaterDelegate reports;
};

} // namespace

TEST_F(PackageUpdaterTest, ReportsArriveOnePerFrameOnTheMainThread) {
    // 4 MB of noise keep the download long enough for progress to be reported before the success.
    server.setZip("Data", ZipBuilder().file("Data/noise.dat", Noise(4 << 20)).bytes());
    auto updater = MakeUpdater();

    updater->update();
    ASSERT_TRUE(RunUntil([this] { return reports.finished(); }));

    ASSERT_GE(reports.reports.size(), 2u);
    EXPECT_EQ(reports.reports.back().kind, 's');
    for (std::size_t i = 0; i < reports.reports.size(); ++i) {
        const auto& report = reports.reports[i];
        EXPECT_EQ(report.thread, std::this_thread::get_id());
        if (i > 0) {
            // Strictly greater: two reports within one frame would fail here.
            EXPECT_GT(report.frame, reports.reports[i - 1].frame);
        }
        if (report.kind == 'p') {
            // Progress is reported in steps of ten percent.
            EXPECT_EQ(report.value % 10, 0);
        }
    }
}

// With no stall limit only a cancel can end a stalled download, so this returns only if
// destroying the updater cancels it.
TEST_F(PackageUpdaterTest, DestroyingTheUpdaterMidDownloadCancelsIt) {
    server.setZip("Data", ZipBuilder().file("Data/noise.dat", Noise(256 << 10)).bytes());
    server.stallAfter(PatchServer::ZipPath("Data"), 1000);
    auto updater = MakeUpdater();
    updater->setStallTimeout(0);

    updater->update();
    // The download has to be stuck before the updater goes. The frame after it and the isWorking
    // check make sure that a running transfer is destroyed, not a finished one.
    ASSERT_TRUE(server.waitForStall(PatchServer::ZipPath("Data")));
    frames(1);
    ASSERT_TRUE(updater->isWorking());
    const std::size_t reportsBefore = reports.reports.size();

    updater.reset();

    server.release();
    // The condition is never true, so frames run for the full allowance and a late report would
    // have its chance to arrive.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(reports.reports.size(), reportsBefore);
    ExpectOldInstallWhole();
}

TEST_F(PackageUpdaterTest, StalledTransfersFailAsNetworkErrors) {
    // The first pass stalls in the version fetch, the second gets its version and stalls in the
    // zip.
    for (const std::string& path : {PatchServer::VersionPath("Data"), PatchServer::ZipPath("Data")}) {
        SCOPED_TRACE(path);
        server.stallAfter(path, 1);
        // Old reports must go, or finished() would be true at once in the second pass.
        reports = RecordingUpdaterDelegate();
        auto updater = MakeUpdater();
        updater->setStallTimeout(1);

        updater->update();
        ASSERT_TRUE(RunUntil([this] { return reports.finished(); }));

        EXPECT_EQ(reports.reports.back().kind, 'e');
        EXPECT_EQ(reports.reports.back().value, PackageUpdater::kNetwork);
        server.release();
        // Without this the version path would stall again in the second pass and the zip would
        // never be reached.
        server.clearFault(path);
    }
    ExpectOldInstallWhole();
}
