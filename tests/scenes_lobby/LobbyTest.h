#pragma once

#include "ScreenTest.h"

#include "app/BasePopup.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/ResourceTables.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "data/PuzzleManager.h"
#include "input/MenuItemSprite.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/PubScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lobby_test {

inline constexpr const char* kPlatformClass = "com/Platform/PlatformManager";

inline std::string Text(int stringId) {
    return GGGameData::sharedGameData()->GetStringData(stringId);
}

// Over the fixture account, the start-up popups it would be greeted with already behind it, so that the
// lobby opens quiet: the daily reward and the day's attendance taken, the sale notices dismissed today and
// the country notice seen this week. A test of a start-up popup sets its own flag again.
inline void PassStartUpPopups() {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    const std::time_t now = GGCommonUtil::getCurrentTime();
    account.ShowSelectReward = 0;
    account.AttendanceClaimable = 0;
    account.FirstBillingPopupDate = static_cast<int>(now);
    account.RankingNationNoticeDate = static_cast<float>(now + 3 * 86400);
}

// The pieces of a set, owned and placed up to `placed` of them (all by default); a piece the account
// already owns is marked as the puzzle board marks it.
inline void CompleteSet(int set, int placed = -1) {
    PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    const int size = PuzzleManager::GetSetSize(set);
    for (int piece = 0; piece < size; ++piece) {
        const long id = set * 1000 + 1 + piece;
        const bool isSet = placed < 0 || piece < placed;
        puzzles->SetPuzzleItemInfo(PuzzleItemInfo{id, 1, isSet});
        puzzles->GetPuzzleSet(set)->at(id).IsSet = isSet;
    }
}

class LobbyTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PuzzleManager::sharedPuzzleManager()->Init();
        GGGameData::sharedGameData()->m_HolidayEvent = false;
        ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
        PassStartUpPopups();
    }

    void TearDown() override {
        PuzzleManager::sharedPuzzleManager()->Init();
        GGGameData::sharedGameData()->m_HolidayEvent = false;
        ScreenTest::TearDown();
    }

    // The lobby built as the game enters it, after its first scene update (its second frame: the first
    // only starts the update's timer), which turns the back key on and starts a pending tutorial.
    PubScene* enterLobby() {
        runScene(PubScene::scene());
        frames(1);
        return runningLayer<PubScene>();
    }

    PubScene* lobby() const { return runningLayer<PubScene>(); }

    eng::MenuItem* item(int tag) const {
        return dynamic_cast<eng::MenuItem*>(lobby()->m_pMainMenu->getChildByTag(tag));
    }

    static bool showsFrame(const eng::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }

    // Whether the sprite shows one of the frames "<animation>_01.png" onwards.
    static bool playing(const eng::Node* node, const std::string& animation) {
        for (int i = 1; i <= 20; ++i) {
            char frame[96];
            std::snprintf(frame, sizeof frame, "%s_%02d.png", animation.c_str(), i);
            if (showsFrame(node, frame)) {
                return true;
            }
        }
        return false;
    }

    // The lobby's button whose normal picture is that frame.
    eng::MenuItemSprite* button(const std::string& frame) const {
        return find<eng::MenuItemSprite>(lobby()->m_pMainMenu, [&](eng::MenuItemSprite* item) {
            return showsFrame(item->getNormalImage(), frame);
        });
    }

    // The popups open on the lobby, in the order they were added.
    std::vector<BasePopup*> popups() const {
        std::vector<BasePopup*> open;
        for (eng::Node* child : lobby()->getChildren()) {
            if (auto* popup = dynamic_cast<BasePopup*>(child)) {
                open.push_back(popup);
            }
        }
        return open;
    }

    // The popup's own close button (the one showing the close cross), as the player taps it once the
    // popup has finished growing or sliding in.
    void tapClose(BasePopup* popup) {
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->GetButtonMenu(), nullptr);
        ASSERT_TRUE(untilAtRest(popup));
        tap(find<eng::MenuItemSprite>(popup->GetButtonMenu(), [](eng::MenuItemSprite* item) {
            return showsFrame(item->getNormalImage(), "common_xbutton_n.png");
        }));
    }

    bool menuOn() const { return lobby()->m_pMainMenu->isTouchEnabled(); }

    int javaCallsOf(const std::string& method) const {
        return static_cast<int>(java->callsOf(kPlatformClass, method).size());
    }

    static int effectsPlayed(const std::string& name) {
        const std::string path = "Sound/ogg/" + name + ".ogg";
        const auto& calls = eng::AudioEngine::getInstance().calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const eng::AudioEngine::Call& call) {
                return call.op == eng::AudioEngine::Op::PlayEffect &&
                       call.path.find(path) != std::string::npos;
            }));
    }
};

} // namespace lobby_test
