/*
 * Builds the level info popup from a prepared account and reads back what landed on its frame:
 * text lines, loadout thumbnails and the experience bar. The account and the content tables live
 * in the shared GGGameData, so a test changes them first and calls Build afterwards. The popup is
 * never attached to a scene; its labels are found by their exact position and its thumbnails by
 * their common height. Moving an element in the popup therefore means changing the coordinates
 * here too.
 */
#include "ProfileTest.h"

#include "data/ItemInfo.h"

namespace {

class LevelInfoPopupContentTest : public ProfileTest {
protected:
    // A level-12 player half way through the level with a full loadout.
    void FillAccount() {
        AccountInfo& a = account();
        a.SetNickName("Rowan of the Wall");
        a.Level = 12;
        // 3600 of 14400 is a quarter, which the bar test expects as 25 percent.
        a.CurExp = 3600;
        a.MaxExp = 14400;
        // The two levels pick the rows behind the four strength lines: cannon row 3 and storage
        // row 4, the same rows that the string zero test edits.
        a.CanonLevel = 3;
        a.StorageLevel = 4;
        // Each skill value becomes the number in its hero's thumbnail name: KangSkill 2 shows
        // skill_thumb_kang_02_a.png.
        a.KangSkill = 2;
        a.YouSkill = 4;
        a.LeeSkill = 5;
        a.ItemSlotIndex[0] = 52010003;
        a.ItemSlotIndex[1] = 52010001;
        a.ItemSlotIndex[2] = 52010011;
        a.XmanSlotIndex[0] = 72000301;
        a.XmanSlotIndex[1] = 72000105;
        a.XmanSlotIndex[2] = 72002002;
        // Both numbers are long enough to need separators: they are expected as 1,234,567 and
        // 98,765.
        a.MyGlobalRank = 1234567;
        a.MyRankScore = 98765;
        GGGameData* data = GGGameData::sharedGameData();
        // The row at height 148 must read 7, 0, 12, 0. The 9 of 54010004 belongs in none of those
        // places, so showing it there would fail the test.
        data->SetAccountItemInfo(ItemInfo{54010001, 7, 0});
        data->SetAccountItemInfo(ItemInfo{54010003, 12, 0});
        data->SetAccountItemInfo(ItemInfo{54010004, 9, 0});
    }
};

TEST_F(LevelInfoPopupContentTest, ShowsTheAccountsValues) {
    FillAccount();
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupSize(), eng::Size(491, 418));

    struct Line {
        float x, y;
        const char* text;
    };
    // Level 12 has the bonus 5.5 (shown truncated) on attack, hit points and mana, and needs 14400.
    const Line lines[] = {
        {236, 379, "Rowan of the Wall"},
        {55, 316, "Lv12"},
        {400, 315, "3600 / 14400"},
        {155, 256, "Attack 2 + 5"},
        {155, 233, "Hit points 10 + 5"},
        {375, 256, "Mana 10 + 5"},
        {375, 233, "Recharge 0.1"},
        {56, 148, "7"},
        {126, 148, "0"},
        {194, 148, "12"},
        {264, 148, "0"},
        {80, 93, "My Rank"},
        {180, 93, "1,234,567"},
        {315, 91, "Total Score"},
        {395, 94, "98,765"},
    };
    // A missing label ends the test at once and names its text; a wrong text is only noted, and
    // the loop goes on to the next line.
    for (const Line& line : lines) {
        eng::LabelTTF* label = LabelAt(popup, line.x, line.y);
        ASSERT_NE(label, nullptr) << line.text;
        EXPECT_EQ(label->getString(), line.text);
    }
    // The loop has asserted that a label exists at each of these positions, so the results of
    // LabelAt are used without a null check from here on.
    eng::LabelTTF* name = LabelAt(popup, 236, 379);
    EXPECT_EQ(name->getFontName(), "Fonts/NotoSans-Bold.ttf");
    EXPECT_EQ(name->getFontSize(), 22);
    EXPECT_TRUE(name->isShadowEnabled());
    EXPECT_EQ(LabelAt(popup, 400, 315)->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(LabelAt(popup, 315, 91)->getFontSize(), 14);
    // Entries 11 to 14 are the rank and score texts. They are picked by index, so a line inserted
    // above them in the table shifts this choice.
    for (const Line& ranked : {lines[11], lines[12], lines[13], lines[14]}) {
        EXPECT_FALSE(LabelAt(popup, ranked.x, ranked.y)->isShadowEnabled())
            << ranked.text << " keeps no shadow";
    }
}

TEST_F(LevelInfoPopupContentTest, BottomRowShowsTheLoadoutUnderTheCover) {
    FillAccount();
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    // Shop items 52010003, 52010001, 52010011 are slots 2, 0, 10; the X-Men sit in slots 2, 0 and 19.
    const std::vector<std::string> expected = {
        "skill_thumb_kang_02_a.png", "skill_thumb_you_04_a.png", "skill_thumb_lee_05_a.png",
        "item_thumb_03.png",         "item_thumb_01.png",        "item_thumb_11.png",
        "xman_thumb_02_a.png",       "xman_thumb_00_a.png",      "xman_thumb_19_a.png",
        "popup_cover_01.png",
    };
    // The names come in the order the sprites were added, with the cover last. Item pictures are
    // numbered one above their slot, so slot 2 gives item_thumb_03, while X-Man pictures carry the
    // slot itself, so slot 19 gives xman_thumb_19_a.
    EXPECT_EQ(FramesAtHeight(popup, 37), expected);
}

TEST_F(LevelInfoPopupContentTest, ExperienceBarFillsFromTheLeftByTheShareOfTheLevel) {
    FillAccount();
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    eng::ProgressTimer* bar = nullptr;
    for (eng::Node* child : popup->GetFrame()->getChildren()) {
        // Keeps the first bar found and ignores later ones.
        bar = bar ? bar : dynamic_cast<eng::ProgressTimer*>(child);
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25.0f);
    EXPECT_EQ(bar->getType(), eng::ProgressTimer::Type::Bar);
    // A midpoint at x 0 pins the left edge, and a change rate of (1, 0) lets only the width grow.
    EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(bar->getPosition(), eng::Vec2(276, 315));
    EXPECT_EQ(bar->getZOrder(), 60);
}

TEST_F(LevelInfoPopupContentTest, ANewAccountShowsOnlyTheCoverAndNoRank) {
    account().MaxExp = 0; // not loaded yet: the bar must not divide by it
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    // Slots and skills left at their fresh values add no sprite at all, not an empty one.
    EXPECT_EQ(FramesAtHeight(popup, 37), std::vector<std::string>{"popup_cover_01.png"});
    // A missing rank is a dash, while a score of nothing is still written as 0.
    EXPECT_EQ(LabelAt(popup, 180, 93)->getString(), "-");
    EXPECT_EQ(LabelAt(popup, 395, 94)->getString(), "0");
    for (eng::Node* child : popup->GetFrame()->getChildren()) {
        if (auto* bar = dynamic_cast<eng::ProgressTimer*>(child)) {
            EXPECT_EQ(bar->getPercentage(), 0.0f);
        }
    }
    // Level 0 of the cannon and the storage has no row: no strength lines.
    for (const eng::Vec2& at :
         {eng::Vec2(155, 256), eng::Vec2(155, 233), eng::Vec2(375, 256), eng::Vec2(375, 233)}) {
        EXPECT_EQ(LabelAt(popup, at.x, at.y), nullptr) << at.x << ", " << at.y;
    }
}

TEST_F(LevelInfoPopupContentTest, IndexesOutsideTheirRangesShowNoThumbnail) {
    FillAccount();
    // Cleared just before Build, so that the log check at the end sees only what this popup wrote.
    eng::Log::clear();
    // A stage drop is no shop item, and 12345 is no X-Man.
    account().ItemSlotIndex[1] = 54010001;
    account().XmanSlotIndex[2] = 12345;
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> expected = {
        "skill_thumb_kang_02_a.png", "skill_thumb_you_04_a.png", "skill_thumb_lee_05_a.png",
        "item_thumb_03.png",         "item_thumb_11.png",        "xman_thumb_02_a.png",
        "xman_thumb_00_a.png",       "popup_cover_01.png",
    };
    // Eight of the usual ten names remain: item_thumb_01 and xman_thumb_19_a are gone, and the
    // rest keep their order.
    EXPECT_EQ(FramesAtHeight(popup, 37), expected);
    EXPECT_FALSE(eng::Log::contains("no sprite frame named")) << "no frame of slot -1 is looked up";
}

TEST_F(LevelInfoPopupContentTest, ADescriptionOfStringZeroLeavesItsLineOut) {
    FillAccount();
    GGGameData* data = GGGameData::sharedGameData();
    // This edits the loaded tables in place; the next SetUp loads them again.
    data->m_mapCannonData[3].SubDesc01Index = 0;
    data->m_mapStorageData[4].SubDesc02Index = 0;
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    // Each zero removes just its own line: Attack comes from the cannon row and Recharge from the
    // storage row. The other two stay at their usual positions and do not move up.
    EXPECT_EQ(LabelAt(popup, 155, 256), nullptr);
    EXPECT_EQ(LabelAt(popup, 155, 233)->getString(), "Hit points 10 + 5");
    EXPECT_EQ(LabelAt(popup, 375, 256)->getString(), "Mana 10 + 5");
    EXPECT_EQ(LabelAt(popup, 375, 233), nullptr);
}

} // namespace
