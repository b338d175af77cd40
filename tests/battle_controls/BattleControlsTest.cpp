#include "BattleControlsTest.h"
#include "BattleScene.h"
#include "DataFilePatch.h"
#include "GameServer.h"
#include "app/GGMenu.h"
#include "audio/AudioEngine.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PausePopup.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpClient.h"
#include "nodes/Layer.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using testing_support::BattleReplay;
using testing_support::ReplayInput;

namespace {

constexpr int kCryptoKey = 37;
constexpr int kPigItem = 52010003;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

ReplayInput TouchAt(int frame, ReplayInput::Kind kind, float y) {
    ReplayInput input;
    input.frame = frame;
    input.kind = kind;
    input.point = eng::Vec2(500, y);
    return input;
}

PausePopup* OpenPausePopup(PlayScene& layer) {
    return dynamic_cast<PausePopup*>(layer.getChildByTag(PlayScene::kTagPausePopup));
}

int CountPausePopups(PlayScene& layer) {
    int n = 0;
    for (eng::Node* child : layer.getChildren()) {
        n += child->getTag() == PlayScene::kTagPausePopup;
    }
    return n;
}

// The unit digest of each frame without its frame number: what the battle did, not when.
std::vector<std::string> FrameLines(const std::vector<std::string>& digest) {
    std::vector<std::string> lines;
    for (const std::string& line : digest) {
        if (line.rfind("frame ", 0) == 0) {
            lines.push_back(line.substr(line.find(" state ")));
        }
    }
    return lines;
}

} // namespace

struct DragCase {
    const char* name;
    float grabY;
    float moveY;
    bool confused;
    float cannonY;
};

// The cannon starts at y 320; a grab keeps its offset, and only 220 < y < 600 is reached.
TEST_F(BattleControlsTest, DragMovesTheCannonWithinTheLift) {
    const DragCase cases[] = {
        {"up to just below the top", 320, 599, false, 599},
        {"to the top is refused", 320, 600, false, 320},
        {"past the top is refused", 320, 700, false, 320},
        {"down to just above the bottom", 320, 221, false, 221},
        {"to the bottom is refused", 320, 220, false, 320},
        {"the grab's offset is kept", 400, 450, false, 370},
        {"a touch on the button boards grabs nothing", 100, 300, false, 320},
        {"confused, up moves down", 320, 400, true, 240},
    };
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int at = Next();
        Frames(3, {CallAt(at,
                          [&c](PlayScene& l) {
                              l.cannon->setPosition(eng::Vec2(797, 320));
                              Data()->m_CannonPos = l.cannon->getPosition();
                              l.cannonConfused = c.confused;
                              l.regrabPending = false;
                          }),
                   TouchAt(at, ReplayInput::Kind::Down, c.grabY),
                   TouchAt(at + 1, ReplayInput::Kind::Move, c.moveY),
                   TouchAt(at + 2, ReplayInput::Kind::Up, c.moveY)});
        EXPECT_FLOAT_EQ(c.cannonY, layer->cannon->getPosition().y);
        EXPECT_FLOAT_EQ(797, layer->cannon->getPosition().x);
        EXPECT_FLOAT_EQ(c.cannonY, Data()->m_CannonPos.y) << "the game data follows the cannon";
        EXPECT_EQ(-1, layer->dragTouchId);
    }
}

// The effects riding on the cannon follow the drag; while paused the cannon stays.
TEST_F(BattleControlsTest, DragCarriesTheCannonsEffectsAndStopsWhilePaused) {
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    eng::Sprite* shield = eng::Sprite::create();
    eng::Sprite* mark = eng::Sprite::create();
    layer->addChild(shield, 50, 204);
    layer->addChild(mark, 50, 193);
    const int at = Next();
    Frames(2, {TouchAt(at, ReplayInput::Kind::Down, 320), TouchAt(at + 1, ReplayInput::Kind::Move, 420)});
    EXPECT_FLOAT_EQ(420, shield->getPosition().y);
    EXPECT_FLOAT_EQ(520, mark->getPosition().y);

    Frames(2, {CallAt(Next(), [](PlayScene& l) { l.PausePlay(false); }),
               TouchAt(Next() + 1, ReplayInput::Kind::Move, 500)});
    EXPECT_FLOAT_EQ(420, layer->cannon->getPosition().y);
    layer->ResumePlay(false);
}

// Confusion starting in mid-drag re-anchors the grab at the next move.
TEST_F(BattleControlsTest, ConfusionInMidDragTakesAFreshGrab) {
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    const int at = Next();
    Frames(4, {TouchAt(at, ReplayInput::Kind::Down, 320), TouchAt(at + 1, ReplayInput::Kind::Move, 360),
               CallAt(at + 2, [](PlayScene& l) { l.SetConfuseKim(true); }),
               TouchAt(at + 2, ReplayInput::Kind::Move, 380), TouchAt(at + 3, ReplayInput::Kind::Move, 400)});
    // Grabbed again at 380 with the cannon at 360: 20 further up moves it 20 down.
    EXPECT_FLOAT_EQ(340, layer->cannon->getPosition().y);
    EXPECT_NE(nullptr, layer->getChildByTag(193)) << "the confusion mark";
    // Confused again while confused: still the one mark, which the end of confusion takes away.
    layer->SetConfuseKim(true);
    layer->SetConfuseKim(false);
    EXPECT_EQ(nullptr, layer->getChildByTag(193));
}

struct CloseCase {
    const char* name;
    std::function<void(PausePopup&)> close;
};

// Background pauses once (one popup, however often it comes), the foreground leaves it open, and every
// way of closing it but OK resumes the battle exactly where it stood.
TEST_F(BattleControlsTest, BackgroundPausesOnceAndResumesExactly) {
    constexpr int kBefore = 40;
    constexpr int kPaused = 90;
    constexpr int kAfter = 120;
    ASSERT_NE(nullptr, StartPlaying());
    const int start = replay.Frame();
    Frames(kBefore + kAfter);
    const std::vector<std::string> reference = FrameLines(replay.Digest());
    TearDown();
    SetUp();

    const CloseCase cases[] = {
        {"CANCEL", [](PausePopup& p) { p.ClosePopupWithCANCEL(&p); }},
        {"back key", [](PausePopup& p) { p.onBackKey(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = StartPlaying();
        ASSERT_NE(nullptr, layer);
        ASSERT_EQ(start, replay.Frame());
        Frames(kBefore);
        const double playTime = layer->playTime;
        Frames(kPaused, {CallAt(Next(), [](PlayScene& l) {
                   l.DidEnterBackground();
                   l.DidEnterBackground();
                   l.WillEnterForeground();
               })});
        ASSERT_NE(nullptr, OpenPausePopup(*layer));
        EXPECT_EQ(1, CountPausePopups(*layer));
        EXPECT_TRUE(director().isPaused());
        EXPECT_TRUE(layer->m_bPause);
        EXPECT_DOUBLE_EQ(playTime, layer->playTime) << "no battle time passes while paused";
        EXPECT_FALSE(layer->pauseMenu && layer->pauseMenu->isEnabled());

        c.close(*OpenPausePopup(*layer));
        EXPECT_FALSE(layer->m_bPause);
        EXPECT_EQ(0, layer->pauseDepth);
        EXPECT_FALSE(director().isPaused()) << "the popup's release resumes the director";
        EXPECT_TRUE(!layer->pauseMenu || layer->pauseMenu->isEnabled());
        Frames(kAfter);

        std::vector<std::string> lines = FrameLines(replay.Digest());
        const auto pauseStart = lines.begin() + (lines.size() - kAfter - kPaused);
        lines.erase(pauseStart, pauseStart + kPaused);
        EXPECT_EQ(reference, lines) << "the battle goes on as if never paused";
        TearDown();
        SetUp();
    }
}

// OK asks for the leave, which the half-second update carries out; the battle does not run meanwhile.
TEST_F(BattleControlsTest, PausePopupOkLeavesTheBattle) {
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    layer->menuPauseCallback(nullptr);
    PausePopup* popup = OpenPausePopup(*layer);
    ASSERT_NE(nullptr, popup);
    popup->ClosePopupWithOK(popup);
    EXPECT_TRUE(layer->exitRequested);
    EXPECT_TRUE(layer->m_bPause);
    Frames(60);
    EXPECT_EQ(nullptr, BattleReplay::Layer());
}

// A pause popup over a cut-in: CANCEL gives back only the popup's pause; the cut-in's end resumes play.
TEST_F(BattleControlsTest, PausePopupOverACutInKeepsTheCutInsPause) {
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    layer->PausePlay(false);
    EXPECT_TRUE(layer->dimLayer->isVisible());
    layer->DidEnterBackground();
    PausePopup* popup = OpenPausePopup(*layer);
    ASSERT_NE(nullptr, popup);
    popup->ClosePopupWithCANCEL(popup);
    EXPECT_TRUE(layer->m_bPause) << "the cut-in still runs";
    EXPECT_TRUE(layer->dimLayer->isVisible());
    EXPECT_FALSE(layer->pauseMenu && layer->pauseMenu->isEnabled());
    const double playTime = layer->playTime;
    Frames(10);
    EXPECT_DOUBLE_EQ(playTime, layer->playTime);

    layer->ResumePlay(false);
    EXPECT_FALSE(layer->m_bPause);
    EXPECT_FALSE(layer->dimLayer->isVisible());
    Frames(10);
    EXPECT_GT(layer->playTime, playTime);
}

// After the end banner neither the back key nor the background opens the pause popup.
TEST_F(BattleControlsTest, NoPausePopupAfterTheEnd) {
    PlayScene* layer = StartPlaying();
    ASSERT_NE(nullptr, layer);
    layer->SetGameEnd(false);
    layer->onBackKey();
    EXPECT_EQ(nullptr, OpenPausePopup(*layer));
    layer->DidEnterBackground();
    EXPECT_EQ(nullptr, OpenPausePopup(*layer));
    layer->WillEnterForeground();
}

// Whatever size the opener asks for, the popup is 365 x 94; the director stands still while it exists.
TEST_F(BattleControlsTest, PausePopupHasItsFixedSizeAndHoldsTheDirector) {
    {
        eng::RefPtr<PausePopup> popup(PausePopup::create(eng::Size(10, 10)));
        ASSERT_NE(nullptr, popup.get());
        EXPECT_FLOAT_EQ(365, popup->GetPopupSize().width);
        EXPECT_FLOAT_EQ(94, popup->GetPopupSize().height);
        EXPECT_TRUE(director().isPaused());
    }
    frames(1);
    EXPECT_FALSE(director().isPaused()) << "released with the frame's autorelease pool";
}

// A battle whose requests reach the local game server.
class BattleRequestTest : public BattleControlsTest {
protected:
    void SetUp() override {
        BattleControlsTest::SetUp();
        ASSERT_TRUE(server.start());
        server.setCryptoKey(kCryptoKey);
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
    }
    void TearDown() override {
        server.stop();
        BattleControlsTest::TearDown();
    }
    PlayScene* StartWithPig() {
        return StartPlaying([](GGGameData& data) {
            data.m_AccountInfo.UIDX = 40213;
            data.m_AccountInfo.LoginKey = 7731;
            data.m_AccountInfo.DBNumber = 3;
            data.m_AccountInfo.CryptoKey = kCryptoKey;
            data.m_AccountInfo.ItemInfoMap[kPigItem] = ItemInfo{kPigItem, 2, 0};
            data.m_AccountInfo.ItemSlotIndex[0] = kPigItem;
        });
    }
    // Frames until the reply of `id` has been handled.
    bool PlayUntilAnswered(kHTTPSendAPI id) {
        // The reply must be in before frames run: on a loaded machine the frames would otherwise reach the
        // watchdog's clearing of the pending list while the reply is still on its way.
        eng::HttpClient::getInstance().waitForTransfers();
        for (int i = 0; i < 600; ++i) {
            if (!GGHttpCommunicator::sharedHttpCommunicator()->IsPending(id)) {
                return true;
            }
            Frames(1);
        }
        return false;
    }

    testing_support::GameServer server;
};

// An item button sends use_item enciphered with the login fields; the reply sets the owned count and the
// battle counts the item only then.
TEST_F(BattleRequestTest, ItemButtonSendsUseItemAndTheReplyIsApplied) {
    server.setState("UseItemNum", 1);
    PlayScene* layer = StartWithPig();
    ASSERT_NE(nullptr, layer);
    // The item board's button of slot 0 (the fixtures carry no button art, so it is made here).
    eng::RefPtr<eng::MenuItem> button(eng::MenuItem::create(layer, &PlayScene::menuItemCallback));
    button->setTag(145);
    Frames(1, {CallAt(Next(), [&button](PlayScene&) { button->activate(); })});
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(0, Data()->m_AccountInfo.ItemSlotIndex[0]) << "the slot is spent";
    EXPECT_FALSE(layer->m_bPause) << "no item action yet, so no cut-in holds the battle";
    ASSERT_TRUE(server.waitForRequests("use_item.do", 1));
    ASSERT_TRUE(PlayUntilAnswered(API_USE_ITEM));

    const testing_support::GameServer::Request request = server.requests().back();
    EXPECT_TRUE(request.enciphered);
    EXPECT_EQ("40213", request.fields.at("uidx"));
    EXPECT_EQ("7731", request.fields.at("loginkey"));
    EXPECT_EQ("3", request.fields.at("dbnumber"));
    EXPECT_EQ(std::to_string(kPigItem), request.fields.at("itemidx"));
    EXPECT_EQ(1, Data()->m_AccountInfo.ItemInfoMap[kPigItem].ItemNum);
    EXPECT_EQ(1, Data()->m_PlayInfo.UseItemCount);
}

// A failed reply changes nothing and the battle goes on.
TEST_F(BattleRequestTest, AFailedUseItemReplyCountsNothing) {
    server.answerErrorCode("use_item.do", 100);
    PlayScene* layer = StartWithPig();
    ASSERT_NE(nullptr, layer);
    layer->Request_UseItem(kPigItem);
    ASSERT_TRUE(server.waitForRequests("use_item.do", 1));
    ASSERT_TRUE(PlayUntilAnswered(API_USE_ITEM));
    EXPECT_EQ(0, Data()->m_PlayInfo.UseItemCount);
    EXPECT_EQ(2, Data()->m_AccountInfo.ItemInfoMap[kPigItem].ItemNum);
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
}

// A confirmation that names no item still counts the use but writes no item record of index 0.
TEST_F(BattleRequestTest, AUseItemReplyWithoutItsItemCountsButWritesNoRecord) {
    server.setState("UseItemIdx", 0);
    PlayScene* layer = StartWithPig();
    ASSERT_NE(nullptr, layer);
    layer->Request_UseItem(kPigItem);
    ASSERT_TRUE(server.waitForRequests("use_item.do", 1));
    ASSERT_TRUE(PlayUntilAnswered(API_USE_ITEM));
    EXPECT_EQ(1, Data()->m_PlayInfo.UseItemCount);
    EXPECT_EQ(0u, Data()->m_AccountInfo.ItemInfoMap.count(0));
    EXPECT_EQ(2, Data()->m_AccountInfo.ItemInfoMap[kPigItem].ItemNum);
}

// The hunts report what was beaten; a drop goes to the reward list, an empty one adds nothing.
TEST_F(BattleRequestTest, HuntRepliesAddTheirDropToTheRewards) {
    PlayScene* layer = StartWithPig();
    ASSERT_NE(nullptr, layer);
    const std::size_t before = Data()->m_vecRewardData.size();
    layer->Request_HuntXMan(72000102, 5);
    ASSERT_TRUE(server.waitForRequests("hunt_xman.do", 1));
    ASSERT_TRUE(PlayUntilAnswered(API_HUNT_XMAN));
    EXPECT_EQ(before, Data()->m_vecRewardData.size());
    const testing_support::GameServer::Request xman = server.requests().back();
    EXPECT_EQ("72000102", xman.fields.at("xmanidx"));
    EXPECT_EQ("5", xman.fields.at("damageeff"));

    layer->Request_HuntDragon(71000701);
    ASSERT_TRUE(server.waitForRequests("hunt_dragon.do", 1));
    ASSERT_TRUE(PlayUntilAnswered(API_HUNT_DRAGON));
    EXPECT_EQ("71000701", server.requests().back().fields.at("dragonidx"));
    ASSERT_EQ(before + 1, Data()->m_vecRewardData.size());
    const ListRewardData& drop = Data()->m_vecRewardData.back();
    EXPECT_EQ(6, drop.Type);
    EXPECT_EQ(54010002, drop.RewardIdx);
    EXPECT_EQ(1, drop.RewardValue);
    EXPECT_EQ(4, drop.ResultValue);
}

// A battle left while its item request is still out lives on in the request until the reply comes; by
// then the next battle runs, and its stage, units and sounds must outlast the old layer.
TEST_F(BattleRequestTest, ABattleReleasedLateByItsRequestLeavesTheNextBattleWhole) {
    server.holdAnswers("use_item.do");
    PlayScene* layer = StartWithPig();
    ASSERT_NE(nullptr, layer);
    layer->Request_UseItem(kPigItem);
    ASSERT_TRUE(server.waitForRequests("use_item.do", 1));

    PlayScene* next = testing_support::RunBattleScene(kStageKind_FirstArea, 1, 77);
    ASSERT_NE(nullptr, next);
    ASSERT_NE(nullptr, next->cannon);
    Frames(2);
    ASSERT_EQ(0, testing_support::CountLogLines("PlayScene::~PlayScene()")) << "the request still holds it";
    const std::size_t audioBefore = eng::AudioEngine::getInstance().callCount();

    server.releaseHeld();
    eng::HttpClient::getInstance().waitForTransfers();
    for (int i = 0; i < 20 && eng::HttpClient::getInstance().undeliveredReplies() > 0; ++i) {
        Frames(1);
    }
    Frames(1);
    ASSERT_EQ(1, testing_support::CountLogLines("PlayScene::~PlayScene()")) << "released with its reply";

    EXPECT_EQ(kStageKind_FirstArea, GGStageManager::sharedStageManager()->GetStageKind());
    const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().callsSince(audioBefore);
    EXPECT_EQ(0, std::count_if(calls.begin(), calls.end(),
                               [](const eng::AudioEngine::Call& call) {
                                   return call.op == eng::AudioEngine::Op::UnloadEffect ||
                                          call.op == eng::AudioEngine::Op::StopAllEffects;
                               }))
        << "no battle sound unloaded or stopped";
    Frames(300);
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
    EXPECT_FALSE(GGUnitManager::sharedUnitManager()->GetUnitList().empty()) << "its first wave comes";
}
