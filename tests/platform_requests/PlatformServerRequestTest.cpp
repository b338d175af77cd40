/*
 * Follows the Java side's requests through the bridge to a local HTTP server and back, checking
 * what is sent and what the reply changes. request() queues a code with its data, runs the
 * hand-over that acts on it, then waits for the transfer and runs frames so that the reply takes
 * effect. Outcomes show up as account fields, calls to the Java side, popups on the scene or shop,
 * or events for a registered listener. The server and the account hold the same key, which lets
 * the tests decipher what was sent.
 */
#include "../platform/PlatformTestSupport.h"

#include "GameServer.h"
#include "TempDir.h"

#include "app/BaseScene.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpClient.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/PlatformCode.h"

#include <map>

namespace {

using testing_support::GameServer;

constexpr int kCryptoKey = 37;
// Request codes leave the top byte zero, which sets them apart from event answers such as
// 0x02000001.
constexpr int kLogin = 0x00010000;
constexpr int kMapping = 0x00020000;
constexpr int kPurchase = 0x00030000;
constexpr int kAchievement = 0x00040000;
constexpr int kOfferwall = 0x00050000;
constexpr int kVideo = 0x00060000;

// PurchaseData is JSON held as text inside JSON, so its quotes are escaped here; once read it is
// {"orderId":"GPA.1"}.
const char* const kPurchaseData =
    R"({"PurchaseData":"{\"orderId\":\"GPA.1\"}","SignatureData":"c2lnbmF0dXJl","productid":"gem_100","token":"tok-77"})";

// The Java side's requests against the local game server, with a lobby-type scene running for the popups.
class PlatformServerRequestTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(server.start());
        server.setCryptoKey(kCryptoKey);
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(writable.path());
        files.setSearchRoots({FIXTURE_DATA_ROOT});
        // The list comes from the fixture data, so the search roots must be set before it is
        // loaded. Achievement ids are looked up in it, and ach_items_3 would be unknown without
        // it.
        ASSERT_EQ(AchieveManager::sharedAchieveManager()->LoadListAchieveData(), 1);
        // The account is shared by the whole process, so it is reset before the test's values go
        // in. They come back as uidx, loginkey, dbnumber and billingkey in the requests checked
        // below.
        account() = AccountInfo();
        account().UIDX = 40213;
        account().LoginKey = 7731;
        account().DBNumber = 3;
        account().CryptoKey = kCryptoKey;
        account().BillingKey = 5;
        scene = BaseScene::create();
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene);
        scene->SceneKind = 1;
        director().runWithScene(holder);
        frames(1);
        // Installed last, so that sends counts what the test itself causes and nothing from the
        // set-up.
        eng::HttpClient::getInstance().setSendObserver([this](const eng::HttpRequest&) { ++sends; });
    }
    void TearDown() override {
        // The observer holds a pointer to this fixture and must be gone before the fixture is.
        // Transfers still running are then awaited and given frames to finish while the server and
        // the achievement list still exist.
        eng::HttpClient::getInstance().setSendObserver(nullptr);
        eng::HttpClient::getInstance().waitForTransfers();
        frames(3);
        server.stop();
        AchieveManager::sharedAchieveManager()->Release();
        account() = AccountInfo();
        eng::FileUtils::getInstance().setSearchRoots({});
        PlatformTest::TearDown();
    }

    static AccountInfo& account() { return GGGameData::sharedGameData()->m_AccountInfo; }

    // As the Java side sends it: queued by the native callback, acted on at the next hand-over; then the
    // reply (if any) is delivered.
    void request(int code, const std::string& data) {
        answer(code, data);
        handOver();
        settle();
    }
    void settle() {
        // The order matters: once the transfers have ended, the frames find the replies ready to
        // deliver.
        eng::HttpClient::getInstance().waitForTransfers();
        frames(3);
    }
    GameServer::Request last(const std::string& operation) const {
        GameServer::Request found;
        // Runs to the end without stopping at a match, so the latest request for the operation
        // wins. With no match the result is an empty Request.
        for (const GameServer::Request& seen : server.requests()) {
            if (seen.operation == operation) {
                found = seen;
            }
        }
        return found;
    }
    // The shop popup (tag 103) open on the scene, as the error replies of purchases and rewards expect.
    eng::Node* openShop() {
        eng::Node* shop = eng::Node::create();
        scene->addChild(shop, 10, kTagTreasurePopup);
        return shop;
    }
    static MessagePopup* popupOn(eng::Node* parent) {
        // Looks at direct children only, so a popup on the shop is not found when the scene is
        // searched. The tests rely on this to tell where a popup was opened.
        for (eng::Node* child : parent->getChildren()) {
            if (auto* popup = dynamic_cast<MessagePopup*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }

    testing_support::GameServer server;
    testing_support::TempDir writable;
    BaseScene* scene = nullptr;
    int sends = 0;
};

TEST_F(PlatformServerRequestTest, EncipheredRequestsCarryTheirFieldsWithOutsideTextEncoded) {
    struct Row {
        int code;
        const char* data;
        const char* operation;
        std::map<std::string, std::string> fields;
    };
    // Fields lists only what a row checks, not the whole query. In "g 1&x=y?z" the space becomes
    // %20, "&" %26, "=" %3d and "?" %3f, so the id cannot end its field or add another. An
    // achievement id is turned into an index and a star, ach_items_3 into 10 and 3. A reward that
    // is no number counts as 0, and 99999999999 is held at the largest 32-bit int, 2147483647.
    const Row rows[] = {
        {kLogin, R"({"Type":2,"AccountID":"g 1&x=y?z"})", "login_account.do",
         {{"logintype", "2"}, {"accountid", "g%201%26x%3dy%3fz"}}},
        {kMapping, R"({"ID":"77","AccountID":"acc.01"})", "mapping_account.do",
         {{"kavidx", "77"}, {"accountid", "acc.01"}}},
        {kAchievement, "ach_kill_a_1", "complete_googleachievement.do",
         {{"uidx", "40213"}, {"loginkey", "7731"}, {"dbnumber", "3"}, {"achieveidx", "1"}, {"achievestar", "1"}}},
        {kAchievement, "ach_items_3", "complete_googleachievement.do", {{"achieveidx", "10"}, {"achievestar", "3"}}},
        {kAchievement, "ach_shared", "complete_googleachievement.do", {{"achieveidx", "1"}, {"achievestar", "3"}}},
        {kOfferwall, "250", "tapjoy_reward.do", {{"uidx", "40213"}, {"rewardgold", "250"}}},
        {kVideo, "lots", "adpop_reward.do", {{"dbnumber", "3"}, {"reward", "0"}}},
        {kVideo, "99999999999", "adpop_reward.do", {{"reward", "2147483647"}}},
    };
    for (const Row& row : rows) {
        // Several rows use the same operation, so the count is compared with its value before the
        // row and not with 1.
        const std::size_t before = server.requestCount(row.operation);
        const int sent = sends;
        answer(row.code, row.data);
        EXPECT_EQ(sends, sent) << "nothing is sent from the Java side's call";
        handOver();
        settle();
        ASSERT_EQ(server.requestCount(row.operation), before + 1) << row.data;
        const GameServer::Request seen = last(row.operation);
        EXPECT_EQ(seen.method, "GET");
        EXPECT_TRUE(seen.enciphered) << row.operation;
        for (const auto& [name, value] : row.fields) {
            // A missing field is compared as a placeholder text, so the failure names the row and
            // the field where at() would throw.
            EXPECT_EQ(seen.fields.count(name) ? seen.fields.at(name) : "<none>", value) << row.data << " " << name;
        }
    }
}

TEST_F(PlatformServerRequestTest, LoginHandsTheReplyToTheJavaSideAsItCame) {
    request(kLogin, R"({"Type":0,"AccountID":"guest-1"})");
    const std::vector<eng::JavaCall> calls = java->callsOf(kPlatformClass, "SetUserInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].describe().find("40213"), std::string::npos) << calls[0].describe();

    // Emptied so that the next count covers the failed reply alone.
    java->clearCalls();
    server.failWithStatus("login_account.do", 500);
    request(kLogin, R"({"Type":0,"AccountID":"guest-1"})");
    ASSERT_EQ(java->callsOf(kPlatformClass, "SetUserInfo").size(), 1u) << "a failed reply still answers";
    EXPECT_EQ(scene->getChildByTag(kTagExitMessage), nullptr) << "the login reply is never checked";
}

TEST_F(PlatformServerRequestTest, LoginWithoutDataOrWithAnOverlongIdFailsAtOnce) {
    // The empty string stands for no data and is passed as null below. The other one holds a 600
    // character AccountID, too long for the query, and must end in a failure instead of a
    // shortened id.
    for (const std::string& data : {std::string(), std::string(R"({"AccountID":")") + std::string(600, 'a') + "\"}"}) {
        RecordingListener listener;
        bridge->Login(&listener, ePLAT_LOGIN_GOOGLE);
        if (data.empty()) {
            bridge->SystemCallback(kLogin, nullptr);
        } else {
            bridge->SystemCallback(kLogin, data.c_str());
        }
        handOver();
        ASSERT_EQ(listener.received.size(), 1u);
        EXPECT_EQ(listener.received[0].first, ePLAT_EVENT_LOGIN | PlatformCode::kResultFailure);
    }
    settle();
    EXPECT_EQ(server.requestCount("login_account.do"), 0u) << "a cut query is never sent";
}

TEST_F(PlatformServerRequestTest, MappingOutcomeReachesTheMappingListener) {
    struct Row {
        const char* name;
        std::function<void(GameServer&)> fault;
        int result;
    };
    // An error code in a readable reply, a reply that is no JSON and a 503 status are three
    // different paths, and all must end in the same failure result.
    const Row rows[] = {
        {"success", [](GameServer&) {}, PlatformCode::kResultSuccess},
        {"error code", [](GameServer& s) { s.answerErrorCode("mapping_account.do", 100); }, PlatformCode::kResultFailure},
        {"no JSON", [](GameServer& s) { s.answerMalformed("mapping_account.do"); }, PlatformCode::kResultFailure},
        {"failed transfer", [](GameServer& s) { s.failWithStatus("mapping_account.do", 503); },
         PlatformCode::kResultFailure},
    };
    for (const Row& row : rows) {
        row.fault(server);
        RecordingListener listener;
        // The listener has to register before the request runs, since an outcome for an event
        // nobody registered is dropped.
        bridge->MappingAccount(&listener, ePLAT_LOGIN_GOOGLE);
        request(kMapping, R"({"ID":"77","AccountID":"acc"})");
        handOver();
        ASSERT_EQ(listener.received.size(), 1u) << row.name;
        EXPECT_EQ(listener.received[0].first, ePLAT_EVENT_MAPPING_ACCOUNT | row.result) << row.name;
        // The server is shared by the rows, so a fault left in place would reach the next one.
        server.clearFault("mapping_account.do");
    }
}

TEST_F(PlatformServerRequestTest, MappingFacebookOnlySavesTheNextLoginType) {
    GGGameData::sharedGameData()->LoadClientConfigFile();
    RecordingListener listener;
    bridge->MappingAccount(&listener, ePLAT_LOGIN_FACEBOOK);
    // Plain "fb" instead of a JSON object: no request goes to the server, and the choice is kept
    // in the account and in ClientConfig.txt.
    request(kMapping, "fb");
    handOver();
    EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_FACEBOOK);
    std::string saved;
    ASSERT_TRUE(eng::FileUtils::getInstance().getFileData(writable.path() + "ClientConfig.txt", saved));
    // The comma belongs to the searched text, so that a value such as 10 does not match.
    EXPECT_NE(saved.find("\"NextLoginType\":1,"), std::string::npos);
    EXPECT_EQ(sends, 0);
    EXPECT_TRUE(listener.received.empty()) << "no mapping event";
}

TEST_F(PlatformServerRequestTest, MappingWithoutDataAnswersFailure) {
    RecordingListener listener;
    bridge->MappingAccount(&listener, ePLAT_LOGIN_GOOGLE);
    // answer() takes a std::string and cannot carry a null pointer, so the callback is called
    // directly.
    bridge->SystemCallback(kMapping, nullptr);
    handOver();
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0].first, ePLAT_EVENT_MAPPING_ACCOUNT | PlatformCode::kResultFailure);
    EXPECT_EQ(sends, 0);
}

TEST_F(PlatformServerRequestTest, ReceiptCheckPostsItsSecretsEncipheredOneByOne) {
    request(kPurchase, kPurchaseData);
    ASSERT_EQ(server.requestCount("check_billingreceipt2.do"), 1u);
    const GameServer::Request seen = last("check_billingreceipt2.do");
    EXPECT_EQ(seen.method, "POST");
    // Unlike the GET requests, the query is not enciphered as a whole: three fields are enciphered
    // one by one and the other six stay readable. All of them travel in the body, so the address
    // carries no query.
    EXPECT_FALSE(seen.enciphered);
    EXPECT_TRUE(seen.rawQuery.empty());
    const std::map<std::string, std::string> plain = {
        {"uidx", "40213"}, {"loginkey", "7731"}, {"dbnumber", "3"}, {"billingkey", "5"},
        {"devicekind", "1"}, {"productid", "gem_100"}};
    for (const auto& [name, value] : plain) {
        EXPECT_EQ(seen.fields.at(name), value) << name;
    }
    const std::map<std::string, std::string> secret = {
        {"signature", "c2lnbmF0dXJl"}, {"pdata", R"({"orderId":"GPA.1"})"}, {"token", "tok-77"}};
    for (const auto& [name, value] : secret) {
        std::string deciphered;
        ASSERT_TRUE(GameServer::DecipherQuery(seen.fields.at(name), kCryptoKey, deciphered)) << name;
        EXPECT_EQ(deciphered, value) << name;
        // Deciphering proves the field is right; searching the raw body and the log proves that
        // the same text does not also appear there in the clear.
        EXPECT_EQ(seen.body.find(value), std::string::npos) << name << " never goes plain";
        for (const std::string& line : eng::Log::lines()) {
            EXPECT_EQ(line.find(value), std::string::npos) << "logged: " << line;
        }
    }
}

TEST_F(PlatformServerRequestTest, ReceiptProductIdIsFormEncoded) {
    // Sent as it is, this id would end at the "&" and add a second devicekind of 9. Encoded, it
    // stays one value and devicekind keeps its 1.
    request(kPurchase, R"({"productid":"gem&devicekind=9","SignatureData":"s","PurchaseData":"p","token":"t"})");
    const GameServer::Request seen = last("check_billingreceipt2.do");
    EXPECT_EQ(seen.fields.at("productid"), "gem%26devicekind%3d9");
    EXPECT_EQ(seen.fields.at("devicekind"), "1");
}

// Signatures and tokens are Base64 text: "+", "/" and "=" come back whole, and so does an "&".
TEST_F(PlatformServerRequestTest, ReceiptFieldsKeepEveryCharacterTheyHold) {
    request(kPurchase,
            R"({"productid":"gem+100","SignatureData":"a+b/c=&d=1","PurchaseData":"{\"x\":\"1&2\"}",)"
            R"("token":"t+k"})");
    const GameServer::Request seen = last("check_billingreceipt2.do");
    // In form data a bare "+" is read as a space, so it has to travel as %2b.
    EXPECT_EQ(seen.fields.at("productid"), "gem%2b100");
    const std::map<std::string, std::string> secret = {
        {"signature", "a+b/c=&d=1"}, {"pdata", R"({"x":"1&2"})"}, {"token", "t+k"}};
    for (const auto& [name, value] : secret) {
        std::string deciphered;
        ASSERT_TRUE(GameServer::DecipherQuery(seen.fields.at(name), kCryptoKey, deciphered)) << name;
        EXPECT_EQ(deciphered, value) << name;
    }
    // Six plain fields and three enciphered ones. An "&" let through from the signature would show
    // up as an extra field d.
    EXPECT_EQ(seen.fields.size(), 9u) << "no field added or lost";
}

// Before the version check has given the request key the receipt would go plain: nothing is sent, and
// the buyer hears the purchase failed.
TEST_F(PlatformServerRequestTest, ReceiptCheckBeforeTheKeyIsSetFailsThePurchaseUnsent) {
    account().CryptoKey = 0;
    RecordingListener buyer;
    bridge->Purchase(&buyer, "gem_100");
    request(kPurchase, kPurchaseData);
    handOver();
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(server.requestCount("check_billingreceipt2.do"), 0u);
    ASSERT_EQ(buyer.received.size(), 1u);
    EXPECT_EQ(buyer.received[0].first, ePLAT_EVENT_PURCHASE | PlatformCode::kResultFailure);
    EXPECT_TRUE(java->callsOf(kPlatformClass, "PurchaseFinish").empty());
    EXPECT_EQ(account().BillingKey, 5);
}

TEST_F(PlatformServerRequestTest, ReceiptSuccessStoresTheWholeBillingKeyAndFinishesThePurchase) {
    request(kPurchase, kPurchaseData);
    // This is 2 to the power of 53, plus 1, the first whole number a double cannot hold. A key
    // read through a double would come out as 9007199254740992.
    EXPECT_EQ(account().BillingKey, 9007199254740993LL) << "no digits lost on the way";
    const std::vector<eng::JavaCall> finished = java->callsOf(kPlatformClass, "PurchaseFinish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].args, (std::vector<eng::JavaArg>{std::string("gem_100"), 0}));
}

TEST_F(PlatformServerRequestTest, ReceiptKeyThatIsNoIntegerIsRefused) {
    // A key with a fraction is not stored and the old 5 stays, yet the purchase is still finished
    // on the Java side.
    server.setState("BillingKey", 1.5);
    request(kPurchase, kPurchaseData);
    EXPECT_EQ(account().BillingKey, 5);
    EXPECT_EQ(java->callsOf(kPlatformClass, "PurchaseFinish").size(), 1u);
}

TEST_F(PlatformServerRequestTest, ErrorRepliesOpenTheirPopupOnTheOpenShopOnly) {
    struct Row {
        int code;
        const char* data;
        const char* operation;
    };
    const Row rows[] = {{kPurchase, kPurchaseData, "check_billingreceipt2.do"},
                        {kOfferwall, "100", "tapjoy_reward.do"},
                        {kVideo, "100", "adpop_reward.do"}};
    for (const Row& row : rows) {
        // The fault stays for both requests of the row, the first without a shop and the second
        // with one, so only the open shop makes the difference.
        server.answerErrorCode(row.operation, 100);
        request(row.code, row.data);
        EXPECT_EQ(popupOn(scene), nullptr) << row.operation << ": no shop, nothing shown";

        eng::Node* shop = openShop();
        request(row.code, row.data);
        MessagePopup* popup = popupOn(shop);
        ASSERT_NE(popup, nullptr) << row.operation;
        EXPECT_EQ(popup->getZOrder(), 63);
        EXPECT_EQ(popup->GetParentType(), POPUP_PARENT_POPUP);
        // Takes the popup away with it, so the next row starts without a shop again.
        shop->removeFromParent();
        server.clearFault(row.operation);
    }
    // None of the error replies may have touched the account or finished a purchase.
    EXPECT_EQ(account().BillingKey, 5);
    EXPECT_EQ(account().NewMailBadge, 0);
    EXPECT_TRUE(java->callsOf(kPlatformClass, "PurchaseFinish").empty());
}

TEST_F(PlatformServerRequestTest, RewardSuccessLightsTheMailbox) {
    for (int code : {kOfferwall, kVideo}) {
        // Cleared for each kind, or the badge lit by the first would hide a failure of the second.
        account().NewMailBadge = 0;
        request(code, "100");
        EXPECT_EQ(account().NewMailBadge, 1) << std::hex << code;
    }
}

TEST_F(PlatformServerRequestTest, AchievementReplyMarksTheStarComplete) {
    request(kAchievement, "ach_items_3");
    const AchieveInfo* items = AchieveManager::sharedAchieveManager()->GetAchieveInfo(10);
    EXPECT_EQ(items->star, 3);
    // Stars count from 1 and the array from 0, so star 3 is kept in complete[2].
    EXPECT_EQ(items->complete[2], 1);

    server.answerErrorCode("complete_googleachievement.do", 100);
    // The star is already complete, but the request is sent again and its error reply opens a
    // popup on the scene itself, with no shop needed.
    request(kAchievement, "ach_items_3");
    MessagePopup* popup = popupOn(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParentType(), POPUP_PARENT_SCENE);
}

TEST_F(PlatformServerRequestTest, UnknownAchievementShowsItsIdAsTextAndSendsNothing) {
    // The id holds printf sequences on purpose: used as a format, "%s" and "%n" would read and
    // write through arguments that do not exist. It must come out letter for letter.
    request(kAchievement, "ach_%s_%n_unknown");
    EXPECT_EQ(sends, 0);
    MessagePopup* popup = popupOn(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRawText(), "ach_%s_%n_unknown");
    EXPECT_EQ(popup->getZOrder(), 63);
}

TEST_F(PlatformServerRequestTest, RequestsWithoutDataAreIgnoredWithALogLine) {
    // Login and mapping are not in this list because without data they answer their listener with
    // a failure; these four only leave one log line each.
    for (int code : {kPurchase, kAchievement, kOfferwall, kVideo}) {
        bridge->SystemCallback(code, nullptr);
    }
    settle();
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(logLinesWith("request without data ignored"), 4);
    EXPECT_EQ(popupOn(scene), nullptr);
}

TEST_F(PlatformServerRequestTest, ARequestDuringASceneChangeIsSentAndAnsweredOnce) {
    // Only queued, with no handOver(): the request waits in the inbox while the scene is replaced,
    // and the frames run below make the hand-over.
    answer(kLogin, R"({"Type":0,"AccountID":"guest-1"})");
    BaseScene* next = BaseScene::create();
    next->SceneKind = 1;
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(next);
    director().replaceScene(holder);
    frames(2);
    settle();
    // A second round gives a repeated send or a repeated reply the chance to show up in the
    // counts.
    settle();
    EXPECT_EQ(server.requestCount("login_account.do"), 1u);
    EXPECT_EQ(java->callsOf(kPlatformClass, "SetUserInfo").size(), 1u);
}

} // namespace
