#include "app/AppDelegate.h"
#include "JavaTestSupport.h"
#include "base/View.h"
#include "java/EngineHelperClass.h"
#include "nodes/Scene.h"
#include "scenes/TitleScene.h"

namespace {

using eng::JavaResult;
using eng::kEngineHelperClass;

struct LanguageCase {
    const char* language;
    // Counts only when the language is "zh"; with "en" even "zh-TW" gives 0.
    const char* tag;
    int expected;
};

class LanguageNumberTest : public JavaSideTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageNumberTest, MapsTheDeviceLanguage) {
    java->answer(kEngineHelperClass, "getCurrentLanguage", JavaResult::ofText(GetParam().language));
    java->answer(kEngineHelperClass, "getCurrentLanguageCode", JavaResult::ofText(GetParam().tag));
    AppDelegate app;
    EXPECT_EQ(app.getCurrentLanguage(), GetParam().expected);
}

// Chinese gives 15 for the exact tag "zh-TW" and 1 for any other tag tried, an empty one included.
// Case matters: "zh-tw" gives 1 and "ZH" gives 0. An unlisted language such as "sv" gives 0, the
// same number as "en".
INSTANTIATE_TEST_SUITE_P(Languages, LanguageNumberTest,
                         ::testing::Values(LanguageCase{"zh", "zh-TW", 15}, LanguageCase{"zh", "zh-CN", 1},
                                           LanguageCase{"zh", "zh-HK", 1}, LanguageCase{"zh", "zh-tw", 1},
                                           LanguageCase{"zh", "", 1}, LanguageCase{"en", "zh-TW", 0},
                                           LanguageCase{"sv", "sv-SE", 0}, LanguageCase{"ZH", "zh-TW", 0},
                                           LanguageCase{"", "", 0}, LanguageCase{"fr", "fr-FR", 2},
                                           LanguageCase{"ar", "ar-SA", 12}, LanguageCase{"tr", "tr-TR", 14},
                                           LanguageCase{"vi", "vi-VN", 16}, LanguageCase{"hi", "hi-IN", 19},
                                           LanguageCase{"ms", "ms-MY", 20}));

struct CountryCase {
    const char* country;
    int expected;
};

class CountryNumberTest : public JavaSideTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(CountryNumberTest, MapsTheDeviceCountry) {
    java->answer(kEngineHelperClass, "getCurrentLocal", JavaResult::ofText(GetParam().country));
    AppDelegate app;
    EXPECT_EQ(app.getCurrentCountry(), GetParam().expected);
}

// Hong Kong gives 15 here, though the language tag "zh-HK" gives 1 above. Country codes must be
// upper case: "cn" falls back to 0, as do "US" and an empty answer.
INSTANTIATE_TEST_SUITE_P(Countries, CountryNumberTest,
                         ::testing::Values(CountryCase{"GB", 0}, CountryCase{"SA", 12}, CountryCase{"IN", 19},
                                           CountryCase{"HK", 15}, CountryCase{"TW", 15}, CountryCase{"CN", 1},
                                           CountryCase{"cn", 0}, CountryCase{"US", 0}, CountryCase{"KR", 8},
                                           CountryCase{"VN", 16}, CountryCase{"MY", 20}, CountryCase{"", 0}));

TEST_F(JavaSideTest, AMissingHelperMethodCountsAsEmptyText) {
    java->answer(kEngineHelperClass, "getCurrentLanguage", JavaResult::ofText("zh"));
    java->answer(kEngineHelperClass, "getCurrentLanguageCode", JavaResult::ofText("zh-TW"));
    java->answer(kEngineHelperClass, "getCurrentLocal", JavaResult::ofText("SA"));
    AppDelegate app;
    // Starts from numbers other than the fallbacks, so that each change below is visible.
    ASSERT_EQ(app.getCurrentLanguage(), 15);
    ASSERT_EQ(app.getCurrentCountry(), 12);

    // An empty tag turns 15 into 1, and losing the language as well gives 0. The same delegate is
    // used throughout, so the answer must be fetched anew on each call.
    java->setMissing(kEngineHelperClass, "getCurrentLanguageCode");
    EXPECT_EQ(app.getCurrentLanguage(), 1);
    java->setMissing(kEngineHelperClass, "getCurrentLanguage");
    EXPECT_EQ(app.getCurrentLanguage(), 0);
    java->setMissing(kEngineHelperClass, "getCurrentLocal");
    EXPECT_EQ(app.getCurrentCountry(), 0);
}

TEST_F(JavaSideTest, LaunchSetsTheDesignScreenAndRunsTheFirstSceneOnce) {
    // These values differ from what the launch must set, so the checks cannot pass on leftovers.
    director().getView().setFrameSize(1280, 720);
    director().getView().setDesignResolutionSize(1280, 720);
    director().setAnimationInterval(0.5);
    AppDelegate app;

    ASSERT_TRUE(app.run());
    eng::View& view = director().getView();
    EXPECT_EQ(view.getDesignResolutionSize().width, 960);
    EXPECT_EQ(view.getDesignResolutionSize().height, 640);
    // Each axis is scaled on its own, 1280 / 960 = 1.333 and 720 / 640 = 1.125, so the picture
    // fills the screen without keeping its proportions.
    EXPECT_FLOAT_EQ(view.getScaleX(), 1280.0f / 960);
    EXPECT_FLOAT_EQ(view.getScaleY(), 720.0f / 640);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    eng::Scene* first = director().getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    // The running scene is only a holder; the title screen is its single child.
    auto* title = dynamic_cast<TitleScene*>(first->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTag(), 1001);

    EXPECT_FALSE(app.run());
    // Gives a scene change requested by the second run time to take effect before the pointers are
    // compared.
    frames(2);
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(first->getChildren()[0], title);
}

} // namespace
