#pragma once

#include "EngineTest.h"
#include "GameServer.h"
#include "TempDir.h"

#include "base/Geometry.h"
#include "java/StandInJavaSide.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class LabelTTF;
class Node;
class Scene;
} // namespace eng
class BasePopup;
struct AccountInfo;
class XManCardSelectPopup;

namespace testing_support {

// A screen as the player meets it: the fixture content tables and art folders, the stand-in Java side
// (advanced once per frame, as the host does), a fresh platform bridge, the local game server with the
// game's server client pointed at it (its operations and the URL-information document) and sharing its
// crypto key, and a signed-in account of bare login values (the screen tests fill in what they need, or
// start from the whole fixture account with signInFixtureAccount). Touches go through the touch
// dispatcher between frames, at the places of the nodes.
class ScreenTest : public EngineTest {
protected:
    static constexpr int kCryptoKey = 37;

    void SetUp() override;
    void TearDown() override;
    void beforeFrame() override;

    static AccountInfo& account();
    // What the title's start-up leaves once the player is signed in: the client configuration read (a
    // fresh install's when the test wrote none), the achievement table loaded, and the account filled
    // from the local server's get_userinfo.do (tests/fixtures/server/get_userinfo.json on the server's
    // state) by the title's own account-reply step. Use with ASSERT_NO_FATAL_FAILURE.
    void signInFixtureAccount();

    // Runs the engine scene (a scene's scene()) as the running scene, then one frame.
    void runScene(eng::Scene* scene);
    // The running scene's first layer, if it is a T.
    template <class T> T* runningLayer() const { return dynamic_cast<T*>(firstLayer()); }

    // A finger down at the centre of the node's box (in world space), a frame, up, a frame.
    void tap(const eng::Node* node);
    void tapAt(eng::Vec2 at);
    // Down at `from`, moved in `steps` frames to `to`, up there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 4);
    void backKey();
    // Lets a reward reveal run to its end and closes it with a touch, as the player does.
    void closeReveal(XManCardSelectPopup* reveal);

    // Frames until the condition holds; false after a few wall-clock seconds (replies come from another
    // thread).
    bool framesUntil(const std::function<bool()>& done);
    // Frames until the popup's frame has come to rest (its pop-in, growth or slide-in done), as the player
    // waits for it before tapping: a button still growing moves out from under the finger. A popup that a
    // reply opened may have just appeared. Use with ASSERT_TRUE.
    bool untilAtRest(const BasePopup* popup);
    // Once the popup has popped in (0.25 s), a tap at its button menu's item of that tag (4 the standard
    // YES, 1 the close).
    void tapPopupButton(BasePopup* popup, int buttonTag);
    // Frames until the server has `count` requests of the operation and every reply has been delivered.
    bool awaitRequests(const std::string& operation, std::size_t count = 1);
    // Frames until no transfer is out and no reply waits for its delivery.
    void settle();
    // The server's records of one operation, in order.
    std::vector<GameServer::Request> requestsOf(const std::string& operation) const;

    // The first node under `root` (depth first, `root` included) that is a T and passes the test.
    template <class T>
    static T* find(
        eng::Node* root, const std::function<bool(T*)>& test = [](T*) { return true; }) {
        T* found = nullptr;
        walk(root, [&](eng::Node* node) {
            T* typed = dynamic_cast<T*>(node);
            if (!found && typed && test(typed)) {
                found = typed;
            }
        });
        return found;
    }
    static eng::Node* findTagged(eng::Node* root, int tag);
    // Labels the player can see (visible up to the root), and whether one of them shows the text.
    static std::vector<eng::LabelTTF*> visibleLabels(eng::Node* root);
    static bool showsText(eng::Node* root, const std::string& text);
    static void walk(eng::Node* root, const std::function<void(eng::Node*)>& visit);

    // The running scene, null before one runs.
    eng::Scene* runningScene() const;
    eng::Node* firstLayer() const;

    GameServer server;
    std::shared_ptr<eng::StandInJavaSide> java;
    TempDir writable;

private:
    void touch(int phase, eng::Vec2 at);
};

} // namespace testing_support
