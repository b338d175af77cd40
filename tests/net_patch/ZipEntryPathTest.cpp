/*
 * Runs a table of zip entry names through ZipEntryPath::Normalise and checks both the verdict and
 * the cleaned name, for example "./Data//stage.dat" becoming "Data/stage.dat".
 */
#include "net/ZipEntryPath.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string name;
    bool accepted;
    std::string relative;
};

// The last row gives its length, 8, because a plain literal would end at the embedded zero and
// pass as "Data/a".
const NameCase kNames[] = {
    {"Data/stage.dat", true, "Data/stage.dat"},
    {"Data/Stage/", true, "Data/Stage/"},
    {"./Data//stage.dat", true, "Data/stage.dat"},
    {"Data/./a/b.txt", true, "Data/a/b.txt"},
    {"..data/x..y", true, "..data/x..y"},
    {"", false, ""},
    {"./", false, ""},
    {"/etc/passwd", false, ""},
    {"../evil", false, ""},
    {"Data/../../evil", false, ""},
    {"Data/..", false, ""},
    {"..\\evil", false, ""},
    {"C:evil", false, ""},
    {std::string("Data/a\nb"), false, ""},
    {std::string("Data/a\0b", 8), false, ""},
};

} // namespace

TEST(ZipEntryPathTest, AcceptsOnlyPlainRelativeNames) {
    for (const auto& c : kNames) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        // Starts non-empty so a rejected name must clear the output, not merely leave it alone.
        std::string relative = "stale";
        EXPECT_EQ(ZipEntryPath::Normalise(c.name, relative), c.accepted);
        EXPECT_EQ(relative, c.relative);
    }
}
