#include "BattleControlsTest.h"
#include "GameServer.h"
#include "PlaceholderSheet.h"
#include "PngHeader.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "battle/GGItem.h"
#include "data/ListItemData.h"
#include "input/MenuItem.h"
#include "net/GGHttpCommunicator.h"
#include "nodes/Layer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using testing_support::ReplayInput;
using testing_support::WritePngHeader;

namespace {

constexpr int kCryptoKey = 37;
// A pig: shop slot 2, so its preview picture is number 03.
constexpr int kPigItem = 52010003;
constexpr int kPictureWidth = 200;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// The layer's sprite child at that z-order (the cut-in's parts carry no tag).
eng::Sprite* SpriteAt(PlayScene& layer, int zOrder) {
    for (eng::Node* child : layer.getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && !dynamic_cast<GGItem*>(child) && sprite->getZOrder() == zOrder &&
            sprite->getTag() == eng::Node::kInvalidTag) {
            return sprite;
        }
    }
    return nullptr;
}

} // namespace

// A battle whose use_item requests reach the local server, with an item in slot 0 and its button.
class ItemCutInTest : public BattleControlsTest {
protected:
    void SetUp() override {
        BattleControlsTest::SetUp();
        ASSERT_TRUE(server.start());
        server.setCryptoKey(kCryptoKey);
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
    }
    void TearDown() override {
        server.stop();
        button.reset();
        BattleControlsTest::TearDown();
    }
    // The cut-in's preview picture of the pig and the streak's frame (once the battle has loaded its own
    // sheets).
    void WriteCutInPictures() {
        WritePngHeader(std::filesystem::path(writable.path()) / "Resources/UI1/Play/item_preview_03.png",
                       kPictureWidth, 100);
        testing_support::WritePlaceholderSheet(writable.path(), "UI1/Play/cut_in.plist",
                                               {"play_item_appear_01.png"});
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
            GGCommonUtil::FilePath_Smart("UI1/Play/cut_in.plist"));
    }
    PlayScene* StartWith(int itemId) {
        PlayScene* layer = StartPlaying([itemId](GGGameData& data) {
            data.m_AccountInfo.CryptoKey = kCryptoKey;
            data.m_AccountInfo.ItemInfoMap[itemId] = ItemInfo{itemId, 2, 0};
            data.m_AccountInfo.ItemSlotIndex[0] = itemId;
            // A battle item kind the game does not know, with an item row of its own.
            ListItemData unknown = data.m_mapItemData[kPigItem];
            unknown.Index = kPigItem + 9;
            data.m_mapItemData[kPigItem + 9] = unknown;
        });
        if (layer) {
            // The fixtures carry no button art, so the item board's button of slot 0 is made here.
            button = eng::MenuItem::create(layer, &PlayScene::menuItemCallback);
            button->setTag(145);
        }
        return layer;
    }
    void Press() {
        Frames(1, {CallAt(Next(), [this](PlayScene&) { button->activate(); })});
    }

    testing_support::GameServer server;
    eng::RefPtr<eng::MenuItem> button;
};

// The cut-in holds the battle while the picture and its streak slide through; the item starts when the
// picture leaves (1.3 s) and play goes on with the streak's end.
TEST_F(ItemCutInTest, CutInHoldsTheBattleThenStartsTheItem) {
    PlayScene* layer = StartWith(kPigItem);
    ASSERT_NE(nullptr, layer);
    WriteCutInPictures();
    ASSERT_NE(nullptr, eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI1/Play/item_preview_03.png")));
    ASSERT_NE(nullptr, eng::Sprite::createWithSpriteFrameName("play_item_appear_01.png"));
    const std::size_t soundsBefore = replay.Digest().size();
    const double playTime = layer->playTime;
    Press();
    GGItem* item = layer->usedItems[0];
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(254, item->getTag());
    EXPECT_EQ(37, item->getZOrder()) << "a pushing item runs behind the gate";
    eng::Sprite* picture = SpriteAt(*layer, 62);
    eng::Sprite* streak = SpriteAt(*layer, 61);
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, streak);
    EXPECT_FLOAT_EQ(4, streak->getScale());
    EXPECT_GT(picture->getPosition().x, 640) << "it slides in from the right edge";
    EXPECT_LE(picture->getPosition().x, 960 + kPictureWidth / 2);
    EXPECT_FLOAT_EQ(320, picture->getPosition().y);
    EXPECT_GT(streak->getPosition().x, picture->getPosition().x) << "the streak comes from further out";
    EXPECT_TRUE(layer->m_bPause);
    EXPECT_TRUE(layer->dimLayer->isVisible());
    const std::vector<std::string> digest(replay.Digest().begin() + static_cast<long>(soundsBefore),
                                          replay.Digest().end());
    // The sound table is the sound manager's own; playing sound 62 once shows its file.
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, 62, false);
    const std::string sound = "sound " + eng::AudioEngine::getInstance().calls().back().path;
    EXPECT_NE(digest.end(), std::find(digest.begin(), digest.end(), sound)) << "the cut-in's sound";

    struct Step {
        int frames;
        float pictureX;
        bool over;
    };
    // At 1/64 s a frame: settled at the centre from 0.7 s, still there at 0.8 s, gone after 1.3 s.
    const Step steps[] = {{44, 480, false}, {6, 480, false}, {30, 0, false}, {10, 0, true}};
    for (const Step& step : steps) {
        Frames(step.frames);
        SCOPED_TRACE(replay.Frame());
        if (step.over) {
            continue;
        }
        ASSERT_EQ(picture, SpriteAt(*layer, 62));
        if (step.pictureX != 0) {
            EXPECT_NEAR(step.pictureX, picture->getPosition().x, 2);
        }
        EXPECT_EQ(0u, item->getNumberOfRunningActions()) << "the item waits for the cut-in";
        EXPECT_TRUE(layer->m_bPause);
        EXPECT_DOUBLE_EQ(playTime, layer->playTime);
    }
    EXPECT_EQ(nullptr, SpriteAt(*layer, 62));
    EXPECT_EQ(nullptr, SpriteAt(*layer, 61));
    EXPECT_GT(item->getNumberOfRunningActions(), 0u) << "the item started";
    EXPECT_FALSE(layer->m_bPause);
    EXPECT_EQ(0, layer->pauseDepth);
    EXPECT_FALSE(layer->dimLayer->isVisible());
    Frames(2);
    EXPECT_GT(layer->playTime, playTime);
}

// The cut-in's pause turns the pause button off, and the back key, standing for that button, waits for
// the cut-in's end too: no pause popup opens over it.
TEST_F(ItemCutInTest, TheBackKeyOpensNoPausePopupDuringTheCutIn) {
    testing_support::WritePlaceholderSheet(writable.path(), "UI1/Play/play_ui_packing.plist",
                                           {"play_button_stop_n.png", "play_button_stop_c.png"});
    PlayScene* layer = StartWith(kPigItem);
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->pauseButton);
    layer->pauseButton->setVisible(true); // as for a player past the first castle
    WriteCutInPictures();
    Press();
    ASSERT_TRUE(layer->m_bPause);
    layer->onBackKey();
    EXPECT_EQ(nullptr, layer->getChildByTag(PlayScene::kTagPausePopup));
    Frames(90);
    ASSERT_FALSE(layer->m_bPause) << "the cut-in is over";
    layer->onBackKey();
    EXPECT_NE(nullptr, layer->getChildByTag(PlayScene::kTagPausePopup));
}

struct ItemRoadCase {
    const char* name;
    int itemId;
    bool made;
};

// Without the preview picture the item starts at once; an item the game cannot make holds nothing.
// Either way the slot is spent and the use goes to the server.
TEST_F(ItemCutInTest, ItemsWithoutACutInNeverHoldTheBattle) {
    const ItemRoadCase cases[] = {
        {"no preview picture", kPigItem, true},
        {"an unknown item kind", kPigItem + 9, false},
        {"no item row", kPigItem + 100, false},
    };
    for (const ItemRoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = StartWith(c.itemId);
        ASSERT_NE(nullptr, layer);
        const std::size_t sent = server.requestCount("use_item.do");
        Press();
        GGItem* item = layer->usedItems[0];
        EXPECT_EQ(c.made, item != nullptr);
        if (item) {
            EXPECT_GT(item->getNumberOfRunningActions(), 0u) << "started without a cut-in";
        }
        EXPECT_EQ(nullptr, SpriteAt(*layer, 62)) << "no cut-in";
        EXPECT_FALSE(layer->m_bPause);
        EXPECT_EQ(0, layer->pauseDepth);
        EXPECT_FALSE(layer->dimLayer->isVisible());
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(0, Data()->m_AccountInfo.ItemSlotIndex[0]);
        EXPECT_TRUE(server.waitForRequests("use_item.do", sent + 1));
        EXPECT_EQ(std::to_string(c.itemId), server.requests().back().fields.at("itemidx"));
        TearDown();
        SetUp();
    }
}
