/*
 * Drives the reward reveal popup on a small host scene and checks what it shows, when a touch may
 * close it and what its opener hears. A test opens the popup with the host as its delegate, fills
 * it through SetReward or SetXManCard, calls one of the Display operations and lets simulated time
 * run. A card display keeps the popup from closing until its cards are revealed, while one that
 * finds no card leaves it closable at once. A touch on a closable popup removes it and adds to the
 * host's yesAnswers.
 */
#include "PopupHost.h"
#include "ResultScreenTest.h"

#include "app/GGMenu.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/XManCardSelectPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace result_test {

namespace {

// The whole card reveal of four cards takes 4.5 s of play; this is past it.
constexpr double kRevealSeconds = 6;

class XManCardSelectPopupTest : public ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        // These texts are formats, and the tests compare the filled result, so a changed format
        // here also changes the expected strings in the case tables below.
        SetText(34010137, "Wave %d reward");
        SetText(34010138, "%s gold");
        SetText(34010139, "%s gems");
        SetText(34010140, "%s Bulra");
        SetText(34010141, "%d cards");
        runScene(PopupHost::scene(1));
        host = runningLayer<PopupHost>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use host
        // without checking it again.
        ASSERT_NE(host, nullptr);
    }

    // Subscripting the map adds a row when the id has none, so this works whether or not the
    // loaded data holds the text.
    static void SetText(int id, const char* text) { data()->m_mapStringData[id].String = text; }

    // The reveal popup open on the host as every opener opens it.
    XManCardSelectPopup* Open() {
        XManCardSelectPopup* popup = XManCardSelectPopup::create(eng::Size(960, 640));
        // Half of 960 by 640, which puts the popup in the middle of the area it was created with.
        popup->setPosition(eng::Vec2(480, 320));
        popup->SetParentType(host, POPUP_PARENT_SCENE);
        // The host is both parent and delegate; its yesAnswers could not count the closing touch
        // if the popup had no delegate.
        popup->SetDelegate(host);
        host->addChild(popup, kPopupZOrder);
        return popup;
    }

    // Unlike the overload without arguments, this one opens nothing. It only compares pointers and
    // never reads through popup, so a test may still ask about a popup that has been closed and
    // removed from the host.
    bool Open(const XManCardSelectPopup* popup) const {
        for (eng::Node* child : host->getChildren()) {
            if (child == popup) {
                return true;
            }
        }
        return false;
    }

    // A missing sprite counts as not showing the frame, so the expectation fails instead of
    // dereferencing null.
    static bool Shows(eng::Sprite* sprite, const char* frame) {
        return sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(frame));
    }

    PopupHost* host = nullptr;
};

// One reward and the face expected for it; kind is passed to SetReward as it stands, and 0, 1 and
// 2 give the gold, Bulra and gem texts.
struct CurrencyCase {
    int kind;
    int amount;
    const char* icon;
    const char* text;
};

class RevealCurrencyTest : public XManCardSelectPopupTest,
                           public ::testing::WithParamInterface<CurrencyCase> {};

// The currency face: its icon by amount, its amount with commas, no title for wave 0, closable at once.
TEST_P(RevealCurrencyTest, ShowsTheIconAndAmountOfTheCurrency) {
    XManCardSelectPopup* popup = Open();
    // Wave 0 leaves the title empty. A later test passes 21 and gets "Wave 20 reward", so the
    // title names the wave before the one given.
    popup->SetReward(0, GetParam().kind, GetParam().amount);
    popup->DisplayResultReward();
    EXPECT_TRUE(Shows(popup->GetRewardIcon(), GetParam().icon)) << GetParam().amount;
    EXPECT_EQ(popup->GetAmountLabel()->getString(), GetParam().text);
    EXPECT_TRUE(popup->GetAmountLabel()->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "");
    EXPECT_EQ(popup->GetTextBarLabel()->getString(), data()->GetStringData(33010242));
    // No time has been run since the display call, so a currency reward has no reveal to wait for.
    EXPECT_TRUE(popup->IsClosable());
}

// The pairs 49,999 and 50,000 gold, and 9 and 10 gems, sit on both sides of an icon step and fix
// it exactly. The larger amounts only show that the next icon has been reached by then: the step
// to newtreasure_gold_04.png lies above 50,000 and no higher than 100,000.
INSTANTIATE_TEST_SUITE_P(Currencies, RevealCurrencyTest,
                         ::testing::Values(CurrencyCase{0, 49999, "newtreasure_gold_02.png", "49,999 gold"},
                                           CurrencyCase{0, 50000, "newtreasure_gold_03.png", "50,000 gold"},
                                           CurrencyCase{0, 100000, "newtreasure_gold_04.png", "100,000 gold"},
                                           CurrencyCase{0, 500000, "newtreasure_gold_05.png", "500,000 gold"},
                                           CurrencyCase{2, 9, "newtreasure_gem_02.png", "9 gems"},
                                           CurrencyCase{2, 10, "newtreasure_gem_03.png", "10 gems"},
                                           CurrencyCase{2, 50, "newtreasure_gem_04.png", "50 gems"},
                                           CurrencyCase{2, 100, "newtreasure_gem_05.png", "100 gems"},
                                           CurrencyCase{1, 7, "newtreasure_volt_03.png", "7 Bulra"}));

// A touch closes it with YES to the opener, gives the opener its input back and counts the collection.
TEST_F(XManCardSelectPopupTest, ATouchClosesItWithYesAndCountsTheCollection) {
    XmanInfo xman;
    xman.XManBaseIdx = 72000100;
    xman.XManLevel = 5;
    // The card has to be in the account before the popup closes, because the close is what counts
    // the collection checked at the end.
    data()->SetAccountXmanInfo(xman);
    XManCardSelectPopup* popup = Open();
    popup->SetReward(21, kRevealReward_Gold, 1000);
    popup->DisplayResultReward();
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Wave 20 reward");
    // The opener's menu is off while the popup is open; the same check after the tap expects it
    // back on.
    EXPECT_FALSE(host->m_pMainMenu->isTouchEnabled());
    // This point is far from the popup's middle, so the close does not depend on hitting the
    // reward itself.
    tapAt(eng::Vec2(100, 600));
    EXPECT_FALSE(Open(popup));
    EXPECT_EQ(host->yesAnswers, 1);
    EXPECT_EQ(host->m_nChildPopupCount, 0);
    EXPECT_TRUE(host->m_pMainMenu->isTouchEnabled());
    // The fixture account's four Z-Uzi, two of them (72000500 and this one) at level 5.
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveParam().XManCount, 4);
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveParam().MaxXManCount, 2);
}

// Cards fly in face down, turn over and glow; only then does a touch close the popup, and the top bar's
// card badge is set.
TEST_F(XManCardSelectPopupTest, CardsAreRevealedBeforeATouchClosesThePopup) {
    XManCardSelectPopup* popup = Open();
    popup->SetXManCard(0, 72000100, 3, 0);
    popup->SetXManCard(1, 72000200, 5, 0);
    popup->DisplayXManCardBuy();
    EXPECT_EQ(popup->GetTitleLabel()->getString(), data()->GetStringData(40030015));
    // The title text is set at once but stays hidden until the reveal is over, so text and
    // visibility are checked separately.
    EXPECT_FALSE(popup->GetTitleLabel()->isVisible());
    EXPECT_FALSE(popup->GetCardFace(0)->isVisible());
    // Two seconds is still within the reveal, so the tap that follows must be ignored.
    seconds(2);
    tapAt(eng::Vec2(480, 320));
    EXPECT_TRUE(Open(popup)) << "a touch during the reveal does nothing";
    EXPECT_FALSE(popup->IsClosable());
    seconds(kRevealSeconds);
    EXPECT_TRUE(popup->IsClosable());
    EXPECT_TRUE(popup->GetCardFace(0)->isVisible());
    EXPECT_TRUE(popup->GetTitleLabel()->isVisible());
    EXPECT_EQ(data()->m_AccountInfo.TopBarCardBadge, 1);
    // Slot 0 lands on the right and slot 1 to its left, 198 apart: 580 - 382 = 198.
    EXPECT_EQ(popup->GetCardFace(0)->getPositionX(), 580);
    EXPECT_EQ(popup->GetCardFace(1)->getPositionX(), 382);
    EXPECT_TRUE(showsText(popup->GetCardFace(0), data()->GetStringData(35010501)));
    tapAt(eng::Vec2(480, 320));
    EXPECT_FALSE(Open(popup));
    EXPECT_EQ(host->yesAnswers, 1);
}

// The number of cards offered and the x position expected for each face, starting with slot 0.
struct LayoutCase {
    int cards;
    std::vector<float> xs;
};

class RevealLayoutTest : public XManCardSelectPopupTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RevealLayoutTest, CardsLandCentredInARowFromTheRight) {
    XManCardSelectPopup* popup = Open();
    // One more card than four is never shown.
    for (int slot = 0; slot < GetParam().cards; ++slot) {
        // The ids go up by 100 for each slot, from 72000100 in slot 0 to 72000500 in slot 4, so
        // every card is a different one.
        popup->SetXManCard(slot, 72000100 + 100 * slot, 1, 0);
    }
    popup->DisplayResultReward();
    seconds(kRevealSeconds);
    std::vector<float> xs;
    for (int slot = 0; slot < XManCardSelectPopup::kMaxCards; ++slot) {
        // A slot without a card has no face and is skipped, so the size of xs is the number of
        // cards really shown.
        if (eng::Sprite* face = popup->GetCardFace(slot)) {
            EXPECT_TRUE(face->isVisible());
            xs.push_back(face->getPositionX());
        }
    }
    // The float positions are compared exactly, which holds only while the cards come to rest on
    // these whole numbers.
    EXPECT_EQ(xs, GetParam().xs);
    EXPECT_EQ(popup->GetCardCount(), static_cast<int>(GetParam().xs.size()));
    EXPECT_EQ(popup->GetTitleLabel()->getString(), data()->GetStringData(39010027));
}

// Several cards stand 198 apart around x = 481: four start at 481 + 297 = 778 and end at 481 - 297
// = 184. A single card stands at 480. The case of five expects the four positions again, because
// the fifth card is refused.
INSTANTIATE_TEST_SUITE_P(Layouts, RevealLayoutTest,
                         ::testing::Values(LayoutCase{1, {480}}, LayoutCase{2, {580, 382}},
                                           LayoutCase{3, {679, 481, 283}},
                                           LayoutCase{4, {778, 580, 382, 184}},
                                           LayoutCase{5, {778, 580, 382, 184}}));

TEST_F(XManCardSelectPopupTest, ACardWithoutAnEnemyRowShowsItsFaceWithoutAName) {
    // The erased row is the one for this card at its third argument, 2: 72000200 + 2 - 1 =
    // 72000201. It has to go before the card is set and displayed.
    data()->m_mapEnemyData.erase(72000201);
    XManCardSelectPopup* popup = Open();
    popup->SetXManCard(0, 72000200, 2, 0);
    popup->DisplayResultReward();
    seconds(kRevealSeconds);
    ASSERT_NE(popup->GetCardFace(0), nullptr);
    EXPECT_TRUE(visibleLabels(popup->GetCardFace(0)).empty());
    EXPECT_TRUE(popup->IsClosable());
}

// Values naming no card show none, and the popup still closes.
TEST_F(XManCardSelectPopupTest, ValuesNamingNoCardShowNoneAndThePopupStillCloses) {
    XManCardSelectPopup* popup = Open();
    // Each of these three calls breaks one rule: 6 is above the highest value accepted elsewhere,
    // 5; 71000101 is no card id; and slot 4 lies past the last slot, 3.
    popup->SetXManCard(0, 72000100, 6, 0);
    popup->SetXManCard(1, 71000101, 1, 0);
    popup->SetXManCard(4, 72000100, 1, 0);
    EXPECT_EQ(popup->GetCardCount(), 0);
    popup->DisplayXManCardBuy();
    EXPECT_TRUE(popup->IsClosable());
}

// The name becomes part of the test's name, and fill does whatever the case does to the popup
// before the frames run.
struct MissingDisplayCase {
    const char* name;
    std::function<void(XManCardSelectPopup*)> fill;
};

class RevealWithoutDisplayTest : public XManCardSelectPopupTest,
                                 public ::testing::WithParamInterface<MissingDisplayCase> {};

// A popup left without a Display operation, or given a card one without a card, can still be closed.
TEST_P(RevealWithoutDisplayTest, CanStillBeClosed) {
    XManCardSelectPopup* popup = Open();
    GetParam().fill(popup);
    // Two frames are enough here, with no reveal time, for the popup to notice that nothing will
    // be displayed and let itself be closed.
    frames(2);
    EXPECT_TRUE(popup->IsClosable());
    tapAt(eng::Vec2(480, 320));
    EXPECT_FALSE(Open(popup));
}

// GoogleTest needs these names to be unique and free of spaces and punctuation. In the last case
// the argument 2 promises cards but adds none, so there is nothing to reveal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevealWithoutDisplayTest,
    ::testing::Values(MissingDisplayCase{"NoDisplay", [](XManCardSelectPopup*) {}},
                      MissingDisplayCase{"RewardWithoutDisplay",
                                         [](XManCardSelectPopup* popup) { popup->SetReward(0, 0, 10); }},
                      MissingDisplayCase{"CardDisplayWithoutCards",
                                         [](XManCardSelectPopup* popup) { popup->DisplayXManCardFree(2); }}),
    [](const ::testing::TestParamInfo<MissingDisplayCase>& info) { return info.param.name; });

struct TitleCase {
    const char* name;
    std::function<void(XManCardSelectPopup*)> display;
    std::string title;
    float fontSize;
    bool closableAtOnce;
};

class RevealTitleTest : public XManCardSelectPopupTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(RevealTitleTest, EachDisplayOperationHasItsTitle) {
    XManCardSelectPopup* popup = Open();
    // A card is set in every case, yet only the card displays hold the popup open; the others are
    // expected to be closable at once in spite of it.
    popup->SetXManCard(0, 72000100, 1, 0);
    GetParam().display(popup);
    EXPECT_EQ(popup->GetTitleLabel()->getString(), GetParam().title);
    EXPECT_EQ(popup->GetTitleLabel()->getFontSize(), GetParam().fontSize);
    EXPECT_EQ(popup->IsClosable(), GetParam().closableAtOnce);
}

// "3 cards" takes its number from the argument of DisplayXManCardFree, not from the single card
// that was set. The longer messages use font size 26 in place of 30.
INSTANTIATE_TEST_SUITE_P(
    Titles, RevealTitleTest,
    ::testing::Values(
        TitleCase{"CardBuy", [](XManCardSelectPopup* p) { p->DisplayXManCardBuy(); }, "You got hero cards!",
                  30, false},
        TitleCase{"OneCardBuy", [](XManCardSelectPopup* p) { p->DisplayOneXManCardBuy(); },
                  "You got a hero card!", 26, false},
        TitleCase{"FreeCards", [](XManCardSelectPopup* p) { p->DisplayXManCardFree(3); }, "3 cards", 30,
                  false},
        TitleCase{"Attendance", [](XManCardSelectPopup* p) { p->DisplayAttendanceReward(); }, "Attendance",
                  30, false},
        TitleCase{"RewardMessage", [](XManCardSelectPopup* p) { p->DisplayRewardMsg(40030002); },
                  "You received a reward.", 26, true},
        TitleCase{"Puzzle", [](XManCardSelectPopup* p) { p->DisplayPuzzleReward(); }, "Puzzle piece", 30,
                  true},
        TitleCase{"Google", [](XManCardSelectPopup* p) { p->DisplayGoogleReward(); }, "Achievement", 30,
                  true},
        TitleCase{"Facebook", [](XManCardSelectPopup* p) { p->DisplayFaceBookReward(); }, "Shared!", 30,
                  true},
        TitleCase{"Video", [](XManCardSelectPopup* p) { p->DisplayAdReward(); }, "Video reward", 30, true}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

// The popup takes no back key, and its opener ignores the key while it is open.
TEST_F(XManCardSelectPopupTest, TheBackKeyLeavesItOpen) {
    XManCardSelectPopup* popup = Open();
    popup->SetReward(0, kRevealReward_Gem, 5);
    popup->DisplayAdReward();
    backKey();
    EXPECT_TRUE(Open(popup));
    // Had the host handled the key, its exit question would now be among its children.
    EXPECT_EQ(host->getChildByTag(kTagExitConfirm), nullptr);
}

} // namespace

} // namespace result_test
