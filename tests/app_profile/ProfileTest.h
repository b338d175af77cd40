/*
 * Prepares everything LevelInfoPopup reads and offers ways to look at the result. SetUp points the
 * file search at generated sheets and the fixture tables, then loads the tables and resets the
 * account, because all of that sits in objects shared by the whole process. A test fills account()
 * and either calls Build for a detached popup or uses Run and OpenedOn for one opened on a scene.
 * LabelAt and FramesAtHeight then inspect the children of the popup's frame, so no drawn picture
 * has to be compared.
 */
#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include "app/BaseScene.h"
#include "app/GGSoundManager.h"
#include "app/LevelInfoPopup.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/GGHttpCommunicator.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The content tables of the fixtures (texts, cannon and storage levels, player levels, items), the
// profile's sheets as placeholder art, a stand-in Java side and a fresh account.
class ProfileTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        // Installed before the rest of the setup, so that calls to the Java side have something to
        // answer them.
        eng::JavaSide::install(java);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // The roots and the writable path belong to the shared FileUtils; TearDown puts these
        // saved values back.
        savedRoots = files.getSearchRoots();
        savedWritable = files.getWritablePath();
        files.setWritablePath(writable.path());
        // Must come before the Load calls below, which find their tables through these roots. The
        // generated art is searched first, the fixture data second.
        files.setSearchRoots({art.path(), FIXTURE_DATA_ROOT});
        WriteSheets();

        GGGameData* data = GGGameData::sharedGameData();
        // The account is replaced before the tables are cleared and loaded, so no level, slot or
        // rank of an earlier test remains.
        data->m_AccountInfo = AccountInfo();
        data->Clear();
        // The loaders return 1 on success. A failed one ends SetUp, and the test body is then
        // skipped instead of running on empty tables.
        ASSERT_EQ(data->LoadStringData(), 1);
        ASSERT_EQ(data->LoadCannonData(), 1);
        ASSERT_EQ(data->LoadStorageData(), 1);
        ASSERT_EQ(data->LoadExpData(), 1);
        ASSERT_EQ(data->LoadItemData(), 1);
        GGHttpCommunicator::sharedHttpCommunicator()->init();
        TutorialManager::PurgeInstance();
        eng::AudioEngine::getInstance().reset();
        GGSoundManager::sharedSoundManager()->init();
    }

    void TearDown() override {
        // First, while the search roots and the Java side are still in place for scenes that are
        // being dropped.
        director().reset();
        eng::FileUtils::getInstance().setSearchRoots(savedRoots);
        eng::FileUtils::getInstance().setWritablePath(savedWritable);
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }

    // A reference to the live account, not a copy: what a test writes here is what the next popup
    // is built from.
    static AccountInfo& account() { return GGGameData::sharedGameData()->m_AccountInfo; }

    // The engine scene running with its game layer, one frame in.
    BaseScene* Run(eng::Scene* holder) {
        // The frame run after the start lets the scene enter before a test touches it. The holder
        // is only a plain scene; the game layer is its first BaseScene child, and the result is
        // null if it has none.
        director().runWithScene(holder);
        frames(1);
        for (eng::Node* child : holder->getChildren()) {
            if (auto* layer = dynamic_cast<BaseScene*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // The popup the level badge opened on that scene, or null.
    static LevelInfoPopup* OpenedOn(const BaseScene* scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<LevelInfoPopup*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }

    // A profile built from the current account, not attached to anything.
    static LevelInfoPopup* Build() { return LevelInfoPopup::create(eng::Size(10, 10)); }

    static eng::LabelTTF* LabelAt(const LevelInfoPopup* popup, float x, float y) {
        for (eng::Node* child : popup->GetFrame()->getChildren()) {
            auto* label = dynamic_cast<eng::LabelTTF*>(child);
            // The position is relative to the popup's frame and has to match in both coordinates.
            // Whole numbers compare exactly as floats, so no tolerance is used.
            if (label && label->getPosition() == eng::Vec2(x, y)) {
                return label;
            }
        }
        return nullptr;
    }

    // The sheet frames that the frame's sprites at that height show, left to right as added.
    static std::vector<std::string> FramesAtHeight(const LevelInfoPopup* popup, float y) {
        std::vector<std::string> names;
        for (eng::Node* child : popup->GetFrame()->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            // Only sprites directly on the frame are seen; those inside a menu are not. A sprite
            // at this height counts whatever its x, so the result shows order and presence but not
            // the horizontal place.
            if (sprite && sprite->getPosition().y == y) {
                names.push_back(FrameNameOf(sprite));
            }
        }
        return names;
    }

    static std::string FrameNameOf(eng::Sprite* sprite) {
        for (const std::string& name : frameNames) {
            // A sprite does not know its frame's name, so each name written by WriteSheet is tried
            // until one matches what the sprite shows. This relies on no two frames of a sheet
            // having the same rectangle.
            if (sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(name))) {
                return name;
            }
        }
        // A picture from outside these sheets still gets an entry, so it shows up as a mismatch in
        // the compared list.
        return "?";
    }

    std::shared_ptr<eng::StandInJavaSide> java;
    testing_support::TempDir art;
    testing_support::TempDir writable;
    std::vector<std::string> savedRoots;
    std::string savedWritable;
    // Static because the static lookups above read it. It therefore outlives a test, and
    // WriteSheets empties it before filling it again.
    static inline std::vector<std::string> frameNames;

private:
    void WriteSheets() {
        frameNames.clear();
        std::vector<std::string> items, skills, xmen;
        // Room to spare: the longest name, such as skill_thumb_kang_05_a.png, has 25 characters.
        char name[64];
        for (int i = 1; i <= 12; ++i) {
            std::snprintf(name, sizeof name, "item_thumb_%02d.png", i);
            items.push_back(name);
        }
        // Three heroes with five types each give 15 frames, numbered from 01.
        for (const char* hero : {"kang", "you", "lee"}) {
            for (int type = 1; type <= 5; ++type) {
                std::snprintf(name, sizeof name, "skill_thumb_%s_%02d_a.png", hero, type);
                skills.push_back(name);
            }
        }
        // X-Man frames count from 00 to 19, unlike the item frames above, which start at 01.
        for (int slot = 0; slot < 20; ++slot) {
            std::snprintf(name, sizeof name, "xman_thumb_%02d_a.png", slot);
            xmen.push_back(name);
        }
        WriteSheet("BasicUI/common_button_packing.plist", {"common_xbutton_n.png", "common_xbutton_c.png",
                                                           "common_icon_cannon.png", "common_icon_mp.png"});
        WriteSheet("BasicUI/popup_button_packing.plist", {"popup_xbutton_mold.png", "popup_expbar_03.png",
                                                          "popup_expbar_04.png", "popup_cover_01.png"});
        WriteSheet("BasicUI/item_thumb_packing.plist", items);
        WriteSheet("BasicUI/skill_thumb_01.plist", skills);
        WriteSheet("BasicUI/xman_thumb_packing.plist", xmen);
        WriteSheet("UI2/Ready/item_cannon_packing.plist", {"item_cannon_01.png"});
    }

    // Frames stacked down one placeholder texture, so that each frame has a rectangle of its own.
    void WriteSheet(const std::string& sheet, const std::vector<std::string>& names) {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "<key>frames</key>\n<dict>\n";
        int row = 0;
        for (const std::string& frame : names) {
            // Each frame lies 30 below the one before: the third, item_thumb_03.png in the item
            // sheet, gets row 2 and the rectangle {{0,60},{40,30}}. With equal rectangles
            // FrameNameOf would answer with the first name for all of them.
            plist += "<key>" + frame + "</key><dict><key>frame</key><string>{{0," +
                     std::to_string(row++ * 30) +
                     "},{40,30}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                     "<key>sourceSize</key><string>{40,30}</string></dict>\n";
            frameNames.push_back(frame);
        }
        plist += "</dict>\n</dict>\n</plist>\n";
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string path = art.file(sheet);
        // Cuts the path after its last slash, so UI2/Ready/item_cannon_packing.plist needs the
        // folder UI2/Ready/ first. Sheets that share a folder ask for it again, and that has to
        // succeed as well.
        ASSERT_TRUE(files.createDirectory(path.substr(0, path.rfind('/') + 1)));
        ASSERT_TRUE(files.writeFileAtomically(path, plist));
    }
};
