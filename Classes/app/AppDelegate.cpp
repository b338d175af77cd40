/*
 * Starts the game at launch, passes background and foreground moves to the running scene, and
 * turns the device's language and country into language numbers. The codes are fetched through the
 * Java helper class and matched against two fixed tables.
 */
#include "app/AppDelegate.h"

#include "app/SceneLifecycle.h"
#include "base/Director.h"
#include "base/View.h"
#include "java/EngineHelperClass.h"
#include "java/JavaSide.h"
#include "scenes/TitleScene.h"

#include <cstring>

namespace {

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
constexpr double kFrameInterval = 1.0 / 60;
constexpr const char* kStringResult = "()Ljava/lang/String;";

struct CodeNumber {
    const char* code;
    int number;
};

// Chinese is decided by the full tag before this table is read.
constexpr CodeNumber kLanguages[] = {
    {"en", 0},  {"fr", 2},  {"it", 3},  {"de", 4},  {"es", 5},  {"nl", 6},  {"ru", 7},
    {"ko", 8},  {"ja", 9},  {"hu", 10}, {"pt", 11}, {"ar", 12}, {"pl", 13}, {"tr", 14},
    {"vi", 16}, {"th", 17}, {"id", 18}, {"hi", 19}, {"ms", 20},
};

// Several codes may share a number, as TW and HK do with 15; the first matching row decides.
constexpr CodeNumber kCountries[] = {
    {"CN", 1},  {"TW", 15}, {"HK", 15}, {"US", 0},  {"FR", 2},  {"IT", 3},  {"DE", 4},  {"ES", 5},
    {"NL", 6},  {"RU", 7},  {"KR", 8},  {"JP", 9},  {"HU", 10}, {"PT", 11}, {"SA", 12}, {"PL", 13},
    {"TR", 14}, {"VN", 16}, {"TH", 17}, {"ID", 18}, {"IN", 19}, {"MY", 20},
};

// Exact, case-sensitive match; 0 (English) for anything else.
template <std::size_t N> int lookUp(const CodeNumber (&table)[N], const std::string& code) {
    for (const CodeNumber& row : table) {
        if (code == row.code) {
            return row.number;
        }
    }
    return 0;
}

std::string askHelper(const char* method) {
    return eng::JavaSide::current().callStaticString(eng::kEngineHelperClass, method, kStringResult);
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // The design size is set before the first scene is built, so that a layout reading it gets the
    // 960 x 640 figures.
    director.getView().setDesignResolutionSize(kDesignWidth, kDesignHeight);
    setAnimationInterval(kFrameInterval);
    director.runWithScene(TitleScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The flag tells the direction: true for going to the background, false for coming back.
    ForwardToSceneLayer(eng::Director::instance().getRunningScene(), true);
}

void AppDelegate::applicationWillEnterForeground() {
    ForwardToSceneLayer(eng::Director::instance().getRunningScene(), false);
}

int AppDelegate::getCurrentLanguage() {
    const std::string language = askHelper("getCurrentLanguage");
    const std::string tag = askHelper("getCurrentLanguageCode");
    if (language == "zh") {
        // Only the exact tag "zh-TW" gives 15. Any other tag, an empty one included, gives 1 once
        // the language is "zh".
        return tag == "zh-TW" ? 15 : 1;
    }
    return lookUp(kLanguages, language);
}

int AppDelegate::getCurrentCountry() {
    return lookUp(kCountries, askHelper("getCurrentLocal"));
}
