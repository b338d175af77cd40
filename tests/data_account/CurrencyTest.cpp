/*
 * Turns JSON replies into the account's int counters and checks the results. A test parses literal
 * text with Reply, hands it to a From-Reply setter and reads the field back through account().
 * Paid and free amounts are added; a negative amount or one of the wrong type counts as 0, and the
 * sum stops at INT_MAX. The Bulra setter also steers the recharge timer, and the last test changes
 * totals directly through data.
 */
#include "AccountFixture.h"

#include "base/Log.h"
#include "data/JsonRead.h"

#include <climits>

namespace data_account_test {
namespace {

Json::Value Reply(const char* json) {
    // A parse failure is recorded with the text but does not stop the test, so the setter still
    // runs on whatever root holds.
    Json::Value root;
    EXPECT_TRUE(JsonRead::Parse(json, root)) << json;
    return root;
}

class CurrencyTest : public AccountTest {};

// Every pair of a reply goes through the same sum; the table runs each case through all three.
TEST_F(CurrencyTest, PaidAndFreeAmountsAddUpWithoutWrapping) {
    struct Case {
        const char* paid; // JSON value text, or null for an absent key
        const char* free;
        int sum;
        bool logged;
    };
    // A negative or non-numeric amount becomes 0 and is logged, so -5 and 10 give 10. Too large is
    // not an error: 4294967295 is cut to INT_MAX without a log line, and 25.9 loses its fraction.
    const Case cases[] = {
        {"100", "50", 150, false},
        {"0", "0", 0, false},
        {nullptr, "7", 7, false},
        {nullptr, nullptr, 0, false},
        {"-5", "10", 10, true},
        {"12", "-1", 12, true},
        {"\"12\"", "3", 3, true},
        {"[1]", "{}", 0, true},
        {"2147483647", "1", INT_MAX, false},
        {"2000000000", "2000000000", INT_MAX, false},
        {"4294967295", "0", INT_MAX, false},
        {"1e30", "5", INT_MAX, false},
        {"25.9", "0", 25, false},
    };
    struct Pair {
        const char* paidKey;
        const char* freeKey;
        void (AccountInfo::*store)(const Json::Value&);
        int AccountInfo::*field;
    };
    const Pair pairs[] = {{"Gold", "FreeGold", &AccountInfo::SetGoldFromReply, &AccountInfo::Gold},
                          {"Gem", "FreeGem", &AccountInfo::SetGemFromReply, &AccountInfo::Gem}};
    for (const Pair& p : pairs) {
        for (const Case& c : cases) {
            // The leading key lets each later one start with a comma, and keeps the object valid
            // when both amounts are absent.
            std::string json = "{\"Other\":1";
            if (c.paid != nullptr) {
                json += std::string(",\"") + p.paidKey + "\":" + c.paid;
            }
            if (c.free != nullptr) {
                json += std::string(",\"") + p.freeKey + "\":" + c.free;
            }
            json += "}";
            SCOPED_TRACE(json);
            // No case expects -77, so a setter that leaves the field alone fails even where the
            // sum is 0.
            account().*p.field = -77;
            eng::Log::clear();
            (account().*p.store)(Reply(json.c_str()));
            EXPECT_EQ(account().*p.field, c.sum);
            EXPECT_EQ(eng::Log::contains("read as 0"), c.logged);
        }
    }
}

TEST_F(CurrencyTest, BulraRepliesUseTheSameSum) {
    // The plain sum would be 2147488000, which is 4353 above INT_MAX.
    account().SetBulraFromReply(Reply(R"({"Bulra": 2147483000, "FreeBulra": 5000})"));
    EXPECT_EQ(account().Bulra, INT_MAX);
    account().SetBulraFromReply(Reply(R"({"Bulra": -3, "FreeBulra": 4})"));
    EXPECT_EQ(account().Bulra, 4);
}

// After a change of Bulra the timer stops at 20 or more; a stopped timer restarts below 20.
TEST_F(CurrencyTest, TheRechargeTimerFollowsTheBulraCount) {
    struct Case {
        float timer;
        int bulra;
        float expected;
    };
    // A timer of 0 or less counts as stopped, so -0.25 restarts at 300 while 0.5 runs on.
    const Case cases[] = {
        {120.0f, 25, 0.0f}, {120.0f, 20, 0.0f},  {0.0f, 20, 0.0f}, {120.0f, 19, 120.0f},
        {0.0f, 19, 300.0f}, {-0.25f, 0, 300.0f}, {0.5f, 3, 0.5f},  {0.0f, INT_MAX, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << ", Bulra " << c.bulra);
        account().BulraRechargeTimer = c.timer;
        account().SetBulraFromReply(Reply(("{\"Bulra\":" + std::to_string(c.bulra) + "}").c_str()));
        EXPECT_EQ(account().Bulra, c.bulra);
        EXPECT_FLOAT_EQ(account().BulraRechargeTimer, c.expected);
    }
}

TEST_F(CurrencyTest, TheAccountReplyRestartsAStoppedTimerFromItsOwnTime) {
    const Json::Value reply = Reply(R"({"Bulra": 10, "FreeBulra": 2, "BulraTime": 77.5})");
    account().BulraRechargeTimer = 0.0f;
    // The second argument replaces the usual restart time of 300.
    account().SetBulraFromReply(reply, JsonRead::Float(reply, "BulraTime"));
    EXPECT_EQ(account().Bulra, 12);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, 77.5f);

    // A running timer keeps its time whatever the reply says.
    account().BulraRechargeTimer = 30.0f;
    account().SetBulraFromReply(reply, 77.5f);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, 30.0f);
}

TEST_F(CurrencyTest, AdditionsStopAtTheLimitsOfInt) {
    data->SetAccountGold(INT_MAX - 10);
    data->AddAccountGold(100);
    EXPECT_EQ(account().Gold, INT_MAX);
    // The subtraction starts from the capped total, not from the 90 that did not fit.
    data->AddAccountGold(-250);
    EXPECT_EQ(account().Gold, INT_MAX - 250);
    data->SetAccountGem(INT_MIN + 1);
    data->AddAccountGem(-5);
    EXPECT_EQ(account().Gem, INT_MIN);
    data->AddAccountGem(5);
    EXPECT_EQ(account().Gem, INT_MIN + 5);
}

} // namespace
} // namespace data_account_test
