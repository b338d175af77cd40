#pragma once

#include "PatchServer.h"
#include "ScreenTest.h"

#include "base/RefPtr.h"
#include "scenes/TitleScene.h"

#include <string>
#include <vector>

namespace eng {
class MenuItem;
}
class BasePopup;

namespace title_test {

constexpr char kPlatformClass[] = "com/Platform/PlatformManager";
// The platform account index the stand-in Java side signs in with.
constexpr char kAccountIndex[] = "880001";

// The title's start-up against the local game server and a patch server offering the fixture package
// (tests/fixtures/patch), with the stand-in Java side answering the bridge's initialise at once, from an
// account that has not logged in yet. Each test scripts the sign-in it needs and saves the login type a
// returning player has.
class TitleTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void beforeFrame() override;

    // The Java side's login and user information answers, a frame after each is asked for.
    void answerSignIn(int loginResult = 1, const std::string& userInfo = R"({"Type":0,"ID":"880001"})");
    // "ClientConfig.txt" of a player who signed in before with that login type.
    void saveLoginType(int type);

    // Runs the title scene as the launch does; the layer is held for the test.
    TitleScene* runTitle();
    // The title of a player who signed in as a guest before: the saved login type, the platform's
    // sign-in, then runTitle.
    TitleScene* runReturningGuest();
    // Frames until the server has a request of the operation, and its reply has been delivered.
    bool untilRequested(const std::string& operation);
    // Frames until "Touch to Play!!!" shows (false when it does not within the time limit).
    bool untilReady();
    // Frames until the title has loaded the data and started sign-in.
    bool untilSignInStarted();
    // Frame time since runTitle.
    double elapsed() const { return framesSinceStart_ * clock->step(); }

    // Every text the progress line showed, in order, without repeats.
    const std::vector<std::string>& progressTexts() const { return progress_; }
    bool showedProgress(const std::string& text) const;
    // The popup tagged `tag` on the title (or, with a parent, on that popup).
    BasePopup* popupTagged(int tag, eng::Node* parent = nullptr) const;
    // The one button of a message popup, and the OK button of the nickname popup.
    static eng::MenuItem* buttonOf(BasePopup* popup);
    std::size_t javaCallsOf(const std::string& method) const;
    std::string writableFile(const std::string& name) const;

    testing_support::PatchServer patches;
    eng::RefPtr<TitleScene> title;

private:
    std::vector<std::string> progress_;
    long framesSinceStart_ = 0;
};

} // namespace title_test
