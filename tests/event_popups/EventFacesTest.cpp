// The event popup's faces: which types have one, the picture that frames each, the one-day notice's texts,
// the bare notice, the shop banner, and closing.
#include "EventPopupTest.h"

#include "PngHeader.h"

#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "platform/FileUtils.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/NineSliceSprite.h"
#include "resources/TextureCache.h"

namespace event_popups_test {
namespace {

// Expected wording is looked up by string id in the game's own string data, so these tests follow
// whatever text that data holds. A test fails when the wrong id is shown, not when a sentence is
// reworded.
class EventFacesTest : public EventPopupTest {
protected:
    static std::string Text(int stringId) { return GGGameData::sharedGameData()->GetStringData(stringId); }
    // Stops at the first id whose text is not showing; an empty list counts as shown.
    static bool ShowsTexts(eng::Node* root, std::initializer_list<int> stringIds) {
        for (int id : stringIds) {
            if (!showsText(root, Text(id))) {
                return false;
            }
        }
        return true;
    }
};

class NoFaceTest : public EventFacesTest, public ::testing::WithParamInterface<int> {};

// Calls create directly, without adding anything to the scene, because the refusal has to come
// from the factory itself.
TEST_P(NoFaceTest, ATypeWithoutAFaceBuildsNoPopup) {
    EXPECT_EQ(NewEventPopup::create(GetParam()), nullptr);
}

// The values fall below zero, in the gaps between the types that FaceFrameTest builds (4, 5 and 10
// among them), beyond the last of those, and at 100, just past the shop banner's 99. A type that
// gains a face must move from this list to the faces below.
INSTANTIATE_TEST_SUITE_P(Types, NoFaceTest, ::testing::Values(-1, 4, 5, 10, 13, 14, 16, 18, 100));

struct FaceCase {
    int type;
    eng::Size picture;
};

class FaceFrameTest : public EventFacesTest, public ::testing::WithParamInterface<FaceCase> {};

// The popup's size is expected to be exactly its picture's size, and the cross is placed from the
// top right corner of that. For type 0, a picture of 520 by 380 puts the cross at (506, 367). A
// new picture size therefore moves the cross without any change here beyond the case's numbers.
TEST_P(FaceFrameTest, TheFaceIsFramedByItsPictureAtTheCentreWithItsCloseButton) {
    NewEventPopup* popup = Open(GetParam().type);
    ASSERT_NE(popup, nullptr);
    const eng::Size size = GetParam().picture;
    EXPECT_EQ(popup->GetType(), GetParam().type);
    EXPECT_EQ(popup->GetPopupSize(), size);
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
    // With no opening action running, the cross can be tapped straight away; the shop and message
    // boxes in these tests have to be waited for first.
    EXPECT_EQ(popup->GetFrame()->getNumberOfRunningActions(), 0u) << "no pop-in";
    eng::MenuItem* close = Button(popup, "common_xbutton_n.png");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), eng::Vec2(size.width - 14, size.height - 13));
    TapClose(popup);
    EXPECT_EQ(Popup(), nullptr);
    // Closing has to give back the scene's popup count as well as remove the node, so both are
    // checked.
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

// The names given to the cases may hold only letters, digits and underscores, and must differ from
// each other, hence the type number behind a plain word.
INSTANTIATE_TEST_SUITE_P(Faces, FaceFrameTest,
                         ::testing::Values(FaceCase{0, {520, 380}}, FaceCase{1, {700, 420}},
                                           FaceCase{2, {720, 440}}, FaceCase{3, {720, 440}},
                                           FaceCase{6, {720, 440}}, FaceCase{7, {720, 440}},
                                           FaceCase{8, {720, 440}}, FaceCase{9, {640, 400}},
                                           FaceCase{11, {640, 400}}, FaceCase{12, {700, 420}}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// Popup size tells which picture was loaded. The French file written here is 700 by 300, unlike
// the 720 by 440 that type 3 otherwise has, so that size proves the account's language was used.
// Type 6 is given no French file and must fall back to its usual size. Placeholder mode is off so
// that real files decide the outcome.
TEST_F(EventFacesTest, ALanguagePictureIsTheAccountsOwnOrElseTheEnglishOne) {
    eng::TextureCache::instance().setPlaceholderMode(false);
    account().SetLanguage("FR");
    testing_support::WritePngHeader(writable.file("Resources/Event/FR_Event_03.png"), 700, 300);
    NewEventPopup* own = NewEventPopup::create(3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetPopupSize(), eng::Size(700, 300));
    NewEventPopup* english = NewEventPopup::create(6);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->GetPopupSize(), eng::Size(720, 440));
}

TEST_F(EventFacesTest, AFaceWhosePictureCannotBeLoadedBuildsNoPopup) {
    eng::TextureCache::instance().setPlaceholderMode(false);
    // Searching the fixture data alone leaves the pictures out of reach. Types that build
    // elsewhere in these tests, the banner 99 included, must then give null, so the null comes
    // from the picture and not from the type.
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    for (int type : {0, 1, 3, 9, 12, 99}) {
        EXPECT_EQ(NewEventPopup::create(type), nullptr) << type;
    }
}

// One setting of the two account flags with the texts it must show, the texts it must not show,
// and the reward flag expected afterwards. The label becomes part of the test's name, so it must
// be unique and free of spaces.
struct OneDayCase {
    const char* label;
    bool notice;
    bool reward;
    std::vector<int> shown;
    std::vector<int> hidden;
    bool rewardAfter;
};

class OneDayTest : public EventFacesTest, public ::testing::WithParamInterface<OneDayCase> {};

// The flags are set before Open because the texts are checked on the face as it was opened. With
// both set, the notice wins and the reward flag stays true, leaving the reward still to be shown;
// with the reward flag alone, the reward texts appear and the flag turns false.
TEST_P(OneDayTest, TheNoticeComesFirstAndOnlyTheRewardTextsClearTheirFlag) {
    account().bShowOneDay = GetParam().notice;
    account().bShowOneDayReward = GetParam().reward;
    NewEventPopup* popup = Open(0);
    ASSERT_NE(popup, nullptr);
    for (int id : GetParam().shown) {
        EXPECT_TRUE(showsText(popup, Text(id))) << id;
    }
    for (int id : GetParam().hidden) {
        EXPECT_FALSE(showsText(popup, Text(id))) << id;
    }
    EXPECT_EQ(account().bShowOneDay, GetParam().notice) << "never cleared by the face";
    EXPECT_EQ(account().bShowOneDayReward, GetParam().rewardAfter);
}

// Each list is the shown set in one case and the hidden set in another, so a face that mixed the
// two would fail.
const std::vector<int> kNoticeTexts = {34010128, 34010129, 34010130, 33010234};
const std::vector<int> kRewardTexts = {34010151, 34010152, 34010153, 33010242};

INSTANTIATE_TEST_SUITE_P(
    Flags, OneDayTest,
    ::testing::Values(OneDayCase{"Both", true, true, kNoticeTexts, kRewardTexts, true},
                      OneDayCase{"Notice", true, false, kNoticeTexts, kRewardTexts, false},
                      OneDayCase{"Reward", false, true, kRewardTexts, kNoticeTexts, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Neither flag is set here: the test relies on the fixture account having both off after sign-in.
TEST_F(EventFacesTest, WithNeitherFlagTheOneDayFaceIsTheBarePicture) {
    NewEventPopup* popup = Open(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(visibleLabels(popup).empty());
}

TEST_F(EventFacesTest, TheNoticeCaptionIsLeftAlignedInSmallType) {
    account().bShowOneDay = 1;
    NewEventPopup* popup = Open(0);
    ASSERT_NE(popup, nullptr);
    // The caption is found by its text, so the notice flag must be on before the face is opened,
    // or there is no such label to find.
    eng::LabelTTF* caption =
        find<eng::LabelTTF>(popup, [](eng::LabelTTF* label) { return label->getString() == Text(33010234); });
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getPosition(), eng::Vec2(175, 39));
    EXPECT_EQ(caption->getFontSize(), 14);
    EXPECT_EQ(caption->getHorizontalAlignment(), eng::TextHAlignment::Left);
}

TEST_F(EventFacesTest, ThePackageFaceShowsItsOfferTexts) {
    NewEventPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(
        ShowsTexts(popup, {34010131, 34010132, 34010133, 34010134, 34010135, 34010136, 33010253, 33010285}));
    // The package face is still open at this point, so the scene holds two popups. The check uses
    // the pointer Open returns, because Popup() would give the first one it meets among the
    // scene's children.
    EXPECT_TRUE(showsText(Open(12), Text(33010253)));
}

// The banner has no cross of its own to look up, so both taps go by position on its 670 by 450
// picture: (335, 225) is the middle, and (648, 429) lies 22 from the right edge and 21 from the
// top.
TEST_F(EventFacesTest, TheShopBannerOpensTheShopOnItselfEvenWhileBusyAndItsCornerClosesIt) {
    account().GemSale = 2;
    NewEventPopup* banner = Open(99);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetPopupSize(), eng::Size(670, 450));
    EXPECT_EQ(Button(banner, "common_xbutton_n.png"), nullptr) << "the picture draws its own cross";

    banner->SetBusy(true);
    TapOnPicture(banner, {335, 225});
    // The shop hangs on the banner rather than on the scene, so it is looked for among the
    // banner's children and counted in the banner's own popup count.
    auto* shop = dynamic_cast<TreasurePopup*>(banner->getChildByTag(kTagTreasurePopup));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetParentType(), POPUP_PARENT_POPUP);
    EXPECT_EQ(shop->getZOrder(), kPopupZOrder);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeCard);
    EXPECT_EQ(banner->GetChildPopupCount(), 1);
    // Busy does not hold back the shop, but it does keep a face from closing, so it is lifted
    // before the corner is tapped at the end.
    banner->SetBusy(false);

    // The shop has an opening animation; its close button is tapped once no action is left running
    // on its frame.
    ASSERT_TRUE(framesUntil([&] { return shop->GetFrame()->getNumberOfRunningActions() == 0; }));
    tap(shop->GetCloseButton());
    ASSERT_EQ(banner->getChildByTag(kTagTreasurePopup), nullptr);
    EXPECT_EQ(Popup(), banner) << "the banner stays under the shop";

    TapOnPicture(banner, {648, 429});
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

// The same back key is pressed with the flag on and then off. Since nothing else changes between
// the two, the second press closing the popup shows that the flag alone held it open.
TEST_F(EventFacesTest, WhileBusyNeitherTheCrossNorTheBackKeyClosesAFace) {
    NewEventPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    popup->SetBusy(true);
    TapClose(popup);
    backKey();
    frames(1);
    EXPECT_EQ(Popup(), popup);
    popup->SetBusy(false);
    backKey();
    frames(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

} // namespace
} // namespace event_popups_test
