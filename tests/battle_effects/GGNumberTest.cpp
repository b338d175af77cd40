/*
 * Checks the node GGNumber builds for a combo count: one sprite per digit, laid left to right,
 * with an optional "combo" word at the end. The fixture writes a sheet in which each digit has its
 * own width, so positions and total size reveal which frames were used. ExpectPieces compares a
 * finished node with the expected frames, x positions and size. The last test puts a node on the
 * layer and samples the rise and fade of its pieces over time.
 */
#include "EffectTestSupport.h"

#include "base/Log.h"
#include "battle/GGNumber.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

// Digit frames 01..10 ('1'..'9', then '0') of width 10 + n in the big style and 5 + n in the small
// one, heights 30 and 15; the "combo" words 50 x 34 and 25 x 17.
class GGNumberTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        std::vector<SheetFrame> frames;
        char name[64];
        for (int n = 1; n <= 10; ++n) {
            std::snprintf(name, sizeof name, "play_combonum_b_%02d.png", n);
            // The widths differ from digit to digit, so a wrong frame also shifts whatever follows
            // it.
            frames.push_back({name, 10.0f + n, 30});
            if (n != 3) { // the small 3 is missing from the sheet
                std::snprintf(name, sizeof name, "play_combonum_s_%02d.png", n);
                frames.push_back({name, 5.0f + n, 15});
            }
        }
        frames.push_back({"play_combo_b_01.png", 50, 34});
        frames.push_back({"play_combo_s_01.png", 25, 17});
        WriteSheet("UI1/Play/play_combo_packing.plist", frames);
    }

    struct Piece {
        const char* frame;
        // Left edge of the piece, the sum of the widths before it, since pieces are anchored on
        // their left side.
        float x;
    };
    // Its assertions return from this helper only, so a caller goes on after a failure.
    static void ExpectPieces(eng::Node* number, const std::vector<Piece>& pieces, const eng::Size& size) {
        ASSERT_NE(nullptr, number);
        // Guards the indexing below, and catches pieces that should have been left out.
        ASSERT_EQ(pieces.size(), number->getChildrenCount());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto* sprite = dynamic_cast<eng::Sprite*>(number->getChildren()[i]);
            ASSERT_NE(nullptr, sprite);
            EXPECT_TRUE(sprite->isFrameDisplayed(
                eng::SpriteFrameCache::instance().spriteFrameByName(pieces[i].frame)))
                << "piece " << i << " should be " << pieces[i].frame;
            EXPECT_EQ(eng::Vec2(pieces[i].x, 0), sprite->getPosition()) << pieces[i].frame;
            EXPECT_EQ(eng::Vec2(0, 0.5f), sprite->getAnchorPoint());
        }
        EXPECT_EQ(size, number->getContentSize());
        EXPECT_EQ(eng::Vec2(0.5f, 0.5f), number->getAnchorPoint());
    }
};

// '2' is frame 02, 12 wide, and '0' is frame 10, 20 wide, so the word starts at 32 and the total
// is 32 + 50 = 82. The height is that of the tallest piece, the word's 34.
TEST_F(GGNumberTest, BigTwentyWithTheSuffixLaysTheFramesSideBySide) {
    eng::Node* number = GGNumber::sharedGameData()->CreateNumberCombo(NUMBER_TYPE_BIG, 20, true);
    ExpectPieces(number,
                 {{"play_combonum_b_02.png", 0}, {"play_combonum_b_10.png", 12}, {"play_combo_b_01.png", 32}},
                 eng::Size(82, 34));
}

// Takes the digits as text, where the test above passes a number. Frame 07 in the small style is 5
// + 7 = 12 wide.
TEST_F(GGNumberTest, SmallSevenWithoutTheSuffixIsOneFrame) {
    eng::Node* number = GGNumber::sharedGameData()->CreateNumberCombo(NUMBER_TYPE_SMALL, "7", false);
    ExpectPieces(number, {{"play_combonum_s_07.png", 0}}, eng::Size(12, 15));
}

// A skipped character leaves no gap: in "435" the 4 is 9 wide and the 5 follows at 9, for a total
// of 19. Empty text still gives a node, of size 0 by 0.
TEST_F(GGNumberTest, CharactersWithoutAFrameAreLeftOut) {
    struct {
        const char* digits;
        std::vector<Piece> pieces;
        eng::Size size;
        const char* log;
    } cases[] = {
        {"-5", {{"play_combonum_s_05.png", 0}}, eng::Size(10, 15), "'-'"},
        {"435",
         {{"play_combonum_s_04.png", 0}, {"play_combonum_s_05.png", 9}},
         eng::Size(19, 15),
         "play_combonum_s_03.png"},
        {"", {}, eng::Size(0, 0), nullptr},
    };
    for (const auto& c : cases) {
        eng::Log::clear();
        ExpectPieces(GGNumber::sharedGameData()->CreateNumberCombo(NUMBER_TYPE_SMALL, c.digits, false),
                     c.pieces, c.size);
        // A null log skips this check; it does not assert that nothing was logged.
        if (c.log) {
            EXPECT_TRUE(eng::Log::contains(c.log)) << c.digits;
        }
    }
    // The numeric form also drops the minus sign, leaving '1' at 10 + 1 = 11 wide.
    ExpectPieces(GGNumber::sharedGameData()->CreateNumberCombo(NUMBER_TYPE_BIG, -1, false),
                 {{"play_combonum_b_01.png", 0}}, eng::Size(11, 30));
}

// Every piece waits 0.3 s, then fades out while rising 50 points over 1.2 s; the container does not
// move or fade.
TEST_F(GGNumberTest, PiecesRiseAndFadeOverTheirDuration) {
    eng::Node* number = GGNumber::sharedGameData()->CreateNumberCombo(NUMBER_TYPE_BIG, 12, true);
    ASSERT_NE(nullptr, number);
    number->setPosition(127, 376);
    layer->addChild(number);
    frames(1); // actions start on their first step without using time

    struct {
        double seconds;
        float y;
        int opacity;
    } table[] = {
        {0.0, 0, 255},      {0.25, 0, 255},     {0.3125, 0.52f, 252}, {0.5, 8.33f, 212}, {0.75, 18.75f, 159},
        {1.0, 29.17f, 106}, {1.25, 39.58f, 53}, {1.5, 50, 0},         {2.0, 50, 0},
    };
    double elapsed = 0;
    for (const auto& row : table) {
        // Rows hold times since the start, so only the difference from the previous row is played.
        seconds(row.seconds - elapsed);
        elapsed = row.seconds;
        for (eng::Node* piece : number->getChildren()) {
            EXPECT_NEAR(row.y, piece->getPositionY(), 0.01) << "at " << row.seconds << " s";
            // A tolerance of 1 because opacity is a whole number and the exact value may round
            // either way.
            EXPECT_NEAR(row.opacity, piece->getOpacity(), 1) << "at " << row.seconds << " s";
        }
        EXPECT_EQ(eng::Vec2(127, 376), number->getPosition());
        EXPECT_EQ(255, number->getOpacity());
    }
    // The rise leaves x alone: the second digit still starts at 11, the width of the '1'.
    EXPECT_EQ(11, number->getChildren()[1]->getPositionX());
}

} // namespace
