/*
 * Runs a whole patch against a server with one fault at a time and expects the same outcome for
 * each: a single network error, no success and an untouched installation. The table gives the
 * fault, the path it hits and how many zip requests may be seen. The fault has to be set before
 * the patch starts.
 */
#include "PatchTest.h"

using testing_support::PatchServer;

namespace {

enum class Fault { Refused, Status, Truncated };

struct NetworkCase {
    const char* name;
    Fault fault;
    std::string path;
    // The meaning depends on the fault: a status code for Status, the number of bytes sent before
    // the cut for Truncated, and not read for Refused.
    int value;
    // 0 where the version fetch already fails, 1 where the zip itself fails, so a failed zip is
    // not fetched again on its own.
    std::size_t zipRequests;
};

const NetworkCase kNetworkCases[] = {
    {"Refused", Fault::Refused, "", 0, 0},
    {"VersionNotFound", Fault::Status, PatchServer::VersionPath("Data"), 404, 0},
    {"VersionServerError", Fault::Status, PatchServer::VersionPath("Data"), 500, 0},
    {"VersionCutShort", Fault::Truncated, PatchServer::VersionPath("Data"), 1, 0},
    {"ZipNotFound", Fault::Status, PatchServer::ZipPath("Data"), 404, 1},
    {"ZipServerError", Fault::Status, PatchServer::ZipPath("Data"), 500, 1},
    {"ZipCutShort", Fault::Truncated, PatchServer::ZipPath("Data"), 100, 1},
};

// Lets the test framework print the case by name instead of dumping its bytes.
void PrintTo(const NetworkCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkFailureTest : public PatchTest, public ::testing::WithParamInterface<NetworkCase> {};

} // namespace

// An error page or half a body is never taken for a version or a zip: the failure is the
// network's, retryable, and nothing installed changes.
TEST_P(NetworkFailureTest, ReportsNetworkErrorAndChangesNothing) {
    const NetworkCase& c = GetParam();
    switch (c.fault) {
    case Fault::Refused:
        server.stop();
        break;
    case Fault::Status:
        server.failWithStatus(c.path, c.value);
        break;
    case Fault::Truncated:
        server.truncateAfter(c.path, static_cast<std::size_t>(c.value));
        break;
    }

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.failures, std::vector<int>{PackageUpdater::kNetwork});
    EXPECT_EQ(listener.successes, 0);
    EXPECT_EQ(server.requestCount(PatchServer::ZipPath("Data")), c.zipRequests);
    ExpectOldInstallWhole();
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkFailureTest, ::testing::ValuesIn(kNetworkCases),
                         [](const ::testing::TestParamInfo<NetworkCase>& info) { return info.param.name; });
