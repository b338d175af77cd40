/*
 * Opens the level-up popup on a bare host scene and checks what it shows, how long its effects
 * last and what closing it gives back. The fixture starts a host of kind 5 before each test and
 * keeps a pointer to it. A test first changes the account or the game tables and opens the popup
 * only then, so that the popup is built from the changed values. The checks then search the
 * popup's node tree for texts, sprite frames and tags.
 */
#include "PopupHost.h"
#include "ResultScreenTest.h"

#include "app/Firecrackers.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/LevelUpPopup.h"

#include <cstdio>
#include <string>

namespace result_test {

namespace {

// Builds the line a bonus is expected to show, rounded to one decimal: "Mana" with 7.5 becomes
// "Mana +7.5". The buffer holds 63 characters, and snprintf cuts a longer text.
std::string Bonus(const char* name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s +%.1f", name, value);
    return text;
}

class LevelUpPopupTest : public ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        runScene(PopupHost::scene(5));
        host = runningLayer<PopupHost>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use host without
        // checking it again.
        ASSERT_NE(host, nullptr);
    }

    // The popup learns its opener before it joins the scene. The 0.3 seconds run afterwards mean
    // that each check sees a popup that has already been through its first frames.
    LevelUpPopup* Open(const eng::Size& size = eng::Size(0, 0)) {
        LevelUpPopup* popup = LevelUpPopup::create(size);
        popup->setPosition(eng::Vec2(480, 320));
        popup->SetParentType(host, POPUP_PARENT_SCENE);
        host->addChild(popup, kPopupZOrderTop);
        seconds(0.3);
        return popup;
    }

    // Counts the bursts still attached by looking up their consecutive tags, starting at
    // kFirstTag. A burst that has been removed no longer answers to its tag.
    static int Firecrackers(eng::Node* popup) {
        int count = 0;
        for (int i = 0; i < LevelUpPopup::kFirecrackers; ++i) {
            count += popup->getChildByTag(FirecrackerBurst::kFirstTag + i) ? 1 : 0;
        }
        return count;
    }

    PopupHost* host = nullptr;
};

// Whatever size it is asked for, the popup is 445 x 323 and shows the level with its cannon and mana
// bonuses.
TEST_F(LevelUpPopupTest, ShowsTheNewLevelAndItsBonuses) {
    LevelUpPopup* popup = Open(eng::Size(900, 600));
    EXPECT_EQ(popup->getTag(), kTagLevelUpPopup);
    EXPECT_EQ(popup->GetFrame()->getContentSize().width, 445);
    EXPECT_EQ(popup->GetFrame()->getContentSize().height, 323);
    EXPECT_TRUE(showsText(popup, "Lv 12"));
    EXPECT_TRUE(showsText(popup, Bonus("Attack", data()->GetLevelAP(12))));
    EXPECT_TRUE(showsText(popup, Bonus("Hit points", data()->GetLevelHP(12))));
    EXPECT_TRUE(showsText(popup, Bonus("Mana", data()->GetLevelMP(12))));
}

TEST_F(LevelUpPopupTest, ABonusWithoutItsTextIdShowsNoLineButTheIconStays) {
    // Row 12 belongs to the account's cannon level. It is changed before Open so that the popup is
    // built without the hit points text.
    data()->m_mapCannonData[12].SubDesc02Index = 0;
    LevelUpPopup* popup = Open();
    EXPECT_TRUE(showsText(popup, "Attack +"));
    EXPECT_FALSE(showsText(popup, "Hit points"));
    EXPECT_NE(find<eng::Sprite>(popup,
                                [](eng::Sprite* sprite) {
                                    return sprite->isFrameDisplayed(
                                        eng::SpriteFrameCache::instance().spriteFrameByName(
                                            "common_icon_cannon.png"));
                                }),
              nullptr);
}

// Levels without a cannon or storage row show no bonus at all, and say so in the log.
TEST_F(LevelUpPopupTest, MissingCannonAndStorageRowsShowNothing) {
    // Only the cannon and storage levels move, so the heading still reads "Lv 12".
    account().CanonLevel = 60;
    account().StorageLevel = 60;
    LevelUpPopup* popup = Open();
    EXPECT_TRUE(showsText(popup, "Lv 12"));
    // Each bonus line has the form "name +value", so a lone plus sign covers them all.
    EXPECT_FALSE(showsText(popup, "+"));
}

// Level 13 unlocks Lee's fourth skill: its panel grows in and its picture slides across; level 14 unlocks
// none.
TEST_F(LevelUpPopupTest, TheSkillOfTheLevelSlidesInAndALevelWithoutOneShowsNoPanel) {
    account().Level = 13;
    LevelUpPopup* popup = Open();
    // The picture must have come to rest, because its x is compared with exactly 391.
    seconds(1);
    EXPECT_TRUE(showsText(popup, "Lee Frost"));
    eng::Sprite* thumb = find<eng::Sprite>(popup, [](eng::Sprite* sprite) {
        return sprite->isFrameDisplayed(
            eng::SpriteFrameCache::instance().spriteFrameByName("skill_thumb_lee_04_a.png"));
    });
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getPositionX(), 391);
    // Both popups go on the same host, so the first is closed before the second opens.
    popup->ClosePopup(popup);

    account().Level = 14;
    popup = Open();
    seconds(1);
    EXPECT_FALSE(showsText(popup, "Lee Frost"));
    EXPECT_EQ(find<eng::Sprite>(popup,
                                [](eng::Sprite* sprite) {
                                    return sprite->isFrameDisplayed(
                                        eng::SpriteFrameCache::instance().spriteFrameByName(
                                            "skill_thumb_lee_04_a.png"));
                                }),
              nullptr);
}

// Open has already run 0.3 seconds, at which point all the bursts are still attached; three more
// seconds must see the last one removed.
TEST_F(LevelUpPopupTest, ThirtyFirecrackersGoOffAndGo) {
    LevelUpPopup* popup = Open();
    EXPECT_EQ(Firecrackers(popup), LevelUpPopup::kFirecrackers);
    seconds(3);
    EXPECT_EQ(Firecrackers(popup), 0);
}

// Its close button closes it and gives the opener its input back.
TEST_F(LevelUpPopupTest, ItsCloseButtonClosesIt) {
    LevelUpPopup* popup = Open();
    // The host counts its open popups: one now, and zero again once the button has closed it.
    EXPECT_EQ(host->m_nChildPopupCount, 1);
    tap(find<eng::MenuItemSprite>(popup));
    EXPECT_EQ(host->getChildByTag(kTagLevelUpPopup), nullptr);
    EXPECT_EQ(host->m_nChildPopupCount, 0);
    EXPECT_TRUE(host->m_pMainMenu->isTouchEnabled());
}

} // namespace

} // namespace result_test
