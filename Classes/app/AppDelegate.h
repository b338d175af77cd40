#pragma once

#include "platform/Application.h"

// The module's application object: the launch, the moves to the background and back, and the
// device's language and country as language numbers (0 English, 1 Chinese, 2 French,
// 3 Italian, 4 German, 5 Spanish, 6 Dutch, 7 Russian, 8 Korean, 9 Japanese, 10 Hungarian,
// 11 Portuguese, 12 Arabic, 13 Polish, 14 Turkish, 15 Chinese (Taiwan), 16 Vietnamese,
// 17 Thai, 18 Indonesian, 19 Hindi, 20 Malay). The first native-init makes the one instance,
// which is never deleted.
class AppDelegate : public eng::Application {
public:
    // Design screen 960 x 640 stretched onto the surface, 60 frames a second, first scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // From the device language, with the full tag telling "zh-TW" from other Chinese; an
    // unknown or unreadable language gives 0.
    int getCurrentLanguage() override;
    // The language number the device country stands for; an unknown or unreadable country gives 0.
    virtual int getCurrentCountry();
};
