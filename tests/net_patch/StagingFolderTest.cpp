#include "TempDir.h"

#include "net/StagingFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

void Write(const std::string& root, const Files& files) {
    for (const auto& [name, text] : files) {
        fs::create_directories(fs::path(root + name).parent_path());
        std::ofstream(root + name, std::ios::binary) << text;
    }
}

// Every file under root with its text, and every folder as a name ending in "/".
Files Tree(const std::string& root) {
    Files tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory()) {
            tree[name + "/"] = "";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            tree[name] = text.str();
        }
    }
    return tree;
}

const Files kOld = {{"Data/a.dat", "old a"}, {"Data/b.dat", "old b"}, {"other.txt", "kept"}};
const Files kStaged = {{"Data/a.dat", "new a"}, {"Data/b.dat", "new b"}, {"Data/New/c.dat", "new c"}};

// An installed package and a new one staged beside it, in a folder of their own.
class Install {
public:
    Install() {
        Write(destination(), kOld);
        Write(staging(), kStaged);
    }

    std::string destination() const { return dir.file("Resources/"); }
    std::string staging() const { return dir.file("Resources.unpacking_Data/"); }
    bool replacedFolderLeft() const { return fs::exists(dir.file("Resources.unpacking_Data.replaced")); }

    // Moves the staged package in with a rename that fails at its `failing`-th call (0: never);
    // `calls` counts the renames.
    bool MoveFailingAt(int failing, int& calls) const {
        calls = 0;
        return StagingFolder(staging()).moveInto(
            destination(), [&](const std::string& from, const std::string& to) {
                return ++calls != failing && StagingFolder::SystemRename(from, to);
            });
    }

private:
    testing_support::TempDir dir;
};

} // namespace

// Whichever rename fails, the destination is the old one again and no folder of replaced files stays.
TEST(StagingFolderTest, AMoveThatFailsMidwayIsRolledBack) {
    int renames = 0;
    ASSERT_TRUE(Install().MoveFailingAt(0, renames));
    ASSERT_GT(renames, 3) << "two renames for each replaced file, one for a new one";
    for (int failing = 1; failing <= renames; ++failing) {
        SCOPED_TRACE(failing);
        const Install install;
        const Files before = Tree(install.destination());
        int calls = 0;
        EXPECT_FALSE(install.MoveFailingAt(failing, calls));
        EXPECT_EQ(Tree(install.destination()), before);
        EXPECT_FALSE(install.replacedFolderLeft());
    }
}

TEST(StagingFolderTest, AWholeMoveReplacesTheOldFilesAndKeepsTheOthers) {
    const Install install;
    int calls = 0;
    ASSERT_TRUE(install.MoveFailingAt(0, calls));
    const Files after = Tree(install.destination());
    EXPECT_EQ(after.at("Data/a.dat"), "new a");
    EXPECT_EQ(after.at("Data/b.dat"), "new b");
    EXPECT_EQ(after.at("Data/New/c.dat"), "new c");
    EXPECT_EQ(after.at("other.txt"), "kept");
    EXPECT_FALSE(install.replacedFolderLeft());
}
