/*
 * Checks an edit box without a real keyboard: typeText() and pressReturn() stand for the user, and
 * RecordingDelegate keeps what the box reports. The tests cover the length limit, a box with no
 * delegate, and how the background and the placeholder font follow the box.
 */
#include "EngineTest.h"

#include "base/RefPtr.h"
#include "input/EditBox.h"

using namespace eng;

namespace {

class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
    void editBoxReturn(EditBox* box) override { returns.push_back(box); }
    std::vector<std::string> changes;
    std::vector<EditBox*> returns;
};

class EditBoxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        background = Node::create();
        box = EditBox::create(Size(300, 40), background.get());
        box->setDelegate(&delegate);
    }
    RefPtr<Node> background;
    RefPtr<EditBox> box;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLengthInCharacters) {
    // Each case sets the text to before, enters typed, and expects after as the whole text and
    // taken as the part that fitted. With a limit of 5 and "abc" present there is room for two, so
    // "defg" yields "de". A limit of 0 or below means none. Length is counted in characters, not
    // bytes: the two-byte e-acute in the last case uses one of three places. Its literal is split
    // before "ab" because a hex escape would swallow those letters as digits.
    const struct {
        int maxLength;
        const char* before;
        const char* typed;
        const char* after;
        const char* taken;
    } cases[] = {
        {5, "", "abcdefg", "abcde", "abcde"},
        {5, "abc", "defg", "abcde", "de"},
        {5, "abcde", "x", "abcde", ""},
        {0, "", "no limit at all", "no limit at all", "no limit at all"},
        {-1, "ab", "cd", "abcd", "cd"},
        {3, "", "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc", "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4",
         "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"}, // four Hangul syllables, three kept whole
        {3, "\xc3\xa9", "ab\xc3\xa9",
         "\xc3\xa9"
         "ab",
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setMaxLength(c.maxLength);
        box->setText(c.before);
        // Leaves only the reports caused by typeText() to compare below.
        delegate.changes.clear();
        EXPECT_EQ(box->typeText(c.typed), c.taken);
        EXPECT_EQ(box->getText(), c.after);
        // A call that takes something reports once, with the full text, however many characters
        // came in; a call that takes nothing reports nothing.
        const bool changed = *c.taken != '\0';
        EXPECT_EQ(delegate.changes, changed ? std::vector<std::string>{c.after} : std::vector<std::string>{});
    }
}

TEST_F(EditBoxTest, ReturnReachesTheDelegateAndABoxWithoutOneIsQuiet) {
    box->pressReturn();
    EXPECT_EQ(delegate.returns, std::vector<EditBox*>{box.get()});
    // Without a delegate the box still accepts text, and neither call below has anyone to report
    // to.
    box->setDelegate(nullptr);
    box->typeText("x");
    box->pressReturn();
    EXPECT_EQ(box->getText(), "x");
}

TEST_F(EditBoxTest, SitsByItsCentreOverItsBackgroundAndSharesItsFontWithThePlaceholder) {
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(box->getBackground(), background.get());
    EXPECT_EQ(background->getParent(), box.get());
    // The background is resized to the box and becomes its child, though it was created with no
    // size.
    EXPECT_EQ(background->getContentSize(), Size(300, 40));
    // The placeholder takes this font only until it is given one of its own; the later setFont()
    // leaves "Fonts/b.ttf" in place.
    box->setFont("Fonts/a.ttf", 20);
    EXPECT_EQ(box->getPlaceholderFontName(), "Fonts/a.ttf");
    box->setPlaceholderFont("Fonts/b.ttf", 18);
    box->setFont("Fonts/c.ttf", 22);
    EXPECT_EQ(box->getPlaceholderFontName(), "Fonts/b.ttf");
    EXPECT_EQ(box->getPlaceholderFontSize(), 18);
}

} // namespace
