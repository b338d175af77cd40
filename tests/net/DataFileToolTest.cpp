// Runs the built datafile tool as a child process.

#include "DataFileKey.h"
#include "net/GGEncryptManager.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program. Tool() passes it to posix_spawn, so the
// child runs with the test's own environment.
extern char** environ;

namespace {

// exitCode stays -1 when the child could not be started or was ended by a signal, so a crash
// cannot pass for an exit code of 1 or 2.
struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// following Tool() call reads it.
void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Each test works in a directory of its own. Entries() must show just what the test and the tool
// put there, so Tool() keeps its capture files beside the directory, not in it.
class DataFileToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "datafile_tool_XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the real name is
        // in pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        // rmdir removes only an empty directory, so the files go first. Entries() returns a
        // finished list, so no directory is being read while its files disappear. Subdirectories
        // are not handled: unlink does not remove them.
        for (const std::string& name : Entries())
            unlink(Path(name).c_str());
        rmdir(dir_.c_str());
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (const dirent* entry = readdir(d)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            closedir(d);
        }
        return names;
    }

    ToolResult Tool(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {DATAFILE_TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        // raw points into the strings of argv. argv must be complete before this loop, since
        // growing it could move them, and must live until the spawn.
        for (std::string& arg : argv)
            raw.push_back(arg.data());
        raw.push_back(nullptr);

        const std::string outPath = dir_ + ".stdout";
        const std::string errPath = dir_ + ".stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 go to files instead of pipes, so the parent can wait first and read
        // afterwards; a pipe could fill up and block the child.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ToolResult run;
        pid_t pid = 0;
        int status = 0;
        // The order matters: pid means something only after posix_spawn returned 0, and
        // WEXITSTATUS only when WIFEXITED holds.
        if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.exitCode = WEXITSTATUS(status);
        posix_spawn_file_actions_destroy(&actions);
        run.out = ReadFile(outPath);
        run.err = ReadFile(errPath);
        unlink(outPath.c_str());
        unlink(errPath.c_str());
        return run;
    }

    std::string dir_;
};

const std::string kKey = "abcdefghi0123";

TEST_F(DataFileToolTest, UrlPrintsTheEncipheredRequestAndUnurlReadsItBack) {
    const ToolResult url = Tool({"url", "--crypto", "3", "http://s.example/refresh_bulra.do?uidx=7"});
    EXPECT_EQ(url.exitCode, 0) << url.err;
    // Only the text after "?" is shifted: 'u' 0x75 + 3 = 78, 'i' 0x69 + 3 = 6C, and so on to '7'
    // 0x37 + 3 = 3A.
    EXPECT_EQ(url.out, "http://s.example/refresh_bulra.do?data=786C677B403A\n");

    // -1 is 255 modulo 256; a captured request may carry lower-case digits.
    const ToolResult unurl = Tool({"unurl", "--crypto", "-1", "a.do?data=603c2F"});
    EXPECT_EQ(unurl.exitCode, 0) << unurl.err;
    // Undoing a shift of -1 adds one: 60 -> 61 'a', 3c -> 3D '=', 2F -> 30 '0'.
    EXPECT_EQ(unurl.out, "a.do?a=0\n");

    // Without a query there is nothing to decipher, and the URL comes back as it is, whatever the
    // key.
    const ToolResult plain = Tool({"unurl", "--crypto", "5", "http://s.example/a.do"});
    EXPECT_EQ(plain.out, "http://s.example/a.do\n");
}

TEST_F(DataFileToolTest, UnurlRejectsQueriesTheCipherCannotHaveMade) {
    // In turn: no data parameter, an odd number of digits, a character that is no hex digit, and a
    // second parameter after the digits.
    for (const char* url : {"a.do?x=1", "a.do?data=ABC", "a.do?data=G0", "a.do?data=6263&x=1"}) {
        const ToolResult run = Tool({"unurl", "--crypto", "1", url});
        EXPECT_EQ(run.exitCode, 1) << url;
        EXPECT_EQ(run.out, "") << url;
        EXPECT_NE(run.err, "") << url;
    }
}

TEST_F(DataFileToolTest, EncodeAndDecodeFilesWithAGivenKey) {
    WriteFile(Path("plain.json"), "{}");
    ASSERT_EQ(Tool({"encode", "--key", kKey, Path("plain.json"), Path("table.dat")}).exitCode, 0);
    // 7B + 33 = AE and 7D + 61 = DE; in groups of six bits that is 43, 45, 56, which Base64 writes
    // as "rt4" and one "=".
    EXPECT_EQ(ReadFile(Path("table.dat")), "rt4=");

    // The Base64 text, broken by newlines, holds "3abcdefghi0123": the key with its last character
    // first. Subtracting the key leaves fourteen zero bytes, one more than the key's thirteen
    // characters, so the wrap is covered too.
    WriteFile(Path("wrapped.dat"), "M2FiY2Rl\nZmdoaTAx\nMjM=\n");
    ASSERT_EQ(Tool({"decode", "--key", kKey, Path("wrapped.dat"), Path("out.bin")}).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("out.bin")), std::string(14, '\0'));
}

TEST_F(DataFileToolTest, TheBuildKeyIsTheDefault) {
    const std::string plain = "{\"ListItem\":[{\"Idx\":1}]}";
    WriteFile(Path("plain.json"), plain);
    ASSERT_EQ(Tool({"encode", Path("plain.json"), Path("table.dat")}).exitCode, 0);
    const std::string enciphered = ReadFile(Path("table.dat"));
    // Deciphering with the library pins the key itself. A round trip through the tool alone would
    // also pass if both directions used the same wrong key.
    EXPECT_EQ(GGEncryptManager::sharedEncrytManager()->Decription(enciphered.data(), enciphered.size(),
                                                                  kDataFileKey),
              plain);
    ASSERT_EQ(Tool({"decode", Path("table.dat"), Path("again.json")}).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("again.json")), plain);
}

TEST_F(DataFileToolTest, FailuresLeaveTheOutputAloneAndNoTemporaryFiles) {
    // "old" marks the output: it must survive a run whose input cannot be read.
    WriteFile(Path("table.dat"), "old");
    const ToolResult missing = Tool({"encode", Path("missing.json"), Path("table.dat")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("missing.json"), std::string::npos);
    EXPECT_EQ(ReadFile(Path("table.dat")), "old");

    WriteFile(Path("plain.json"), "{}");
    const ToolResult noFolder = Tool({"encode", Path("plain.json"), Path("absent/table.dat")});
    EXPECT_EQ(noFolder.exitCode, 1);

    // Replacing an existing output leaves nothing else beside it.
    ASSERT_EQ(Tool({"encode", "--key", kKey, Path("plain.json"), Path("table.dat")}).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("table.dat")), "rt4=");
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    // The names are sorted first because readdir promises no order. A temporary file left by any
    // of the three runs would show up here.
    EXPECT_EQ(entries, (std::vector<std::string>{"plain.json", "table.dat"}));
}

TEST_F(DataFileToolTest, BadArgumentsPrintTheUsageAndExitWith2) {
    WriteFile(Path("plain.json"), "{}");
    const std::string in = Path("plain.json");
    const std::string out = Path("out.dat");
    // Exit code 2 is for the command line, 1 for work that failed. The rows cover missing,
    // unknown, repeated and empty arguments, options of the other commands, and numbers that do
    // not parse; 2147483648 is one more than a 32-bit int holds.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"pack", in, out},
        {"encode", in},
        {"encode", in, out, out},
        {"encode", "--key"},
        {"encode", "--key", "", in, out},
        {"encode", "--key", kKey, "--key", kKey, in, out},
        {"decode", "--crypto", "3", in, out},
        {"encode", "--force", in, out},
        {"url", "a.do?x=1"},
        {"url", "--crypto", "12x", "a.do?x=1"},
        {"url", "--crypto", "", "a.do?x=1"},
        {"url", "--crypto", "2147483648", "a.do?x=1"},
        {"unurl", "--key", kKey, "--crypto", "1", "a.do?data=62"},
        {"url", "--crypto", "1"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ToolResult run = Tool(args);
        // The brackets make an empty argument visible in a failure message.
        std::string joined;
        for (const std::string& arg : args)
            joined += " [" + arg + "]";
        EXPECT_EQ(run.exitCode, 2) << joined;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << joined;
        EXPECT_EQ(run.out, "") << joined;
    }
    // One check after the loop covers every row, since they all name the same output.
    EXPECT_FALSE(Exists(out));
}

// sample_table.json was enciphered by encipher_fixtures during the build.
TEST(DataFileFixtureTest, BuildTimeFixturesDecodeToTheirPlainSource) {
    const std::string plain = ReadFile(PLAIN_FIXTURE_DIR "/sample_table.json");
    const std::string enciphered = ReadFile(ENCIPHERED_FIXTURE_DIR "/sample_table.dat");
    // ReadFile gives "" for a missing file, so this stops the test before it compares against
    // nothing.
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(enciphered, plain);
    EXPECT_EQ(GGEncryptManager::sharedEncrytManager()->Decription(enciphered.data(), enciphered.size(),
                                                                  kDataFileKey),
              plain);
}

} // namespace
