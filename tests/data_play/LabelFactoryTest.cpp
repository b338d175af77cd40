/*
 * Checks the labels GGGameData builds, either from explicit style arguments with CreateTTF or from
 * a row of the text table with GetStringLabelTTF. Explicit arguments and rows share the same font
 * rule: a bare name is looked up under Fonts/, and no name means the account's regular font. A
 * missing row and an empty table are different cases, and a text given by the caller gets a label
 * in both. The game data is shared, so each test starts with a fresh account and no rows.
 */
#include "EngineTest.h"

#include "data/GGGameData.h"
#include "resources/LabelTTF.h"

namespace {

using eng::TextHAlignment;
using eng::TextVAlignment;

constexpr int kStyledId = 31010001;
constexpr int kPlainId = 31010002;
// Never stored by FillStrings, so it stands for an id without a row.
constexpr int kMissingId = 39999999;

class LabelFactoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The account is renewed because its font names decide the default font. The table starts
        // empty, so a test that needs rows calls FillStrings itself.
        data().m_AccountInfo = AccountInfo();
        data().m_mapStringData.clear();
    }

    void TearDown() override {
        // Rows left in the shared table would reach tests of other fixtures; the account is only
        // renewed at the next SetUp.
        data().m_mapStringData.clear();
        EngineTest::TearDown();
    }

    static GGGameData& data() { return *GGGameData::sharedGameData(); }

    // One styled text and one whose row names no font and no colour.
    static void FillStrings() {
        ListStringData styled;
        styled.Index = kStyledId;
        styled.String = "Stage Clear";
        styled.FontName = "Display.ttf";
        styled.FontSize = 26;
        styled.TextColorR = 255;
        styled.TextColorG = 200;
        styled.TextColorB = 10;
        styled.TextColorA = 128;
        // Row alignments are numbers: 2 reads as Right here and the vertical 1 as Center.
        styled.TextAlignment = 2;
        styled.VerticalTextAlignment = 1;
        styled.Shadow = true;
        data().m_mapStringData[kStyledId] = styled;

        ListStringData plain;
        plain.Index = kPlainId;
        plain.String = "Plain";
        plain.FontSize = 14;
        data().m_mapStringData[kPlainId] = plain;
    }

    // The style of a label whose text has no row. It is centred both ways at size 18, unlike
    // CreateTTF without a size, which falls back to 20 at the top left.
    static void ExpectDefaultStyle(const eng::LabelTTF& label) {
        EXPECT_EQ(label.getFontName(), "Fonts/NotoSans-Regular.ttf");
        EXPECT_FLOAT_EQ(label.getFontSize(), 18);
        EXPECT_EQ(label.getColor(), (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(label.getOpacity(), 255);
        EXPECT_EQ(label.getHorizontalAlignment(), TextHAlignment::Center);
        EXPECT_EQ(label.getVerticalAlignment(), TextVAlignment::Center);
        EXPECT_FALSE(label.isShadowEnabled());
    }
};

TEST_F(LabelFactoryTest, CreateTTFAppliesFontSizeColourAlignmentAndBox) {
    // The four colour parts are split: red, green and blue become the label's colour and the alpha
    // of 200 its opacity.
    eng::LabelTTF* label =
        data().CreateTTF("+12", "Numbers.ttf", 30, eng::Color4B{0, 150, 255, 200}, TextHAlignment::Right,
                         TextVAlignment::Bottom, false, eng::Size(50, 50));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+12");
    EXPECT_EQ(label->getFontName(), "Fonts/Numbers.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getColor(), (eng::Color3B{0, 150, 255}));
    EXPECT_EQ(label->getOpacity(), 200);
    EXPECT_EQ(label->getDimensions(), eng::Size(50, 50));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_FALSE(label->isShadowEnabled());
}

TEST_F(LabelFactoryTest, CreateTTFWithoutABoxIsUnboxedButKeepsItsAlignment) {
    // An empty font name counts as none, and a box of 0 by 0 means unboxed. The alignment is still
    // stored although there is no box to align in.
    eng::LabelTTF* label = data().CreateTTF("Wave 3", "", 24, eng::Color4B{}, TextHAlignment::Center,
                                            TextVAlignment::Bottom, true, eng::Size(0, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Fonts/NotoSans-Regular.ttf");
    EXPECT_EQ(label->getDimensions(), eng::Size(0, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    ASSERT_TRUE(label->isShadowEnabled());
    // The caller only switches the shadow on; offset, opacity and blur are fixed values.
    EXPECT_EQ(label->getShadowOffset(), eng::Size(2, -2));
    EXPECT_FLOAT_EQ(label->getShadowOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(label->getShadowBlur(), 1.0f);
}

TEST_F(LabelFactoryTest, CreateTTFWithoutASizeFallsBackToTwentyPointWhiteTopLeft) {
    // A size of 0 or less drops more than the size: the red colour, the alpha of 40 and the right
    // and bottom alignment are all replaced too.
    for (int size : {0, -3}) {
        SCOPED_TRACE(size);
        eng::LabelTTF* label =
            data().CreateTTF("x", nullptr, size, eng::Color4B{255, 0, 0, 40}, TextHAlignment::Right,
                             TextVAlignment::Bottom, false, eng::Size(100, 20));
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), 20);
        EXPECT_EQ(label->getColor(), (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(label->getOpacity(), 255);
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
        EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Top);
    }
}

TEST_F(LabelFactoryTest, CreateTTFOfNoTextIsNull) {
    // Only null text gives no label; an empty string does not count as missing.
    EXPECT_EQ(data().CreateTTF(nullptr, "a.ttf", 20, eng::Color4B{}, TextHAlignment::Left,
                               TextVAlignment::Top, false, eng::Size()),
              nullptr);
}

TEST_F(LabelFactoryTest, StringLabelTakesTextAndStyleFromItsRow) {
    FillStrings();
    eng::LabelTTF* label = data().GetStringLabelTTF(kStyledId, eng::Size(300, 40));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Stage Clear");
    EXPECT_EQ(label->getFontName(), "Fonts/Display.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 26);
    EXPECT_EQ(label->getColor(), (eng::Color3B{255, 200, 10}));
    // The row's alpha of 128 becomes the opacity, just as with an explicit colour.
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Center);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getDimensions(), eng::Size(300, 40));

    // A row without a font takes the account's regular font; its missing colour reads 0.
    eng::LabelTTF* plain = data().GetStringLabelTTF(kPlainId, eng::Size());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getFontName(), "Fonts/NotoSans-Regular.ttf");
    EXPECT_FLOAT_EQ(plain->getFontSize(), 14);
    // All colour parts of the plain row are 0, alpha included, so the label exists but is fully
    // transparent. A row meant to be seen needs an alpha.
    EXPECT_EQ(plain->getOpacity(), 0);
}

TEST_F(LabelFactoryTest, GivenTextTakesTheRowsStyle) {
    FillStrings();
    // This overload takes its text from the caller; the row's own "Stage Clear" is ignored and
    // only its style is used.
    eng::LabelTTF* label = data().GetStringLabelTTF(kStyledId, "1,250", eng::Size(120, 30));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1,250");
    EXPECT_EQ(label->getFontName(), "Fonts/Display.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 26);
    EXPECT_TRUE(label->isShadowEnabled());
}

TEST_F(LabelFactoryTest, MissingIdInALoadedTableGivesNoLabelButGivenTextGetsTheDefaultStyle) {
    FillStrings();
    // The table has rows but not this one, so without a text from the caller there is nothing to
    // show. Callers have to expect null here.
    EXPECT_EQ(data().GetStringLabelTTF(kMissingId, eng::Size(100, 20)), nullptr);

    eng::LabelTTF* label = data().GetStringLabelTTF(kMissingId, "Hello", eng::Size(100, 20));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    ExpectDefaultStyle(*label);
}

TEST_F(LabelFactoryTest, WithoutAnyTextTableLabelsAreEmptyNotMissing) {
    // Cleared first so that the message found below comes from this call.
    eng::Log::clear();
    // With no rows at all the answer is an empty label in the wanted box instead of null, so
    // callers can still place it when the table failed to load.
    eng::LabelTTF* label = data().GetStringLabelTTF(kStyledId, eng::Size(200, 40));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getDimensions(), eng::Size(200, 40));
    ExpectDefaultStyle(*label);
    EXPECT_TRUE(eng::Log::contains("no text table"));

    eng::LabelTTF* given = data().GetStringLabelTTF(kStyledId, "Retry", eng::Size());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->getString(), "Retry");
    ExpectDefaultStyle(*given);
}

TEST_F(LabelFactoryTest, DefaultFontFollowsTheAccountsRegularFont) {
    // The default font is read from the account when a label is made, so a changed name shows at
    // once. The bold name is changed as well to show that ChangeBasicFont restores both.
    data().m_AccountInfo.SetRegularFontName("Other-Regular.ttf");
    data().m_AccountInfo.SetBoldFontName("Other-Bold.ttf");
    eng::LabelTTF* before = data().GetStringLabelTTF(kMissingId, "a", eng::Size());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getFontName(), "Fonts/Other-Regular.ttf");

    data().ChangeBasicFont();
    // The names are C strings, so their characters are compared and not their addresses.
    EXPECT_STREQ(data().m_AccountInfo.RegularFontName, "NotoSans-Regular.ttf");
    EXPECT_STREQ(data().m_AccountInfo.BoldFontName, "NotoSans-Bold.ttf");
    eng::LabelTTF* after = data().GetStringLabelTTF(kMissingId, "a", eng::Size());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getFontName(), "Fonts/NotoSans-Regular.ttf");
}

TEST_F(LabelFactoryTest, UnknownAlignmentNumbersInARowReadAsTopLeft) {
    ListStringData odd;
    odd.Index = kStyledId;
    odd.String = "odd";
    // The size has to be above 0: a size of 0 would lead to the top left by itself and hide what
    // the unknown numbers do.
    odd.FontSize = 20;
    odd.TextAlignment = 7;
    odd.VerticalTextAlignment = 99;
    data().m_mapStringData[kStyledId] = odd;
    eng::LabelTTF* label = data().GetStringLabelTTF(kStyledId, eng::Size(10, 10));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Top);
}

} // namespace
