#pragma once

#include "app/BaseScene.h"
#include "platform/PlatformDelegate.h"

// The first scene the app runs (layer tag 1001, kind 0). Building it makes the tutorial manager when
// there is none and makes the scene the listener of the platform's initialise (when not done yet) and
// reconnect answers. Of the answers it hears it acts on three: a login (asks for the user information),
// the user information (login type and platform account index, saved) and a saved game (the tutorial
// flags).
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
