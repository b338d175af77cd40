#include "TitleTest.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "net/GGPatchManager.h"
#include "platform/FileUtils.h"
#include "platform/PlatformTypes.h"
#include "resources/LabelTTF.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace title_test {

void TitleTest::SetUp() {
    ScreenTest::SetUp();
    // The title starts from a process that has signed in nobody yet.
    account() = AccountInfo();
    ASSERT_TRUE(patches.servePackage("Data", std::string(FIXTURE_DIR) + "/patch"));
    ASSERT_TRUE(patches.start());
    server.setState("patchUrl", patches.baseUrl());
    java->raiseOnCall(kPlatformClass, "Initialize", 0x01000001, "", 1);
}

void TitleTest::TearDown() {
    server.releaseHeld();
    settle();
    title = nullptr;
    // The updater goes before the server it may still be talking to.
    GGPatchManager::sharedPatchManager()->init();
    patches.stop();
    ScreenTest::TearDown();
}

void TitleTest::beforeFrame() {
    ScreenTest::beforeFrame();
    // The patcher downloads and unpacks on a worker; waited for, its reports land in the same frames on every
    // run (the success would otherwise now and then land in a half-second tick's frame, whose loading
    // replaces its text before a frame ends). The downloader's own time limits bound the wait.
    while (GGPatchManager::sharedPatchManager()->IsWorking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ++framesSinceStart_;
    if (title && title->GetProgressLabel()) {
        const std::string& text = title->GetProgressLabel()->getString();
        if (!text.empty() && (progress_.empty() || progress_.back() != text)) {
            progress_.push_back(text);
        }
    }
}

void TitleTest::answerSignIn(int loginResult, const std::string& userInfo) {
    java->raiseOnCall(kPlatformClass, "Login", 0x02000000 | loginResult, "", 1);
    java->raiseOnCall(kPlatformClass, "GetUserInfo", 0x04000001, userInfo, 1);
}

void TitleTest::saveLoginType(int type) {
    std::ofstream(writableFile("ClientConfig.txt")) << "{\"LoginType\": " << type << "}";
}

TitleScene* TitleTest::runTitle() {
    framesSinceStart_ = 0;
    runScene(TitleScene::scene());
    title = runningLayer<TitleScene>();
    return title.get();
}

TitleScene* TitleTest::runReturningGuest() {
    saveLoginType(ePLAT_LOGIN_GUEST);
    answerSignIn();
    return runTitle();
}

bool TitleTest::untilRequested(const std::string& operation) {
    if (!framesUntil([&] { return server.requestCount(operation) > 0; })) {
        return false;
    }
    settle();
    return true;
}

bool TitleTest::untilReady() {
    return framesUntil([this] { return title->GetTouchLabel()->isVisible(); });
}

bool TitleTest::untilSignInStarted() {
    return framesUntil([this] { return showedProgress("Loading Data Completed."); });
}

bool TitleTest::showedProgress(const std::string& text) const {
    return std::find(progress_.begin(), progress_.end(), text) != progress_.end();
}

BasePopup* TitleTest::popupTagged(int tag, eng::Node* parent) const {
    eng::Node* holder = parent ? parent : title.get();
    return holder ? dynamic_cast<BasePopup*>(holder->getChildByTag(tag)) : nullptr;
}

eng::MenuItem* TitleTest::buttonOf(BasePopup* popup) {
    if (!popup || !popup->GetButtonMenu()) {
        return nullptr;
    }
    for (eng::Node* child : popup->GetButtonMenu()->getChildren()) {
        if (child->getTag() != kTagPopupCloseButton) {
            return dynamic_cast<eng::MenuItem*>(child);
        }
    }
    return nullptr;
}

std::size_t TitleTest::javaCallsOf(const std::string& method) const {
    return java->callsOf(kPlatformClass, method).size();
}

std::string TitleTest::writableFile(const std::string& name) const {
    return writable.file(name);
}

} // namespace title_test
