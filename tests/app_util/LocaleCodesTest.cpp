/*
 * Checks the language, nation and local codes on two routes: straight from a language number, and
 * from what the device reports. For the second route a scripted Java side is installed, Device()
 * sets its three answers, and the GGCommonUtil getters turn them into codes. Those getters also
 * need a live application object; without one they give the English codes.
 */
#include "app/LocaleCodes.h"
#include "EngineTest.h"
#include "app/AppDelegate.h"
#include "app/GGCommonUtil.h"
#include "java/EngineHelperClass.h"
#include "java/StandInJavaSide.h"

#include <iterator>
#include <memory>
#include <string>

namespace {

TEST(LocaleCodesTest, EveryNumberHasItsCodes) {
    struct Case {
        int number;
        const char* language;
        const char* nation;
        const char* local;
    };
    // Numbers 0 to 20 each have a row, and any other number, negative ones included, gives the
    // same codes as number 6. The local code is not unique: 0, 6 and 12 share English.
    const Case cases[] = {
        {0, "EN", "USA", "English"},
        {1, "CN", "CHN", "Chinese"},
        {2, "FR", "FRA", "French"},
        {3, "IT", "ITA", "Italian"},
        {4, "DE", "DEU", "German"},
        {5, "SP", "ESP", "Spanish"},
        {6, "ET", "ETC", "English"},
        {7, "RU", "RUS", "Russian"},
        {8, "KR", "KOR", "Korean"},
        {9, "JP", "JPN", "Japanese"},
        {10, "HU", "HUN", "Hungarian"},
        {11, "PT", "PRT", "Portuguese"},
        {12, "AE", "ARE", "English"},
        {13, "PL", "POL", "Polish"},
        {14, "TR", "TUR", "Turkish"},
        {15, "CT", "TPE", "Taiwan"},
        {16, "VN", "VNM", "Vietnamese"},
        {17, "TH", "THA", "Thai"},
        {18, "ID", "IDN", "Indonesian"},
        {19, "HI", "IND", "Hindi"},
        {20, "MA", "MYS", "Malay"},
        // Numbers without an entry.
        {21, "ET", "ETC", "English"},
        {-1, "ET", "ETC", "English"},
        {1000, "ET", "ETC", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(LanguageCodeOf(c.number), c.language) << c.number;
        EXPECT_STREQ(NationCodeOf(c.number), c.nation) << c.number;
        EXPECT_STREQ(LocalCodeOf(c.number), c.local) << c.number;
    }
}

// An application object whose device queries the stand-in Java side answers.
class DeviceLocaleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture keeps its own shared pointer, so answers can still be changed after the Java
        // side has been installed.
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
    }
    void TearDown() override {
        // The installed Java side is global; leaving it in place would let these answers leak into
        // later tests.
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }
    // Sets all three answers together, so that no answer from the previous case remains.
    void Device(const char* language, const char* tag, const char* country) {
        java->answer(eng::kEngineHelperClass, "getCurrentLanguage", eng::JavaResult::ofText(language));
        java->answer(eng::kEngineHelperClass, "getCurrentLanguageCode", eng::JavaResult::ofText(tag));
        java->answer(eng::kEngineHelperClass, "getCurrentLocal", eng::JavaResult::ofText(country));
    }

    std::shared_ptr<eng::StandInJavaSide> java;
};

TEST_F(DeviceLocaleTest, DeviceLanguageAndCountryPickTheCodes) {
    struct Case {
        const char* language;
        const char* tag;
        const char* country;
        int number;
        const char* languageCode;
        const char* nationCode;
        const char* localCode;
    };
    // The language alone does not decide the result: zh-TW gives 15, zh-HK gives 1. For zh-HK the
    // local code is Taiwan although number 1 maps to Chinese, so GetLocalCode does not simply look
    // up the number. Dutch falls to the catch-all 6, Swedish to English.
    const Case cases[] = {
        {"en", "en-US", "US", 0, "EN", "USA", "English"},
        {"nl", "nl-NL", "NL", 6, "ET", "ETC", "English"},
        {"ar", "ar-SA", "SA", 12, "AE", "ARE", "English"},
        {"zh", "zh-TW", "TW", 15, "CT", "TPE", "Taiwan"},
        {"zh", "zh-HK", "HK", 1, "CN", "CHN", "Taiwan"},
        {"ko", "ko-KR", "KR", 8, "KR", "KOR", "Korean"},
        {"id", "id-ID", "ID", 18, "ID", "IDN", "Indonesian"},
        {"sv", "sv-SE", "SE", 0, "EN", "USA", "English"},
    };
    // One object serves all cases, so the getters have to ask the device again each time instead
    // of keeping the first answer. It ends with this test, as the next one requires that no
    // application exists.
    AppDelegate app;
    for (const Case& c : cases) {
        Device(c.language, c.tag, c.country);
        EXPECT_EQ(GGCommonUtil::GetLanguage(), c.number) << c.tag;
        EXPECT_STREQ(GGCommonUtil::GetLanguageCode(), c.languageCode) << c.tag;
        EXPECT_STREQ(GGCommonUtil::GetNationCode(), c.nationCode) << c.tag;
        EXPECT_STREQ(GGCommonUtil::GetLocalCode(), c.localCode) << c.country;
    }
}

TEST_F(DeviceLocaleTest, WithoutAnApplicationObjectTheDeviceCountsAsEnglish) {
    // An application object left over from elsewhere would make the checks below test the wrong
    // path, so the test stops here if there is one.
    ASSERT_EQ(eng::Application::getInstance(), nullptr);
    EXPECT_STREQ(GGCommonUtil::GetLanguageCode(), "EN");
    EXPECT_STREQ(GGCommonUtil::GetNationCode(), "USA");
    EXPECT_STREQ(GGCommonUtil::GetLocalCode(), "English");
}

} // namespace
