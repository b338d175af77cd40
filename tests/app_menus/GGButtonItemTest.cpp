/*
 * Builds buttons through the various creation functions of GGButtonItem and inspects their child
 * nodes for the right frames, captions, icons and price counts. The fixture first writes a sprite
 * sheet to a temporary folder, loads it into the shared frame cache and puts a single caption row
 * into the shared game data. The buttons look up both by name or id, so a test can provoke a
 * missing frame or caption simply by asking for something that was not set up. Helpers tell the
 * children apart by type and z-order: captions lie at 1, price counts at 0.
 */
#include "app/GGButtonItem.h"
#include "MenusTestSupport.h"
#include "TempDir.h"
#include "base/Log.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Equal to the frame size written into the sheet, which puts the centre of a button at (60, 25).
constexpr eng::Size kButtonSize(120, 50);
constexpr int kCaption = 33010306;
constexpr unsigned kCaptionFontSize = 22;
// No row is stored under this id, so a button asking for it must come out without a caption.
constexpr int kMissingCaption = 33019999;
// A stem outside the numbered styles, reachable by passing the name to NewCreate but not through a
// type number.
const char* const kFreeStem = "common01_button_10";

// The frames of every button style used below, of one free stem, the two price icons and a stem
// without its disabled frame; each frame has a rectangle of its own so that sprites tell them apart.
std::vector<std::string> SheetFrames() {
    // Seven stems with three states each give 21 names; the four added below make 25.
    std::vector<std::string> names;
    for (const char* stem : {"common_button_02", "common_button_03", "common_button_06", "common_button_08",
                             "common_button_10", "common_button_11", kFreeStem}) {
        for (const char* state : {"_n.png", "_c.png", "_d.png"}) {
            names.push_back(std::string(stem) + state);
        }
    }
    names.insert(names.end(),
                 {"common_icon_bulra.png", "common_icon_gem.png", "no_disabled_n.png", "no_disabled_c.png"});
    return names;
}

// Writes the frame list as a property list, with names as keys. The x origin goes up by one per
// frame, so common_button_02_n.png starts at 0 and common_button_02_c.png at 1. The rectangles
// overlap, which does no harm because they only have to differ.
void WriteSheet(const std::string& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 0;
    for (const std::string& name : SheetFrames()) {
        out << "<key>" << name << "</key>\n<dict>\n<key>frame</key>\n<string>{{" << x++
            << ",0},{120,50}}</string>\n<key>offset</key>\n<string>{0,0}</string>\n"
               "<key>rotated</key>\n<false/>\n<key>sourceSize</key>\n<string>{120,50}</string>\n</dict>\n";
    }
    out << "</dict>\n</dict>\n</plist>\n";
}

// Answers false, without crashing, for a null image, a node that is not a sprite or a frame name
// the cache does not know.
bool Shows(eng::Node* image, const std::string& frameName) {
    auto* sprite = dynamic_cast<eng::Sprite*>(image);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
}

// The labels among the button's children, by z-order.
std::vector<eng::LabelTTF*> Labels(const eng::Node* button, int zOrder) {
    std::vector<eng::LabelTTF*> labels;
    for (eng::Node* child : button->getChildren()) {
        auto* label = dynamic_cast<eng::LabelTTF*>(child);
        // Z-order is what separates a caption from a price count, since both are labels.
        if (label && label->getZOrder() == zOrder) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Returns null both for no caption and for more than one, so a button captioned twice fails the
// tests that expect one.
eng::LabelTTF* OnlyCaption(const eng::Node* button) {
    const std::vector<eng::LabelTTF*> captions = Labels(button, 1);
    return captions.size() == 1 ? captions.front() : nullptr;
}

// Supplies the loaded sheet and one caption row, OK at size 22, on top of the owner and scene
// handling of the menus fixture.
class GGButtonItemTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        WriteSheet(folder.file("buttons.plist"));
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(folder.file("buttons.plist")));
        ListStringData row;
        row.Index = kCaption;
        row.String = "OK";
        row.FontSize = kCaptionFontSize;
        row.TextColorR = row.TextColorG = row.TextColorB = row.TextColorA = 255;
        GGGameData::sharedGameData()->m_mapStringData[kCaption] = row;
        // Cleared last, so that a test counting log lines sees only those it caused itself.
        eng::Log::clear();
    }
    void TearDown() override {
        // The game data is a shared object that outlives the test, so the row must be taken out
        // again.
        GGGameData::sharedGameData()->m_mapStringData.clear();
        MenusTest::TearDown();
    }

    testing_support::TempDir folder;
};

TEST_F(GGButtonItemTest, ATypeShowsTheThreeFramesOfItsNumberPlusOne) {
    struct Case {
        GGButtonType type;
        const char* stem;
    };
    // The number is padded to two digits: type 1 gives 02, while 9 and 10 give 10 and 11 without a
    // leading zero.
    const Case cases[] = {{1, "common_button_02"}, {2, "common_button_03"}, {5, "common_button_06"},
                          {7, "common_button_08"}, {9, "common_button_10"}, {10, "common_button_11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GGButtonItem::StemOfType(c.type), c.stem);
        GGButtonItem* button = GGButtonItem::create(c.type, kCaption, owner, &menus_test::Owner::pressed);
        ASSERT_NE(button, nullptr);
        const std::string stem = c.stem;
        EXPECT_TRUE(Shows(button->getNormalImage(), stem + "_n.png"));
        EXPECT_TRUE(Shows(button->getSelectedImage(), stem + "_c.png"));
        EXPECT_TRUE(Shows(button->getDisabledImage(), stem + "_d.png"));
        EXPECT_EQ(button->getContentSize(), kButtonSize);
    }
}

TEST_F(GGButtonItemTest, AMissingFrameGivesNoButtonAndOneLogLineNamingIt) {
    // This stem has its normal and selected frames, so the failure comes from the disabled one
    // alone.
    EXPECT_EQ(
        GGButtonItem::NewCreate(owner, "no_disabled", &menus_test::Owner::pressed, kCaption, 0, eng::Vec2()),
        nullptr);
    // Type 3 maps to common_button_04, of which the sheet has no frame at all. Still there is one
    // log line, naming the normal frame, so the search ends at the first one missing.
    EXPECT_EQ(GGButtonItem::create(3, kCaption, owner, &menus_test::Owner::pressed), nullptr);
    const std::vector<std::string> lines = eng::Log::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no_disabled_d.png"), std::string::npos);
    EXPECT_NE(lines[1].find("common_button_04_n.png"), std::string::npos);
}

TEST_F(GGButtonItemTest, TheHandlerGetsTheButtonAsSender) {
    // String id 0 asks for no caption; activate() then presses the button without any touch.
    GGButtonItem* button =
        GGButtonItem::NewCreate(owner, kFreeStem, &menus_test::Owner::pressed, 0, 0, eng::Vec2());
    ASSERT_NE(button, nullptr);
    button->activate();
    EXPECT_EQ(owner->senders, (std::vector<eng::Ref*>{button}));
}

TEST_F(GGButtonItemTest, NewCreateCaptionsOnlyAPositiveStringId) {
    struct Case {
        int stringId;
        float fontSize;
        eng::Vec2 offset;
        bool captioned;
        float expectedSize;
    };
    // A font size of 0 takes the size from the caption row, 22, and a positive one replaces it.
    // Ids of 0 and -1, and an id without a row, still give a button, but no caption.
    const Case cases[] = {
        {kCaption, 0, {0, 0}, true, kCaptionFontSize},
        {kCaption, 18, {-30, 5}, true, 18},
        {0, 18, {-30, 5}, false, 0},
        {-1, 18, {0, 0}, false, 0},
        {kMissingCaption, 18, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stringId);
        GGButtonItem* button = GGButtonItem::NewCreate(owner, kFreeStem, &menus_test::Owner::pressed,
                                                       c.stringId, c.fontSize, c.offset);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Shows(button->getNormalImage(), std::string(kFreeStem) + "_n.png"));
        eng::LabelTTF* caption = OnlyCaption(button);
        ASSERT_EQ(caption != nullptr, c.captioned);
        if (caption) {
            EXPECT_EQ(caption->getString(), "OK");
            EXPECT_EQ(caption->getFontSize(), c.expectedSize);
            // The caption's box covers the whole button and is placed by its centre. The offset is
            // added to that: (60, 25) plus (-30, 5) gives (30, 30).
            EXPECT_EQ(caption->getDimensions(), kButtonSize);
            EXPECT_EQ(caption->getPosition(), eng::Vec2(60, 25) + c.offset);
        }
    }
}

TEST_F(GGButtonItemTest, TypeFormsPlaceTheirCaptions) {
    GGButtonItem* byId = GGButtonItem::create(7, kCaption, owner, &menus_test::Owner::pressed);
    // The given text replaces the row's string, while the font size is still taken from the row.
    GGButtonItem* byText = GGButtonItem::create(7, kCaption, "Retry", owner, &menus_test::Owner::pressed);
    // Here the point is the caption's position itself, not an offset from the centre as in
    // NewCreate; an offset of (30, 10) would end at (90, 35).
    GGButtonItem* atPoint =
        GGButtonItem::create(7, kCaption, owner, &menus_test::Owner::pressed, eng::Vec2(30, 10));
    GGButtonItem* missing = GGButtonItem::create(7, kMissingCaption, owner, &menus_test::Owner::pressed);
    ASSERT_TRUE(byId && byText && atPoint && missing);

    ASSERT_NE(OnlyCaption(byId), nullptr);
    EXPECT_EQ(OnlyCaption(byId)->getString(), "OK");
    EXPECT_EQ(OnlyCaption(byId)->getPosition(), eng::Vec2(60, 25));
    ASSERT_NE(OnlyCaption(byText), nullptr);
    EXPECT_EQ(OnlyCaption(byText)->getString(), "Retry");
    EXPECT_EQ(OnlyCaption(byText)->getFontSize(), kCaptionFontSize);
    ASSERT_NE(OnlyCaption(atPoint), nullptr);
    EXPECT_EQ(OnlyCaption(atPoint)->getPosition(), eng::Vec2(30, 10));
    EXPECT_EQ(OnlyCaption(missing), nullptr);
}

TEST_F(GGButtonItemTest, PriceFormsAddTheirIconAndCount) {
    struct Case {
        const char* name;
        GGButtonItem* button;
        const char* icon;
        eng::Color3B countColour;
    };
    // A trailing integer is the price count. The same create name with a trailing point places the
    // caption instead, so the argument's type selects the form.
    const Case cases[] = {
        {"bulra",
         GGButtonItem::createWithBuolra(1, kCaption, owner, &menus_test::Owner::pressed, 3),
         "common_icon_bulra.png",
         {255, 255, 255}},
        {"gem",
         GGButtonItem::create(1, kCaption, owner, &menus_test::Owner::pressed, 3),
         "common_icon_gem.png",
         {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        ASSERT_NE(OnlyCaption(c.button), nullptr);
        // The caption moves 20 to the left of the centre, to x 40, leaving room for the icon at 67
        // and the count at 95.
        EXPECT_EQ(OnlyCaption(c.button)->getPosition(), eng::Vec2(40, 25));

        std::vector<eng::LabelTTF*> counts = Labels(c.button, 0);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0]->getString(), "x 3");
        EXPECT_EQ(counts[0]->getPosition(), eng::Vec2(95, 25));
        EXPECT_EQ(counts[0]->getFontSize(), 16);
        EXPECT_EQ(counts[0]->getFontName(),
                  "Fonts/" + std::string(GGGameData::sharedGameData()->m_AccountInfo.BoldFontName));
        const eng::Color3B colour = counts[0]->getColor();
        EXPECT_EQ(colour.r, c.countColour.r);
        EXPECT_EQ(colour.g, c.countColour.g);
        EXPECT_EQ(colour.b, c.countColour.b);

        bool iconFound = false;
        // The three state images are children of the button as well, so they are passed over and
        // only an added sprite can count as the icon.
        for (eng::Node* child : c.button->getChildren()) {
            if (child != c.button->getNormalImage() && child != c.button->getSelectedImage() &&
                child != c.button->getDisabledImage() && Shows(child, c.icon)) {
                iconFound = true;
                EXPECT_EQ(child->getPosition(), eng::Vec2(67, 25));
                EXPECT_EQ(child->getScale(), 0.4f);
            }
        }
        EXPECT_TRUE(iconFound);
    }
}

} // namespace
