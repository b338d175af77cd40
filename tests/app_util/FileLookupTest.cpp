/*
 * Checks where game files are looked up, how they are read and decoded, and what is logged on
 * failure. The fixture points the shared file utilities at two empty temporary folders, one
 * writable and one standing for the package; tests put files there with Write and read them back
 * through GGCommonUtil. A patched copy under the writable folder goes before the package copy.
 * Buffers returned by the readers belong to the caller.
 */
#include "DataFileKey.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "app/GGCommonUtil.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

// The readers return arrays, so a plain unique_ptr<char> would release them with delete instead of
// delete[], which is undefined behaviour.
struct ArrayDelete {
    void operator()(char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<char, ArrayDelete>;

// Counts lines rather than occurrences, so a line that holds the fragment twice still counts once.
int LogLinesWith(const std::string& fragment) {
    int count = 0;
    for (const std::string& line : eng::Log::lines()) {
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The engine's writable folder and its package search root point at fresh temporary folders.
class FileLookupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // Both values are saved before they are replaced, because later tests in the process share
        // them and these temporary folders vanish with the fixture.
        savedWritable_ = files.getWritablePath();
        savedRoots_ = files.getSearchRoots();
        files.setWritablePath(writable.path());
        files.setSearchRoots({package.path()});
    }
    void TearDown() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(savedWritable_);
        files.setSearchRoots(savedRoots_);
        EngineTest::TearDown();
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode keeps enciphered bytes from being altered by newline translation. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Patched files sit in a Resources folder below the writable path, not directly in it as
    // ClientConfig.txt does.
    std::string Patched(const std::string& name) const { return writable.file("Resources/" + name); }

    TempDir writable;
    TempDir package;

private:
    std::string savedWritable_;
    std::vector<std::string> savedRoots_;
};

TEST_F(FileLookupTest, PatchedCopyWinsAndThePackageCopyServesOnceItIsGone) {
    const std::string name = "Data/ListItem_All.dat";
    Write(package.file(name), "package");
    Write(Patched(name), "patched");

    EXPECT_EQ(GGCommonUtil::FilePath_Smart(name), Patched(name));
    Buffer patched(GGCommonUtil::getFile_Smart(name, "rt", false));
    ASSERT_TRUE(patched);
    EXPECT_STREQ(patched.get(), "patched");

    // The lookup is made afresh on each call: once the patched file is gone, the next request
    // finds the package copy without any reset.
    std::filesystem::remove(Patched(name));
    EXPECT_EQ(GGCommonUtil::FilePath_Smart(name), package.file(name));
    Buffer packaged(GGCommonUtil::getFile_Smart(name, "rt", false));
    ASSERT_TRUE(packaged);
    EXPECT_STREQ(packaged.get(), "package");
}

TEST_F(FileLookupTest, UnpatchedResourceResolvesToThePackage) {
    Write(package.file("BasicUI/common_button_packing.plist"), "<plist/>");
    EXPECT_EQ(GGCommonUtil::FilePath_Smart("BasicUI/common_button_packing.plist"),
              package.file("BasicUI/common_button_packing.plist"));
}

TEST_F(FileLookupTest, DecodedDataFileIsThePlainTextAndTerminated) {
    const std::string plain = R"({"ListItem":[{"Idx":52010001,"Name":"goat"}]})";
    const std::string enciphered =
        GGEncryptManager::sharedEncrytManager()->Encrypt(plain, std::string(kDataFileKey));
    // With equal sizes the length check below could not tell a terminator placed after the plain
    // text from one placed at the file's size.
    ASSERT_NE(enciphered.size(), plain.size());
    Write(Patched("Data/ListItem_All.dat"), enciphered);

    Buffer text(GGCommonUtil::getFile_Smart("Data/ListItem_All.dat", "rt", true));
    ASSERT_TRUE(text);
    // strlen stops at the first NUL, so this fails both when the terminator is late and when the
    // text is cut short.
    EXPECT_EQ(std::strlen(text.get()), plain.size());
    EXPECT_EQ(std::string(text.get()), plain);
}

TEST_F(FileLookupTest, MissingFilesGiveNullAndOneLineNamingThePathTried) {
    struct Case {
        const char* reader;
        char* (*read)(const std::string&);
        // getWritableFile logs the full path in the writable folder; the other two log the name as
        // it was passed in.
        std::string pathInLine;
    };
    const Case cases[] = {
        {"getFile_Smart", [](const std::string& n) { return GGCommonUtil::getFile_Smart(n, "rt", true); },
         "Data/Missing.dat"},
        {"getWritableFile", [](const std::string& n) { return GGCommonUtil::getWritableFile(n, "rt"); },
         writable.file("Data/Missing.dat")},
        {"getStaticDataFile", [](const std::string& n) { return GGCommonUtil::getStaticDataFile(n, "rt"); },
         "Data/Missing.dat"},
    };
    for (const Case& c : cases) {
        // Cleared per reader, so the counts of exactly one line apply to this call alone.
        eng::Log::clear();
        Buffer none(c.read("Data/Missing.dat"));
        EXPECT_FALSE(none) << c.reader;
        EXPECT_EQ(LogLinesWith(std::string(c.reader) + " Failed!!!"), 1) << c.reader;
        EXPECT_EQ(LogLinesWith("Error : [" + c.pathInLine + "]"), 1) << c.reader;
    }
}

TEST_F(FileLookupTest, WritableFileIsReadFromTheWritableFolderOnly) {
    Write(package.file("ClientConfig.txt"), "{\"from\":\"package\"}");
    // The package copy exists at this point, yet it must not count as present for writable files.
    EXPECT_FALSE(GGCommonUtil::existDataFile("ClientConfig.txt"));

    Write(writable.file("ClientConfig.txt"), "{\"BGMOn\":1}");
    EXPECT_TRUE(GGCommonUtil::existDataFile("ClientConfig.txt"));
    Buffer config(GGCommonUtil::getWritableFile("ClientConfig.txt", "rt"));
    ASSERT_TRUE(config);
    EXPECT_STREQ(config.get(), "{\"BGMOn\":1}");
}

TEST_F(FileLookupTest, LogCutsLongLinesAndKeepsArgumentsLiteral) {
    eng::Log::clear();
    // The argument holds a %d of its own; it must come out as text, since formatting it a second
    // time would read an argument that was never passed.
    GGCommonUtil::LOG("Json Parsing Failed : %s", "100% {\"a\":%d}");
    // 3000 characters go in and the first 1023 are kept, still as a single line.
    GGCommonUtil::LOG("%s", std::string(3000, 'x').c_str());
    const std::vector<std::string> lines = eng::Log::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Json Parsing Failed : 100% {\"a\":%d}");
    EXPECT_EQ(lines[1], std::string(1023, 'x'));
}

} // namespace
