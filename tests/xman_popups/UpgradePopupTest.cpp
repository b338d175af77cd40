/*
 * Checks the upgrade confirmation over a running lobby. Open builds the popup, hooks up a
 * recording listener, attaches it to the lobby and lets it run for a moment; the tests then
 * compare labels, picture and recorded answers. The parameterized cases cover cannon, storage,
 * skill and X-Man content, the single tests the limits of the gem price and the ways to leave. The
 * sheets go in after the lobby has started, as its start leaves the cache empty.
 */
#include "XmanPopupsTest.h"

#include "app/GGCommonUtil.h"
#include "app/PopupDelegate.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/UpgradePopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace xman_popups {
namespace {

const eng::Size kSize(366, 272);

// The sheets the screen that would open the confirmation has loaded (the ready scene's pages).
const char* const kOpenersSheets[] = {"UI2/Ready/item_cannon_packing.plist", "BasicUI/skill_thumb_01.plist",
                                      "BasicUI/xman_thumb_packing.plist"};

// Keeps the answers in call order, so comparing the whole vector fails on a repeated or extra
// answer as well as on a missing one.
struct Listener : PopupDelegate {
    void DelegateClosePopupWithYES(eng::Ref*) override { answers.push_back("YES"); }
    void DelegateClosePopup(eng::Ref*) override { answers.push_back("closed"); }
    std::vector<std::string> answers;
};

// A level of 0 keeps the fixture account's cannon level. An empty picture means that no picture
// node may exist. The text "(none)" means that the label itself is absent, which differs from a
// label with empty text.
struct UpgradeCase {
    const char* label;
    _kPopupContents contents;
    int value;
    int level;
    std::string picture;
    std::string name;
    std::string description;
    std::string price;
};

class UpgradePopupTest : public XmanPopupsTest {
protected:
    void SetUp() override {
        XmanPopupsTest::SetUp();
        GGGameData::sharedGameData()->m_mapStringData[33010227].String = "%d gems";
        // The lobby starts from an empty sheet cache.
        RunLobby();
        // ShowsFrame is false for a frame that is not in the cache, so these sheets must be there
        // before a picture is compared.
        for (const char* sheet : kOpenersSheets) {
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
        }
    }

    // A null from create is handed back unopened, so the caller has to assert on the result. The
    // delegate is set before opening, so no answer can be missed.
    UpgradePopup* Open(_kPopupContents contents, int value) {
        UpgradePopup* popup = UpgradePopup::create(kSize, kPopupBtn1, contents, value);
        if (popup) {
            popup->SetDelegate(&listener);
            OpenOnLobby(popup);
            seconds(0.3);
        }
        return popup;
    }

    static std::string TextOf(const eng::LabelTTF* label) { return label ? label->getString() : "(none)"; }

    Listener listener;
};

class UpgradeOfferTest : public UpgradePopupTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeOfferTest, TheConfirmationShowsTheStepItsGainsAndItsPrice) {
    const UpgradeCase& c = GetParam();
    // create takes no level, so a case can only choose one through the account, before the popup
    // is built.
    if (c.level > 0) {
        account().CanonLevel = c.level;
    }
    UpgradePopup* popup = Open(c.contents, c.value);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagUpgradePopup);
    EXPECT_EQ(c.picture.empty(), popup->GetPicture() == nullptr);
    if (!c.picture.empty()) {
        EXPECT_TRUE(ShowsFrame(popup->GetPicture(), c.picture)) << c.picture;
    }
    EXPECT_EQ(TextOf(popup->GetNameLabel()), c.name);
    EXPECT_EQ(TextOf(popup->GetDescriptionLabel()), c.description);
    EXPECT_EQ(TextOf(popup->GetPriceLabel()), c.price);
}

// Cannon and storage pass value 0 and take their step from the account; row 72000104 is base
// 72000100 plus the target level 4. With 10 % off, 4,600 becomes 4,140 and 900 becomes 810. For
// the missing row the popup is still created, with an empty name and neither a description nor a
// price label.
INSTANTIATE_TEST_SUITE_P(
    Contents, UpgradeOfferTest,
    testing::Values(
        // Level 12 to 13, 10 % off: 1,300 gold for 1,170.
        UpgradeCase{"Cannon", kPopupContentsCannonUpgrade, 0, 0, "item_cannon_06.png", "Lv13",
                    "Level : Lv12 -> Lv13\nAttack +2.0\nHit points +10.0", "1,170"},
        // From level 41 each level has its own picture.
        UpgradeCase{"HighCannon", kPopupContentsCannonUpgrade, 0, 45, "item_cannon_26.png", "Lv46",
                    "Level : Lv45 -> Lv46\nAttack +2.0\nHit points +10.0", "4,140"},
        UpgradeCase{"Storage", kPopupContentsStorageUpgrade, 0, 0, "item_storage_04.png", "Lv09",
                    "Level : Lv08 -> Lv09\nMana +10\nRecharge +0.1", "810"},
        // A skill's price is not discounted.
        UpgradeCase{"Skill", kPopupContentsSkillUpgrade, 61010102, 0, "skill_thumb_kang_01_a.png",
                    "Kang Blast", "Level : Lv01 -> Lv02\nDamage : 30.0 +10.0", "1,000"},
        // X-Man 72000100 at level 3 with 40 of the 400 experience: 36 tenths missing at 1 gem each.
        UpgradeCase{"Xman", kPopupContentsXmanUpgrade, 72000104, 0, "xman_thumb_00_a.png", "Zork",
                    "Level : Lv03 -> Lv04\n", "36 gems"},
        UpgradeCase{"MissingRow", kPopupContentsXmanUpgrade, 72009999, 0, "", "", "(none)", "(none)"}),
    [](const testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.label); });

// A need of 5 is less than one step of ten experience, so there is no price label, yet the popup
// can still be answered.
TEST_F(UpgradePopupTest, AnXmanNeedingLessThanTenExperienceHasNoGemPrice) {
    GGGameData::sharedGameData()->m_mapEnemyData[72000104].NeedExp = 5;
    account().XmanInfoMap[72000100].XManExp = 0;
    UpgradePopup* popup = Open(kPopupContentsXmanUpgrade, 72000104);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPriceLabel(), nullptr);
    EXPECT_EQ(TextOf(popup->GetNameLabel()), "Zork");
    tap(ButtonTagged(popup, kTagPopupStandardButton));
    EXPECT_EQ(listener.answers, std::vector<std::string>{"YES"});
}

// With 400 of 400 owned, 0 steps are left to pay. Unlike a need below ten, this still makes a
// label.
TEST_F(UpgradePopupTest, AnXmanWithTheExperienceItNeedsCostsNothing) {
    account().XmanInfoMap[72000100].XManExp = 400;
    UpgradePopup* popup = Open(kPopupContentsXmanUpgrade, 72000104);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->GetPriceLabel()), "0 gems");
}

TEST_F(UpgradePopupTest, YesAnswersTheDelegateAndTheCloseButtonClosesWithoutAnAnswer) {
    UpgradePopup* popup = Open(kPopupContentsCannonUpgrade, 0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Lobby()->m_nChildPopupCount, 1);
    tap(ButtonTagged(popup, kTagPopupStandardButton));
    EXPECT_EQ(listener.answers, std::vector<std::string>{"YES"});
    EXPECT_EQ(find<UpgradePopup>(Lobby()), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);

    // The listener still holds the first popup's answer, so a single YES at the end shows that
    // this second popup added none.
    UpgradePopup* again = Open(kPopupContentsStorageUpgrade, 0);
    ASSERT_NE(again, nullptr);
    again->ClosePopup();
    EXPECT_EQ(find<UpgradePopup>(Lobby()), again) << "the close without a sender closes nothing";
    tap(ButtonTagged(again, kTagPopupCloseButton));
    EXPECT_EQ(find<UpgradePopup>(Lobby()), nullptr);
    EXPECT_EQ(listener.answers, std::vector<std::string>{"YES"});
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
}

} // namespace
} // namespace xman_popups
