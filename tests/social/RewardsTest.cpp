/*
 * Gives the reward tests their signed-in lobby and the helpers to find and read a reveal, count
 * sound effects, plant events and hand over server replies frame by frame.
 */
#include "RewardsTest.h"

#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "net/HttpClient.h"
#include "resources/LabelTTF.h"
#include "scenes/XManCardSelectPopup.h"

#include <algorithm>

namespace social_test {

void RewardsTest::SetUp() {
    // Goes straight to ScreenTest, so a SetUp in SocialTest would not run here.
    ScreenTest::SetUp();
    // A fatal failure inside a helper ends the helper alone; this macro makes it end SetUp too.
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    ResetKeptLists();
    runScene(BaseScene::MakeScene<TestLobby>(kSceneLayerPub));
    ASSERT_NE(lobby(), nullptr);
}

XManCardSelectPopup* RewardsTest::reveal(eng::Node* opener) {
    return find<XManCardSelectPopup>(opener, [opener](XManCardSelectPopup* popup) {
        // Direct children only, so a reveal deeper in the tree does not count.
        return popup->getParent() == opener && popup->isVisible();
    });
}

std::string RewardsTest::captions(XManCardSelectPopup* reveal) {
    std::string text = reveal->GetTitleLabel()->getString();
    if (reveal->GetAmountLabel()->isVisible()) {
        text += "\n" + reveal->GetAmountLabel()->getString();
    }
    return text;
}

int RewardsTest::soundsPlayed(const char* name) {
    const std::string path = std::string("Sound/ogg/") + name + ".ogg";
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const eng::AudioEngine::Call& call) {
            return call.op == eng::AudioEngine::Op::PlayEffect && call.path == path;
        }));
}

void RewardsTest::AddEvent(int type, const std::string& data) {
    // Creates the entry or reuses it, so a second call for a type replaces the first event's data.
    EventData& event = GGGameData::sharedGameData()->m_mapEventData[type];
    event.Index = type;
    event.Type = type;
    event.Data = data;
}

void RewardsTest::deliverReplies(const std::string& operation, std::size_t count) {
    ASSERT_TRUE(server.waitForRequests(operation, count)) << operation << " was not sent";
    eng::HttpClient& http = eng::HttpClient::getInstance();
    // Without this wait the loop could find no replies yet and end too early.
    http.waitForTransfers();
    // One reply is handed over per frame.
    while (http.undeliveredReplies() > 0) {
        frames(1);
    }
}

} // namespace social_test
