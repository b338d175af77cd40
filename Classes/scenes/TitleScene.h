#pragma once

#include "app/BaseScene.h"
#include "platform/PlatformDelegate.h"

// The first scene and the one every restart returns to (layer tag 1001, kind 0). Building it makes
// the tutorial manager. As a platform listener it takes the initialise, reconnect, login, user
// information and saved-game answers.
class TitleScene : public BaseScene, public PlatformDelegate {
public:
    TitleScene();
    ENG_CREATE_FUNC(TitleScene)
    // A new engine scene holding a new title layer tagged 1001.
    static eng::Scene* scene();

    bool init() override;
    void EventCallback(int code, const char* data) override;

    std::string describe() const override { return "TitleScene"; }

private:
    void OnLoginResult(int result);
    void OnUserInfo(int result, const char* data);
    void OnSavedGame(int result, const char* data);
};
