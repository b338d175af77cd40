#include "PlatformTestSupport.h"
#include "TempDir.h"

#include "platform/FileUtils.h"
#include "platform/PlatformGuest.h"

#include <json/json.h>

#include <fstream>
#include <sstream>

namespace {

class PlatformGuestTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        savedWritable = eng::FileUtils::getInstance().getWritablePath();
        eng::FileUtils::getInstance().setWritablePath(folder.path());
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setWritablePath(savedWritable);
        PlatformTest::TearDown();
    }

    std::string AccountFile() const { return folder.file(PlatformGuest::kAccountFile); }
    std::string ReadAccountFile() const {
        std::ifstream in(AccountFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteAccountFile(const std::string& text) const { std::ofstream(AccountFile()) << text; }

    // Signs in with a fresh guest and hands the answers over; what the listener heard.
    std::vector<std::pair<int, std::string>> SignIn(PlatformGuest& guest) {
        RecordingListener listener;
        bridge->AddDelegateEnvent(ePLAT_EVENT_LOGIN, &listener);
        bridge->AddDelegateEnvent(ePLAT_EVENT_USER_INFO, &listener);
        guest.Login();
        handOver();
        guest.GetUserInfo();
        handOver();
        return listener.received;
    }

    testing_support::TempDir folder;
    std::string savedWritable;
};

// The first login makes the account and keeps it; user info names it as a guest; a later login of
// the device signs in with the same account.
TEST_F(PlatformGuestTest, FirstLoginMakesTheAccountAndLaterLoginsKeepIt) {
    PlatformGuest first;
    const auto heard = SignIn(first);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, 0x02000001);
    EXPECT_EQ(heard[1].first, 0x04000001);
    Json::Value info;
    ASSERT_TRUE(Json::Reader().parse(heard[1].second, info));
    EXPECT_EQ(info["Type"].asInt(), 0);
    EXPECT_GT(first.GetAccountID(), 0);
    EXPECT_EQ(info["ID"].asString(), std::to_string(first.GetAccountID()));
    EXPECT_EQ(ReadAccountFile(), std::to_string(first.GetAccountID()));

    PlatformGuest later;
    const auto again = SignIn(later);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].second, heard[1].second);
    EXPECT_NE(PlatformGuest().GetAccountID(), first.GetAccountID()) << "0 until signed in";
}

// A kept file that holds no account is left as it is and the login fails, so a broken file never
// costs the player the account it named; before a login there is no user info.
TEST_F(PlatformGuestTest, AnUnreadableAccountFileFailsTheLoginAndStays) {
    for (const char* text : {"", "guest", "12x", "-5", "0", "99999999999999999999"}) {
        WriteAccountFile(text);
        PlatformGuest guest;
        const auto heard = SignIn(guest);
        ASSERT_EQ(heard.size(), 2u) << text;
        EXPECT_EQ(heard[0].first, 0x02000002) << text;
        EXPECT_EQ(heard[1].first, 0x04000002) << text;
        EXPECT_EQ(ReadAccountFile(), text);
    }
    EXPECT_GE(logLinesWith("holds no guest account"), 1);

    WriteAccountFile("4242\n");
    PlatformGuest guest;
    EXPECT_EQ(SignIn(guest)[0].first, 0x02000001);
    EXPECT_EQ(guest.GetAccountID(), 4242);
}

// An account that cannot be kept is not signed in with.
TEST_F(PlatformGuestTest, AnAccountThatCannotBeKeptIsNotSignedIn) {
    // The writable "folder" is a plain file.
    std::ofstream(folder.file("blocker")) << "x";
    eng::FileUtils::getInstance().setWritablePath(folder.file("blocker/"));
    PlatformGuest guest;
    const auto heard = SignIn(guest);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, 0x02000002);
    EXPECT_EQ(guest.GetAccountID(), 0);
    EXPECT_EQ(logLinesWith("could not be written"), 1);
}

} // namespace
