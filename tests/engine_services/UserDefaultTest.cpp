/*
 * Stores settings through the shared UserDefault and reads them back, from memory and from its
 * file. The file lies in the writable folder of FileUtils, so the fixture points that folder at a
 * temporary one and restores it afterwards. Calling reload makes the store read its file again,
 * and the tests use it in place of a restart. A setter answers whether the value reached the file.
 */
#include "EngineTest.h"
#include "TempDir.h"

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <filesystem>
#include <fstream>

namespace {

using eng::UserDefault;
using testing_support::TempDir;

class UserDefaultTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedWritable = eng::FileUtils::getInstance().getWritablePath();
        useFolder(folder);
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setWritablePath(savedWritable);
        EngineTest::TearDown();
    }
    // Switching goes through FileUtils alone; the store is not told and has to notice the new
    // folder by itself.
    void useFolder(const TempDir& dir) { eng::FileUtils::getInstance().setWritablePath(dir.path()); }
    UserDefault& store() { return UserDefault::getInstance(); }

    TempDir folder;
    std::string savedWritable;
};

TEST_F(UserDefaultTest, EveryKindSurvivesARestart) {
    ASSERT_TRUE(store().setIntegerForKey("int", -42));
    ASSERT_TRUE(store().setBoolForKey("bool", true));
    ASSERT_TRUE(store().setFloatForKey("float", 0.1f));
    ASSERT_TRUE(store().setDoubleForKey("double", 1.0 / 3));
    ASSERT_TRUE(store().setStringForKey("version_Data", "1.0.3\n"));
    ASSERT_TRUE(store().setStringForKey("downVersion_Data", ""));

    store().reload();
    EXPECT_EQ(store().getIntegerForKey("int"), -42);
    EXPECT_TRUE(store().getBoolForKey("bool"));
    // Exact equality is meant: 0.1f and 1.0 / 3 have no finite binary form, so the file must hold
    // enough digits to give back the very same value.
    EXPECT_EQ(store().getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store().getDoubleForKey("double"), 1.0 / 3);
    EXPECT_EQ(store().getStringForKey("version_Data"), "1.0.3\n");
    EXPECT_EQ(store().getStringForKey("downVersion_Data", "absent"), "");
    EXPECT_TRUE(std::filesystem::exists(UserDefault::filePath()));
}

TEST_F(UserDefaultTest, AbsentKeysAndOtherKindsAnswerTheDefault) {
    store().setStringForKey("text", "12");
    store().setDoubleForKey("real", 2.5);
    store().setIntegerForKey("whole", 7);

    EXPECT_EQ(store().getIntegerForKey("absent", 5), 5);
    // Kinds are not converted into each other: the text "12" is not parsed, 2.5 is not cut to 2,
    // and 7 is neither a bool nor a string. The one exception is an integer read as a real.
    EXPECT_EQ(store().getIntegerForKey("text", 5), 5);
    EXPECT_EQ(store().getIntegerForKey("real", 5), 5);
    EXPECT_FALSE(store().getBoolForKey("whole", false));
    EXPECT_EQ(store().getStringForKey("whole", "d"), "d");
    EXPECT_EQ(store().getFloatForKey("text", 1.5f), 1.5f);
    // Numbers of either kind read as reals.
    EXPECT_EQ(store().getDoubleForKey("whole"), 7.0);
}

TEST_F(UserDefaultTest, CorruptFileLoadsEmptyWithALogLineAndIsReplacedOnTheNextSet) {
    // An object that breaks off, valid JSON that is not an object, and bytes that are no JSON. The
    // first has a value for "a", so the -1 expected below shows that nothing is taken from a
    // damaged file.
    for (const char* contents : {"{\"a\": 1", "[1, 2]", "\x01\x02garbage"}) {
        SCOPED_TRACE(contents);
        // Truncating removes the file of the round before, and the unnamed stream closes at once,
        // so reload sees exactly these contents.
        std::ofstream(UserDefault::filePath(), std::ios::trunc) << contents;
        eng::Log::clear();
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("a", -1), -1);
        EXPECT_TRUE(eng::Log::contains("UserDefault"));

        ASSERT_TRUE(store().setIntegerForKey("b", 2));
        // Reading the file again shows that the set replaced the damaged contents, rather than
        // changing the value in memory only.
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("b"), 2);
    }
}

TEST_F(UserDefaultTest, FollowsTheWritableFolder) {
    store().setIntegerForKey("key", 1);
    TempDir other;
    useFolder(other);
    EXPECT_EQ(store().getIntegerForKey("key", -1), -1);
    store().setIntegerForKey("key", 2);
    // Back in the first folder the value is 1 again: the 2 went into the other folder's file and
    // did not stay in memory.
    useFolder(folder);
    EXPECT_EQ(store().getIntegerForKey("key"), 1);
}

TEST_F(UserDefaultTest, FailedWriteReportsFalseAndKeepsTheValueInMemory) {
    // A folder in the place of the file makes the write fail whatever rights the user has.
    std::filesystem::create_directory(UserDefault::filePath());
    store().reload();
    EXPECT_FALSE(store().setIntegerForKey("key", 3));
    EXPECT_EQ(store().getIntegerForKey("key"), 3);
}

} // namespace
