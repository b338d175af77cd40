/*
 * Checks how a text label gets its size and that it keeps its settings. The static measure is
 * tested alone first, on a table of texts; the label tests then rely on the same arithmetic, 0.6
 * of the font size per code point and 1.2 per line, unless a box fixes the size. The font name has
 * no part in the measuring.
 */
#include "resources/LabelTTF.h"
#include "EngineTest.h"

namespace {

using eng::LabelTTF;
using eng::Size;

struct MetricCase {
    const char* text;
    float fontSize;
    Size expected;
};

TEST(LabelTTFMetric, WidthFollowsTheLongestLineInCodePointsAndHeightTheLines) {
    const MetricCase cases[] = {
        {"", 20, {0, 0}},
        {"abcde", 20, {60, 24}},                    // 0.6 * 20 * 5, 1.2 * 20
        {"ab\nabcd\na", 10, {24, 36}},              // longest line 4, three lines
        {"\xED\x95\x9C\xEA\xB8\x80", 10, {12, 12}}, // two Hangul code points, six bytes
        {"x\n", 10, {6, 24}},                       // a trailing newline opens an empty line
    };
    for (const MetricCase& c : cases) {
        // Names the text in a failure message, since the cases share the same two expectations.
        SCOPED_TRACE(c.text);
        const Size measured = LabelTTF::measure(c.text, c.fontSize);
        EXPECT_FLOAT_EQ(measured.width, c.expected.width);
        EXPECT_FLOAT_EQ(measured.height, c.expected.height);
    }
}

class LabelTTFTest : public testing_support::EngineTest {};

TEST_F(LabelTTFTest, ContentSizeIsTheBoxOrTheMeasureAndFollowsTheText) {
    LabelTTF* label = LabelTTF::create("1234", "Fonts/NotoSans-Bold.ttf", 10);
    ASSERT_NE(label, nullptr);
    // 4 characters * 0.6 * 10 = 24 wide, one line of 1.2 * 10 = 12 high.
    EXPECT_EQ(label->getContentSize(), Size(24, 12));
    label->setString("123456");
    EXPECT_EQ(label->getString(), "123456");
    EXPECT_EQ(label->getContentSize(), Size(36, 12));
    // The size must be measured again here as well: 6 * 0.6 * 20 = 72 by 24.
    label->setFontSize(20);
    EXPECT_EQ(label->getContentSize(), Size(72, 24));

    LabelTTF* boxed = LabelTTF::create("a long text that overflows", "Fonts/x.ttf", 18, Size(330, 95),
                                       eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(330, 95));
    // A full box keeps its size whatever the text, even with none.
    boxed->setString("");
    EXPECT_EQ(boxed->getContentSize(), Size(330, 95));
    // A box side of 0 is measured.
    boxed->setDimensions(Size(200, 0));
    boxed->setString("ab");
    // The width comes from the box and the height from one measured line, 21.6.
    EXPECT_EQ(boxed->getContentSize(), Size(200, 1.2f * 18));
}

TEST_F(LabelTTFTest, KeepsStyleAlignmentAndShadow) {
    LabelTTF* label = LabelTTF::create("Ver", "Fonts/NotoSans-Regular.ttf", 12, Size(200, 30),
                                       eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getFontName(), "Fonts/NotoSans-Regular.ttf");
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::Center);
    // Pins the numeric values, so that reordering either enum shows up here.
    EXPECT_EQ(static_cast<int>(eng::TextHAlignment::Right), 2);
    EXPECT_EQ(static_cast<int>(eng::TextVAlignment::Bottom), 2);

    EXPECT_FALSE(label->isShadowEnabled());
    label->enableShadow(Size(2, -2), 1.0f, 1.0f);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    label->disableShadow();
    EXPECT_FALSE(label->isShadowEnabled());
}

} // namespace
