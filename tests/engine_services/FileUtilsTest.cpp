/*
 * Checks how FileUtils finds, reads, writes and removes files, working in a temporary folder. The
 * helpers set up files and list folders with the standard library, so that a fault in FileUtils
 * cannot hide itself; reading back goes through getFileData. Search roots and the writable path
 * belong to the singleton, so the fixture saves them before a test and puts them back afterwards.
 */
#include "EngineTest.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using eng::FileUtils;
using testing_support::TempDir;

// Creates the parent folders first because ofstream does not. Binary mode keeps line ends as
// given, and the stream closes before the function returns, so the data can be read at once.
void writePlain(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string readPlain(const std::string& path) {
    std::string data;
    // This is EXPECT and not ASSERT because ASSERT returns without a value and so cannot be used
    // in a function that returns a string. After a failure the caller goes on with whatever data
    // holds.
    EXPECT_TRUE(FileUtils::getInstance().getFileData(path, data)) << path;
    return data;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The order of a directory_iterator is unspecified, so the names are sorted before they are
    // compared. Folders are listed too, but not their contents, and a leftover temporary file next
    // to the target would show up here.
    std::sort(names.begin(), names.end());
    return names;
}

class FileUtilsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoots = files().getSearchRoots();
        savedWritable = files().getWritablePath();
    }
    void TearDown() override {
        files().setSearchRoots(savedRoots);
        files().setWritablePath(savedWritable);
        EngineTest::TearDown();
    }
    FileUtils& files() { return FileUtils::getInstance(); }

    TempDir temp;
    std::vector<std::string> savedRoots;
    std::string savedWritable;
};

TEST_F(FileUtilsTest, WritablePathGetsATrailingSlashAndIsCreated) {
    files().setWritablePath(temp.file("a/b"));
    EXPECT_EQ(files().getWritablePath(), temp.file("a/b/"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("a/b")));
}

TEST_F(FileUtilsTest, NamesResolveThroughTheFirstRootHoldingThem) {
    writePlain(temp.file("patch/Data/a.dat"), "patched");
    writePlain(temp.file("package/Data/a.dat"), "shipped");
    writePlain(temp.file("package/Data/b.dat"), "only shipped");
    // The order of the list decides: a.dat is in both folders and is taken from patch, while b.dat
    // is found in package because patch lacks it.
    files().setSearchRoots({temp.file("patch"), temp.file("package")});

    EXPECT_EQ(files().fullPathForFilename("Data/a.dat"), temp.file("patch/Data/a.dat"));
    EXPECT_EQ(readPlain("Data/a.dat"), "patched");
    EXPECT_EQ(readPlain("Data/b.dat"), "only shipped");
    // A name that no root holds comes back unchanged, so the result alone does not show that a
    // file exists; isFileExist does.
    EXPECT_EQ(files().fullPathForFilename("Data/none.dat"), "Data/none.dat");
    EXPECT_FALSE(files().isFileExist("Data/none.dat"));
    // A folder of that name is not a file.
    EXPECT_FALSE(files().isFileExist("Data"));
    EXPECT_EQ(files().fullPathForFilename(temp.file("x")), temp.file("x"));
}

TEST_F(FileUtilsTest, ReadsWholeBinaryFiles) {
    // The length is given because the text contains a zero byte; without it the string would end
    // after the "a" and hold one byte instead of six.
    const std::string bytes("a\0b\r\n\xff", 6);
    writePlain(temp.file("bin"), bytes);
    EXPECT_EQ(readPlain(temp.file("bin")), bytes);

    std::string untouched = "kept";
    EXPECT_FALSE(files().getFileData(temp.file("missing"), untouched));
    // A folder fails to read just as a missing file does, and neither failure touches the output
    // string.
    EXPECT_FALSE(files().getFileData(temp.path(), untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = temp.file("save.dat");
    // The first text is the longer one, so any remainder of it after the second write would be
    // noticed.
    ASSERT_TRUE(files().writeFileAtomically(path, "first version, longer"));
    ASSERT_TRUE(files().writeFileAtomically(path, "second"));
    EXPECT_EQ(readPlain(path), "second");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FileUtilsTest, WriteToAPathThatCannotHoldAFileFails) {
    std::filesystem::create_directory(temp.file("folder"));
    // The first name lies in a folder that does not exist, the second is itself a folder. The log
    // is cleared in each round so that the message found belongs to that round.
    for (const std::string name : {"missing/save.dat", "folder"}) {
        SCOPED_TRACE(name);
        eng::Log::clear();
        EXPECT_FALSE(files().writeFileAtomically(temp.file(name), "data"));
        EXPECT_TRUE(eng::Log::contains("cannot write"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("folder")));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"folder"});
}

// A write cut short half-way (here by the file-size limit, which binds root as well) must
// leave the old file as it was.
TEST_F(FileUtilsTest, WriteFailingHalfWayLeavesTheOldFileWhole) {
    const std::string path = temp.file("save.dat");
    ASSERT_TRUE(files().writeFileAtomically(path, "old contents"));

    // The 4096 bytes exceed the limit, so the write breaks off after it has begun. The result is
    // carried out of the lambda and checked together with the file once the call is over.
    const bool written = testing_support::WithFileSizeLimit(64, [&] { return files().writeFileAtomically(path, std::string(4096, 'x')); });

    EXPECT_FALSE(written);
    EXPECT_EQ(readPlain(path), "old contents");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FileUtilsTest, CreatesNestedFoldersAndRemovesFiles) {
    EXPECT_TRUE(files().createDirectory(temp.file("x/y/z/")));
    // A folder that already exists counts as success, with or without the trailing slash.
    EXPECT_TRUE(files().createDirectory(temp.file("x/y/z")));
    writePlain(temp.file("x/f"), "1");
    // A plain file stands where a parent folder would be needed, so nothing can be created below
    // it.
    EXPECT_FALSE(files().createDirectory(temp.file("x/f/sub")));
    EXPECT_TRUE(files().removeFile(temp.file("x/f")));
    EXPECT_FALSE(files().removeFile(temp.file("x/f")));
}

} // namespace
