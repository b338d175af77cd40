/*
 * Drives the game's screens in a test as a player would, with touches, the back key and running
 * frames. SetUp points the shared singletons at the fixtures and the local server, and TearDown
 * puts them back, because they outlive a single test. Input goes through the director's
 * dispatchers, with a frame after each event so the scene can react. Replies arrive from another
 * thread, so the waiting helpers alternate frames with short waits under a wall-clock limit. The
 * tree searches are all built on walk.
 */
#include "ScreenTest.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/RefPtr.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "data/UserInfoReply.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "java/JavaSide.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpClient.h"
#include "net/HttpResponse.h"
#include "net/LoginQuery.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "scenes/XManCardSelectPopup.h"

#include <chrono>
#include <thread>

namespace testing_support {

namespace {

enum TouchPhase { kBegan, kMoved, kEnded };
constexpr int kFinger = 1;
// A popup's pop-in, 0.2 s, and a frame or two.
constexpr double kPopInSeconds = 0.25;

// Keeps the body of the one reply it is the target of.
class ReplyCatcher : public eng::Ref {
public:
    // A failed reply also sets answered but leaves body empty, so a waiting test stops at once at
    // the parse check instead of running into the time limit.
    void onReply(eng::HttpClient*, eng::HttpResponse* response) {
        if (response && response->isSucceed()) {
            const std::vector<char>& data = response->getResponseData();
            body.assign(data.begin(), data.end());
        }
        answered = true;
    }

    bool answered = false;
    std::string body;
};

} // namespace

void ScreenTest::SetUp() {
    EngineTest::SetUp();
    java = std::make_shared<eng::StandInJavaSide>();
    eng::JavaSide::install(java);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    // The art folders of the fixtures, then the enciphered content tables built from them.
    files.setSearchRoots({FIXTURE_DIR, FIXTURE_DATA_ROOT});
    // A failure here leaves SetUp early; GoogleTest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(server.start());
    server.setCryptoKey(kCryptoKey);
    PlatformManager::sharedPlatformManager()->Reset();
    GGHttpCommunicator* communicator = GGHttpCommunicator::sharedHttpCommunicator();
    communicator->init();
    communicator->SetBaseURL(server.baseUrl());
    communicator->SetURLInfoAddress(server.baseUrl() + "URLInfo.json");
    TutorialManager::PurgeInstance();
    eng::AudioEngine::getInstance().reset();
    GGSoundManager::sharedSoundManager()->init();
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo = AccountInfo();
    data->Clear();
    // Loading comes after the search roots are set, since the tables are found through them, and
    // after Clear, which would otherwise run over freshly loaded data.
    data->LoadContentTables();
    account().UIDX = 40213;
    account().LoginKey = 7731;
    account().DBNumber = 3;
    // The same key the server was given above, so that both ends encrypt and decrypt alike.
    account().CryptoKey = kCryptoKey;
}

// The order matters: settling needs the server and the scene still in place, so the director is
// reset and the server stopped only afterwards.
void ScreenTest::TearDown() {
    // Replies still on their way must not reach the next test's scenes.
    settle();
    director().reset();
    server.stop();
    PlatformManager::sharedPlatformManager()->Reset();
    TutorialManager::PurgeInstance();
    GGGameData::sharedGameData()->m_AccountInfo = AccountInfo();
    GGGameData::sharedGameData()->Clear();
    eng::FileUtils::getInstance().setSearchRoots({});
    eng::JavaSide::install(nullptr);
    EngineTest::TearDown();
}

void ScreenTest::beforeFrame() {
    // java is null until SetUp has created it, so a frame run before that has nothing to advance.
    if (java) {
        java->advanceFrame();
    }
}

AccountInfo& ScreenTest::account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

void ScreenTest::signInFixtureAccount() {
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadClientConfigFile();
    AchieveManager::sharedAchieveManager()->LoadListAchieveData();
    GGHttpCommunicator* communicator = GGHttpCommunicator::sharedHttpCommunicator();
    // The whole address, query included, is encrypted with the account's key, so the login values
    // in account() must be in place before this call.
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        communicator->GetBaseURL() + LoginQuery::Build(account(), "get_userinfo", ""), account().CryptoKey);
    eng::RefPtr<ReplyCatcher> catcher(new ReplyCatcher());
    catcher->release(); // the holder keeps the only reference
    communicator->SendRequest(url, static_cast<eng::HttpResponseHandler>(&ReplyCatcher::onReply),
                              catcher.get());
    // Each ASSERT leaves only this function when it fails, and the calling test would carry on
    // with a half-filled account unless it checks for fatal failures itself.
    ASSERT_TRUE(framesUntil([&] { return catcher->answered; })) << "get_userinfo.do was not answered";
    Json::Value reply;
    ASSERT_TRUE(JsonRead::Parse(catcher->body.c_str(), reply)) << catcher->body;
    ASSERT_EQ(JsonRead::Int(reply, "ErrorCode"), 1) << catcher->body;
    ASSERT_TRUE(UserInfoReply::Apply(reply)) << "the fixture account is another user's";
}

void ScreenTest::runScene(eng::Scene* scene) {
    director().runWithScene(scene);
    frames(1);
}

eng::Scene* ScreenTest::runningScene() const {
    return eng::Director::instance().getRunningScene();
}

eng::Node* ScreenTest::firstLayer() const {
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

// The phase is an int because TouchPhase is local to this file and the header cannot name it. The
// closing frame lets the scene handle this event before the next one is sent.
void ScreenTest::touch(int phase, eng::Vec2 at) {
    eng::TouchDispatcher& touches = director().getTouchDispatcher();
    switch (phase) {
    case kBegan:
        touches.touchesBegan({kFinger}, {at});
        break;
    case kMoved:
        touches.touchesMoved({kFinger}, {at});
        break;
    default:
        touches.touchesEnded({kFinger}, {at});
        break;
    }
    frames(1);
}

void ScreenTest::tap(const eng::Node* node) {
    ASSERT_NE(node, nullptr) << "nothing to tap";
    ASSERT_TRUE(node->isVisibleInTree()) << "the player cannot see what the test taps";
    const eng::Size size = node->getContentSize();
    // Half the content size is the centre in the node's own coordinates, (40, 20) for an 80 by 40
    // button; the conversion then accounts for where its parents have placed it.
    tapAt(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

void ScreenTest::tapAt(eng::Vec2 at) {
    touch(kBegan, at);
    touch(kEnded, at);
}

void ScreenTest::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touch(kBegan, from);
    for (int i = 1; i <= steps; ++i) {
        // Going from x 100 to x 180 in 4 steps, the moves land on 120, 140, 160 and 180. The last
        // move already reaches the target, so the finger lifts without a further jump. With steps
        // at 0 the loop is skipped and no move is sent.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touch(kMoved, eng::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    touch(kEnded, to);
}

void ScreenTest::backKey() {
    director().getKeypadDispatcher().dispatchBackKey();
    frames(1);
}

void ScreenTest::closeReveal(XManCardSelectPopup* reveal) {
    ASSERT_NE(reveal, nullptr);
    // If the reveal never becomes closable, the helper fails here and sends no touch.
    ASSERT_TRUE(framesUntil([reveal] { return reveal->IsClosable(); }));
    tapAt(eng::Vec2(480, 320));
}

// The condition is tested before the first frame, so one that already holds costs no frame. The
// steady clock keeps the limit unaffected by changes to the system time, and the short sleep gives
// the transfer threads time to work.
bool ScreenTest::framesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ScreenTest::untilAtRest(const BasePopup* popup) {
    // A null popup or one without a frame gives false at once, without running a frame. The popup
    // must stay alive while the frames run, because the condition reads it again each time.
    return popup && popup->GetFrame() &&
           framesUntil([popup] { return popup->GetFrame()->getNumberOfRunningActions() == 0; });
}

void ScreenTest::tapPopupButton(BasePopup* popup, int buttonTag) {
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetButtonMenu(), nullptr);
    seconds(kPopInSeconds);
    // The button is looked up after the wait, so the tap uses its position once the pop-in is
    // over.
    tap(popup->GetButtonMenu()->getChildByTag(buttonTag));
}

bool ScreenTest::awaitRequests(const std::string& operation, std::size_t count) {
    // Frames run meanwhile: the request may be sent by a later frame (a platform answer, a timer).
    if (!framesUntil([&] { return server.requestCount(operation) >= count; })) {
        return false;
    }
    // The server having seen the request does not mean that its reply has reached the game, so the
    // replies are delivered before the test goes on.
    settle();
    return true;
}

// Waiting first lets the transfers finish, and the frame after it hands their replies to the game.
// At least one frame runs even when nothing is pending. On reaching the time limit it returns
// without reporting a failure.
void ScreenTest::settle() {
    eng::HttpClient& http = eng::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        http.waitForTransfers();
        frames(1);
    } while (http.undeliveredReplies() > 0 && std::chrono::steady_clock::now() < deadline);
}

std::vector<GameServer::Request> ScreenTest::requestsOf(const std::string& operation) const {
    std::vector<GameServer::Request> matching;
    for (const GameServer::Request& request : server.requests()) {
        if (request.operation == operation) {
            matching.push_back(request);
        }
    }
    return matching;
}

// The parent is visited before its children. A null root means no visits, so the searches built on
// this find nothing instead of crashing. The copied list holds plain pointers: a visit may add or
// detach nodes, but must not destroy a sibling still to be visited.
void ScreenTest::walk(eng::Node* root, const std::function<void(eng::Node*)>& visit) {
    if (!root) {
        return;
    }
    visit(root);
    // A copy: a visit may change the tree.
    const std::vector<eng::Node*> children = root->getChildren();
    for (eng::Node* child : children) {
        walk(child, visit);
    }
}

eng::Node* ScreenTest::findTagged(eng::Node* root, int tag) {
    return find<eng::Node>(root, [tag](eng::Node* node) { return node->getTag() == tag; });
}

std::vector<eng::LabelTTF*> ScreenTest::visibleLabels(eng::Node* root) {
    std::vector<eng::LabelTTF*> labels;
    walk(root, [&](eng::Node* node) {
        auto* label = dynamic_cast<eng::LabelTTF*>(node);
        if (label && label->isVisibleInTree()) {
            labels.push_back(label);
        }
    });
    return labels;
}

// Matches part of a label as well: "10" is found in a label showing "100".
bool ScreenTest::showsText(eng::Node* root, const std::string& text) {
    for (const eng::LabelTTF* label : visibleLabels(root)) {
        if (label->getString().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace testing_support
