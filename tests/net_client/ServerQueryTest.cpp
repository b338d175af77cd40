/*
 * Checks the text of the server's query strings: how signed, wide, list and text values are
 * written, and how the finished query becomes a URL. A query grows by chained calls, starting from
 * an operation name or an account, and its plain form is compared with exact literals. The last
 * test enciphers a query and deciphers it again to show that nothing is lost.
 */
#include "net/ServerQuery.h"

#include "GameServer.h"

#include "data/AccountInfo.h"
#include "data/GGGameData.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The negative login key makes a mix-up of signed and unsigned writing visible in each expected
// string.
AccountInfo Account(int uidx) {
    AccountInfo account;
    account.UIDX = uidx;
    account.LoginKey = -7731;
    account.DBNumber = 3;
    return account;
}

TEST(ServerQueryTest, WritesEachValueByItsOwnType) {
    ServerQuery query = ServerQuery::ForAccount("request_friend", Account(40213), true);
    // The largest 64-bit value has 19 digits, so any step through a 32-bit integer would change
    // the text.
    query.Int64("kavidx", std::numeric_limits<std::int64_t>::max()).Int("frienduidx", -5);
    EXPECT_EQ(query.str(), "request_friend.do?uidx=40213&loginkey=-7731&dbnumber=3&kavidx=9223372036854775807"
                           "&frienduidx=-5");
    EXPECT_EQ(ServerQuery::ForAccount("get_friend", Account(40213), false).str(),
              "get_friend.do?uidx=40213&dbnumber=3");
}

TEST(ServerQueryTest, AListGoesWithACommaAfterEveryValue) {
    ServerQuery query("mix_xmancard");
    query.IntList("materialdbidxs", {1001, -3, 1004}).IntList("none", {}).Int("n", 1);
    EXPECT_EQ(query.str(), "mix_xmancard.do?materialdbidxs=1001,-3,1004,&none=&n=1");
}

TEST(ServerQueryTest, TheUserIndexGoesAsTheUnsigned32BitValue) {
    // An index of -1 goes out as 2^32 - 1 = 4294967295, while the login key beside it keeps its
    // minus sign.
    EXPECT_EQ(ServerQuery::ForAccount("get_giftbox", Account(-1), false).str(),
              "get_giftbox.do?uidx=4294967295&dbnumber=3");
    EXPECT_EQ(LoginQuery::Build(Account(-1), "refresh_bulra", "&x=1"),
              "refresh_bulra.do?uidx=4294967295&loginkey=-7731&dbnumber=3&x=1");
}

TEST(ServerQueryTest, TextValuesArePercentEncodedSoTheyCannotAddFields) {
    ServerQuery query("find_friend");
    // The first three bytes form one UTF-8 character and are encoded byte by byte. The & and =
    // become %26 and %3d, so "uidx=1" stays inside the nickname.
    query.Text("friendnickname", "\xEA\xB0\x80 a&uidx=1?#");
    EXPECT_EQ(query.str(), "find_friend.do?friendnickname=%ea%b0%80%20a%26uidx%3d1%3f%23");
    ServerQuery empty("get_oldranking");
    EXPECT_EQ(empty.Text("nation", "").str(), "get_oldranking.do?nation=");
}

TEST(ServerQueryTest, TheUrlIsTheBaseAndTheQueryEncipheredUnderTheAccountsKeyUnlessPlain) {
    GGHttpCommunicator* communicator = GGHttpCommunicator::sharedHttpCommunicator();
    // The communicator and the game data are shared by the whole process, so both are saved here
    // and put back at the end.
    const std::string savedBase = communicator->GetBaseURL();
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    const AccountInfo savedAccount = account;
    communicator->SetBaseURL("http://127.0.0.1:1/castle/");
    account = Account(40213);
    account.CryptoKey = 37;

    const ServerQuery query = ServerQuery::ForAccount("buy_item", account, true).Int("itemidx", 52010003);
    EXPECT_EQ(query.Url(false), "http://127.0.0.1:1/castle/" + query.str());
    const std::string url = query.Url();
    const std::string prefix = "http://127.0.0.1:1/castle/buy_item.do?data=";
    // This must stop the test on a mismatch: substr below throws if the URL is shorter than the
    // prefix.
    ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
    std::string fields;
    ASSERT_TRUE(testing_support::GameServer::DecipherQuery(url.substr(prefix.size()), 37, fields));
    EXPECT_EQ(fields, "uidx=40213&loginkey=-7731&dbnumber=3&itemidx=52010003");

    account = savedAccount;
    communicator->SetBaseURL(savedBase);
}

} // namespace
