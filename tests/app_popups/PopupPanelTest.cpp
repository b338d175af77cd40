/*
 * Checks where CreatePopupPanel takes its picture from: a sprite frame already loaded under the
 * name, or the file path handed in. SetUp writes both sources to a temp folder in different sizes,
 * so the original size of the sprite that comes back tells which one was used. The sheet is only
 * written there, not loaded; a test that wants the frame has to load it into the shared cache
 * itself.
 */
#include "EngineTest.h"
#include "PlaceholderSheet.h"
#include "PngHeader.h"
#include "TempDir.h"

#include "app/GGCommonUtil.h"
#include "app/PopupPanel.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"
#include "resources/NineSliceSprite.h"
#include "resources/SpriteFrameCache.h"

#include <filesystem>

namespace {

// Unlike either picture's size, so a preferred size equal to this can only come from the argument.
const eng::Size kPanelSize(339, 93);
const eng::Vec2 kPanelPosition(182, 216);

// The panel pictures of a popup in a patch folder: the sheet's frame 40 x 40, the shop's own file 30 x 20.
class PopupPanelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(dir_.path());
        files.setSearchRoots({dir_.path()});
        testing_support::WritePlaceholderSheet(dir_.path(), "BasicUI/popup_button_packing.plist",
                                               {"popup_small_02.png"});
        // Panel is given this path without "Resources/"; the lookup finds the file under that
        // folder of the search root.
        testing_support::WritePngHeader(
            std::filesystem::path(dir_.path()) / "Resources/UI1/Popup/popup_small_02.png", 30, 20);
    }
    void TearDown() override {
        // The frame cache is shared by the whole process, so a frame left in it would decide the
        // next test's panel.
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        eng::FileUtils::getInstance().setSearchRoots({});
        EngineTest::TearDown();
    }
    static eng::RefPtr<eng::NineSliceSprite> Panel(const char* file) {
        return eng::RefPtr<eng::NineSliceSprite>(
            CreatePopupPanel("popup_small_02.png", kPanelSize, kPanelPosition, file));
    }

    testing_support::TempDir dir_;
};

TEST_F(PopupPanelTest, TheLoadedFrameComesFirstThenTheGivenFile) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("BasicUI/popup_button_packing.plist"));
    eng::RefPtr<eng::NineSliceSprite> fromFrame = Panel("UI1/Popup/popup_small_02.png");
    ASSERT_NE(fromFrame.get(), nullptr);
    EXPECT_EQ(fromFrame->getOriginalSize().width, 40);

    // With the cache empty, the same call now has to fall through to the file.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::RefPtr<eng::NineSliceSprite> fromFile = Panel("UI1/Popup/popup_small_02.png");
    ASSERT_NE(fromFile.get(), nullptr);
    EXPECT_EQ(fromFile->getOriginalSize().width, 30);
    EXPECT_EQ(fromFile->getOriginalSize().height, 20);
    EXPECT_EQ(fromFile->getPreferredSize().width, kPanelSize.width);
    EXPECT_EQ(fromFile->getPreferredSize().height, kPanelSize.height);
    EXPECT_EQ(fromFile->getPosition().x, kPanelPosition.x);
    EXPECT_EQ(fromFile->getPosition().y, kPanelPosition.y);
}

TEST_F(PopupPanelTest, WithoutAFileTheLookupIsForThePicturesOwnName) {
    eng::RefPtr<eng::NineSliceSprite> panel = Panel(nullptr);
    ASSERT_NE(panel.get(), nullptr);
    // No frame is loaded here, and the 30 wide file sits in UI1/Popup, where the bare name does
    // not reach.
    EXPECT_NE(panel->getOriginalSize().width, 30) << "the shop's file is not the message box's panel";
    EXPECT_EQ(panel->getPreferredSize().width, kPanelSize.width);
}

} // namespace
