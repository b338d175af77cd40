#include "PatchTest.h"

#include <functional>

using testing_support::PatchServer;

namespace {

// A zip whose first entry is fine, so a package that writes entries as it reads them would leave
// that file behind.
std::string WithBadEntry(const std::string& name) {
    return ZipBuilder().file("Data/new.dat", "new").file(name, "evil").bytes();
}

std::uint16_t Word(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Flips bytes inside the first entry's compressed data (after its local header).
std::string DamagedData() {
    std::string zip = ZipBuilder().file("Data/new.dat", std::string(4000, 'x')).bytes();
    const std::size_t data = 30 + Word(zip, 26) + Word(zip, 28);
    for (std::size_t i = data + 2; i < data + 8; ++i) {
        zip[i] = static_cast<char>(~zip[i]);
    }
    return zip;
}

struct BrokenCase {
    const char* name;
    // Gets the test's temp folder, for names that point into it.
    std::function<std::string(const std::string&)> zip;
};

const BrokenCase kBrokenCases[] = {
    {"ParentStep", [](const std::string&) { return WithBadEntry("../evil.txt"); }},
    {"ParentStepsInside", [](const std::string&) { return WithBadEntry("Data/../../evil.txt"); }},
    {"AbsoluteName", [](const std::string& dir) { return WithBadEntry(dir + "evil.txt"); }},
    {"Backslash", [](const std::string&) { return WithBadEntry("..\\evil.txt"); }},
    {"NameLongerThanTheBuffer",
     [](const std::string&) { return WithBadEntry("Data/" + std::string(600, 'a')); }},
    {"NotAZip", [](const std::string&) { return std::string("this is no zip archive at all"); }},
    {"ArchiveCutShort",
     [](const std::string&) {
         const std::string zip = WithBadEntry("Data/more.dat");
         return zip.substr(0, zip.size() / 2);
     }},
    {"DamagedData", [](const std::string&) { return DamagedData(); }},
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenPackageTest : public PatchTest, public ::testing::WithParamInterface<BrokenCase> {};

} // namespace

// The package fails as a whole: nothing of it reaches the patch folder or anywhere else, the
// installed files and versions stay, the bad zip is fetched afresh once and then reported.
TEST_P(BrokenPackageTest, IsRefusedWithoutWritingAnything) {
    server.setZip("Data", GetParam().zip(dir.path()));

    ASSERT_TRUE(Patch());

    EXPECT_EQ(listener.failures, std::vector<int>{PackageUpdater::kUncompress});
    EXPECT_EQ(listener.successes, 0);
    EXPECT_EQ(server.requestCount(PatchServer::ZipPath("Data")), 2u);
    EXPECT_FALSE(Exists(dir.path() + "evil.txt"));
    EXPECT_FALSE(Exists(storage() + "tempPackage_Data"));
    ExpectOldInstallWhole();
    RunUntil([] { return false; }, 50);
    EXPECT_EQ(listener.failures.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Zips, BrokenPackageTest, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });
