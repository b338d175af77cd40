/*
 * Drives the credits popup with taps and the back key, opened from a settings screen that itself
 * stands over the lobby. The fixture looks the popup up among the children of the settings, so a
 * null from that search is how a test sees that it has closed.
 */
#include "SettingsScreenTest.h"

#include "audio/AudioEngine.h"
#include "base/RefPtr.h"
#include "popups/social/CreditPopup.h"
#include "popups/social/SettingPopup.h"

namespace settings_test {
namespace {

const eng::Vec2 kCreditButton(253, 265);

class CreditPopupTest : public SettingsScreenTest {
protected:
    CreditPopup* openCredits() { return openOverSettings<CreditPopup>(kCreditButton); }
    CreditPopup* credits() const { return childOf<CreditPopup>(settings.get()); }
};

TEST_F(CreditPopupTest, TheCreditsGrowInOverTheSettingsAndATapAnywhereOnThePictureClosesThem) {
    CreditPopup* shown = openCredits();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetFrame()->getContentSize(), eng::Size(960, 251));
    EXPECT_LT(shown->GetFrame()->getScale(), 0.5f);
    seconds(0.3);
    EXPECT_EQ(shown->GetFrame()->getScale(), 1.0f);
    EXPECT_EQ(shown->GetFrame()->getPosition(), eng::Vec2(480, 320));
    EXPECT_FALSE(menuOn(settings.get()));

    // Outside the picture nothing happens.
    tapAt({480, 600});
    ASSERT_EQ(credits(), shown);

    eng::AudioEngine::getInstance().clearCalls();
    // This point is 450 from the centre in x and 120 in y, inside the picture's half extents of
    // 480 and 125.5. The earlier tap was 280 off in y and so missed it.
    tapAt({30, 200});
    EXPECT_EQ(credits(), nullptr);
    EXPECT_FALSE(eng::AudioEngine::getInstance().calls().empty());
    EXPECT_EQ(settings->GetChildPopupCount(), 0);
    EXPECT_TRUE(menuOn(settings.get()));
}

TEST_F(CreditPopupTest, TheBackKeyClosesTheCreditsAndThenTheSettings) {
    ASSERT_NE(openCredits(), nullptr);
    backKey();
    EXPECT_EQ(credits(), nullptr);
    EXPECT_NE(settings->getParent(), nullptr);
    backKey();
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
}

} // namespace
} // namespace settings_test
