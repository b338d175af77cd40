/*
 * Checks the ready-made message popup: a fixed frame, a text on a panel and one button that
 * answers YES. The text comes from a string id or is passed in raw, and the layout chooses the
 * close button, the caption and whether the frame pops in. An id without text turns the popup into
 * a connection message with its own button, and one particular id opens a link on every way out.
 * SetUp registers the strings first, because the popup takes its texts from them.
 */
#include "PopupTest.h"

#include "ServerUrl.h"
#include "app/MessagePopup.h"
#include "input/MenuItem.h"

namespace {

constexpr int kText = 34010118;
constexpr int kUpdateRequired = 40020006;

// Gives null when the popup has no menu as well as when the tagged button is missing, so the
// result needs a check before use wherever the layout may leave a button out.
eng::MenuItem* ItemOf(const BasePopup* popup, int tag) {
    GGMenu* menu = popup->GetButtonMenu();
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

class MessagePopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        AddString(kText, "a message");
        // These are the two captions the layouts choose between: "five" belongs to layout 5,
        // "okay" to the other layouts in the table.
        AddString(33010306, "okay");
        AddString(33010309, "five");
    }
};

TEST_F(MessagePopupTest, IsAlwaysTheFixedSizeWithItsTextOnThePanel) {
    // The size asked for, 340 x 230, differs from the fixed 405 x 234 on purpose, so the frame
    // check below proves that the argument has no effect on it.
    MessagePopup* popup = MessagePopup::create(eng::Size(340, 230), kPopupBtn10, kText);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagMessagePopup);
    EXPECT_EQ(popup->GetFrame()->getPreferredSize(), eng::Size(405, 234));
    EXPECT_EQ(popup->GetStringId(), kText);
    ASSERT_NE(popup->GetLabel(), nullptr);
    EXPECT_EQ(popup->GetLabel()->getString(), "a message");
    EXPECT_EQ(popup->GetLabel()->getDimensions(), eng::Size(330, 95));
    EXPECT_EQ(popup->GetLabel()->getHorizontalAlignment(), eng::TextHAlignment::Center);
    const eng::Node* panel = popup->GetLabel()->getParent();
    EXPECT_EQ(panel->getPosition(), eng::Vec2(202, 155));
    EXPECT_EQ(panel->getContentSize(), eng::Size(379, 135));
}

// Layout -> close button, caption of the one button, pop-in.
struct MessageLayout {
    _kPopupBtn layout;
    bool closeButton;
    const char* caption;
    bool popIn;
};

TEST_F(MessagePopupTest, LayoutsChooseCloseButtonCaptionAndPopIn) {
    const MessageLayout cases[] = {
        {kPopupBtn10, false, "okay", true}, {kPopupBtn5, true, "five", true},
        {kPopupBtn8, true, "okay", false},  {kPopupBtn0, true, "okay", true},
        {kPopupBtn2, true, "okay", true},   {kPopupBtn3, true, "okay", true},
    };
    for (const MessageLayout& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        // Kept alive past its close, which outlasts the creation's autorelease.
        eng::RefPtr<MessagePopup> popup(MessagePopup::create(eng::Size(340, 230), c.layout, kText));
        ASSERT_NE(popup.get(), nullptr);
        eng::MenuItem* close = ItemOf(popup.get(), kTagPopupCloseButton);
        EXPECT_EQ(close != nullptr, c.closeButton);
        if (close) {
            // The insets are the same as in the base popup: 405 - 14 = 391 and 234 - 13 = 221.
            EXPECT_EQ(close->getPosition(), eng::Vec2(391, 221));
        }
        eng::MenuItem* button = ItemOf(popup.get(), kTagPopupStandardButton);
        ASSERT_NE(button, nullptr);
        // This is the exact middle, 405 / 2 = 202.5, while the text panel stands at the whole
        // number 202.
        EXPECT_EQ(button->getPosition(), eng::Vec2(202.5f, 47));
        ASSERT_NE(LabelIn(button), nullptr);
        EXPECT_EQ(LabelIn(button)->getString(), c.caption);

        Open(popup.get(), scene, POPUP_PARENT_SCENE);
        // The pop-in begins as the popup is opened, so the small scale is visible before a frame
        // has run. Layout 8 is at full size from the start.
        EXPECT_EQ(popup->GetFrame()->getScale(), c.popIn ? 0.05f : 1.0f);
        // A quarter of a second is enough for the pop-in to end at exactly 1, and it changes
        // nothing for the layout without one.
        seconds(0.25);
        EXPECT_EQ(popup->GetFrame()->getScale(), 1.0f);
        button->activate();
        EXPECT_EQ(popup->GetResult(), POPUP_RESULT_YES);
        EXPECT_EQ(scene->m_nChildPopupCount, 0);
    }
}

TEST_F(MessagePopupTest, LayoutTenClosesByTheBackKeyWithoutOutcome) {
    MessagePopup* popup = MessagePopup::create(eng::Size(340, 230), kPopupBtn10, kText);
    Open(popup, scene, POPUP_PARENT_SCENE);
    BackKey();
    EXPECT_EQ(popup->getParent(), nullptr);
    // The number after "notify" differs from the base popup's 100, so a scene can tell the kinds
    // of popup apart. The result is the same 1 as for any close without an outcome.
    EXPECT_EQ(events.lines, std::vector<std::string>{"notify 116 result 1"});
}

TEST_F(MessagePopupTest, StringWithoutTextShowsTheConnectionMessageWithOneOkButton) {
    // Emptying the map removes the strings SetUp added, so the id has no text and "okay" is gone
    // as well. What is shown after this can't come from the string data.
    GGGameData::sharedGameData()->m_mapStringData.clear();
    MessagePopup* popup = MessagePopup::create(eng::Size(340, 230), kPopupBtn0, 40010040);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetLabel(), nullptr);
    EXPECT_EQ(popup->GetLabel()->getString(),
              "The network has been disconnected.\n Do you want to connect again?");
    EXPECT_EQ(popup->GetLabel()->getFontSize(), 18);
    EXPECT_EQ(ItemOf(popup, kTagPopupCloseButton), nullptr) << "no close button, whatever the layout";
    eng::MenuItem* button = ItemOf(popup, kTagPopupStandardButton);
    ASSERT_NE(button, nullptr);
    // The button may have several children, so all of them are searched and one label reading "OK"
    // is enough. The cast gives null for children of other types, which are skipped.
    bool saysOk = false;
    for (eng::Node* child : button->getChildren()) {
        auto* label = dynamic_cast<eng::LabelTTF*>(child);
        saysOk = saysOk || (label && label->getString() == "OK");
    }
    EXPECT_TRUE(saysOk);
}

TEST_F(MessagePopupTest, RawTextIsCutToWholeCharactersWithinTheLimit) {
    struct Case {
        std::string text;
        std::size_t kept;
    };
    std::string twoByte;
    for (int i = 0; i < 150; ++i) {
        twoByte += "\xC3\xA9"; // 300 bytes of two-byte characters
    }
    // The limit is 255 bytes, and a character that would cross it is dropped whole. For two-byte
    // characters 255 is odd, so 127 of them, 254 bytes, are kept. In the last case 254 letters
    // leave one byte of room for a three-byte character, so just the letters stay.
    const Case cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(255, 'a'), 255},
        {twoByte, 254},
        {std::string(254, 'a') + "\xE2\x82\xAC", 254}, // a three-byte character across the limit
    };
    for (const Case& c : cases) {
        MessagePopup* popup = MessagePopup::create(eng::Size(340, 230), kPopupBtn10, c.text.c_str());
        ASSERT_NE(popup, nullptr);
        // A raw text has no string id; this constant marks it in the id's place.
        EXPECT_EQ(popup->GetStringId(), MessagePopup::kRawText);
        EXPECT_EQ(popup->GetRawText(), c.text.substr(0, c.kept));
        ASSERT_NE(popup->GetLabel(), nullptr);
        EXPECT_EQ(popup->GetLabel()->getString(), popup->GetRawText());
    }
}

TEST_F(MessagePopupTest, UpdateRequiredMessageOpensTheStorePageHoweverItCloses) {
    AddString(kUpdateRequired, "update");
    const char* const ways[] = {"button", "close button", "back key"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // The recorded calls are cleared for each way of closing, so the count of 1 below belongs
        // to this popup alone.
        java->clearCalls();
        MessagePopup* popup = MessagePopup::create(eng::Size(340, 230), kPopupBtn0, kUpdateRequired);
        Open(popup, scene, POPUP_PARENT_SCENE);
        if (std::string(way) == "button") {
            ItemOf(popup, kTagPopupStandardButton)->activate();
        } else if (std::string(way) == "close button") {
            ItemOf(popup, kTagPopupCloseButton)->activate();
        } else {
            BackKey();
        }
        EXPECT_EQ(popup->getParent(), nullptr);
        const auto links = java->callsOf("com/Platform/PlatformManager", "OpenLink");
        // Exactly one call is required: none would mean that this way out skips the link, two that
        // a button's answer and the close each opened it.
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].args.at(0).text(), kStorePageURL);
    }
    // The counterpart: an ordinary message closed by the same back key must open no link, which
    // ties the link to the id and not to closing.
    java->clearCalls();
    MessagePopup* other = MessagePopup::create(eng::Size(340, 230), kPopupBtn0, kText);
    Open(other, scene, POPUP_PARENT_SCENE);
    BackKey();
    EXPECT_EQ(JavaCallCount("OpenLink"), 0);
}

} // namespace
