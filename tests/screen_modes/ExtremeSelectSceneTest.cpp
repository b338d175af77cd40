/*
 * Drives the extreme mode's block scene from the lobby against the test server, checking what is
 * drawn, what is sent and where each button leads. Every test starts on the lobby that ModesTest
 * runs, with a reward table written by SetUp. Best wave, friends, ranking and caption texts are
 * put in place before Enter, which taps the lobby's button and returns once the ranking request
 * and the scene's keypad are ready. The node helpers then read the running scene, so they belong
 * after Enter. The parameterised tests at the end repeat ranking and entry with each reply fault.
 */
#include "ModesTest.h"

#include "DataFilePatch.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"

#include <json/writer.h>

#include <algorithm>

namespace {

using modes_test::ModesTest;
using modes_test::ReplyFault;

// One row of the reward table, keyed by the first wave of its block. A zero gold, gem or cards
// value means the row does not give that reward.
struct Reward {
    int wave;
    int gold;
    int gem;
    int cardLevel;
    int cards;
};

// Ten blocks with a reward each: every band of gold and gems, hero cards, the big mark of wave 51.
const std::vector<Reward> kTenBlocks = {
    {1, 100, 0, 0, 0},     {11, 1500, 0, 0, 0},   {21, 0, 5, 0, 0},      {31, 0, 0, 3, 2},
    {41, 60000, 60, 0, 0}, {51, 120000, 0, 0, 0}, {61, 500000, 0, 0, 0}, {71, 0, 150, 0, 0},
    {81, 49999, 0, 0, 0},  {91, 99999, 0, 0, 0},
};

class ExtremeSelectSceneTest : public ModesTest {
protected:
    // The base goes first: it signs the account in and runs the lobby. The extreme scene is not
    // open yet, so it meets only the table set here.
    void SetUp() override {
        ModesTest::SetUp();
        SetRewards(kTenBlocks);
    }

    // The reward table the scene reads, in place of the fixture's.
    void SetRewards(const std::vector<Reward>& rows) {
        Json::Value table;
        table["ExtreamReward"] = Json::Value(Json::arrayValue);
        for (const Reward& row : rows) {
            Json::Value entry;
            entry["Wave"] = row.wave;
            entry["Gold"] = row.gold;
            entry["Gem"] = row.gem;
            // The number of cards decides whether the row names a hero card at all; a row without
            // cards gets index 0.
            entry["XManIdx"] = row.cards ? 72000200 : 0;
            entry["XManLevel"] = row.cardLevel;
            entry["XManCardNum"] = row.cards;
            table["ExtreamReward"].append(entry);
        }
        ASSERT_TRUE(
            testing_support::WritePatchedDataFile(writable.path(), "Data/ListExtreamReward_All.dat",
                                                  Json::writeString(Json::StreamWriterBuilder(), table)));
        // The map is emptied before loading so that no row of the previous table can remain when
        // the new one is shorter, as in the test with only two rows.
        GGGameData::sharedGameData()->m_mapExtreamReward.clear();
        GGGameData::sharedGameData()->LoadExtreamRewardData();
    }
    static void SetBestWave(int wave) {
        account().MaxExtreamWave = wave;
        // The start wave is the first of the block holding the best wave: 35 gives 34 / 10 * 10 +
        // 1 = 31. Taking 1 off first keeps the tenth wave in its own block, so 30 gives 21 and not
        // 31.
        account().ExtreamStartWave = (wave - 1) / 10 * 10 + 1;
    }
    // The map owns the friend and is keyed by uidx, so a second call with the same uidx replaces
    // the first friend.
    static void AddFriend(int uidx, const std::string& name, int wave) {
        auto buddy = std::make_unique<BuddyInfo>();
        buddy->UIDX = uidx;
        buddy->IsFriend = 1;
        buddy->NickName = name;
        buddy->MaxExtreamWave = wave;
        GGGameData::sharedGameData()->m_mapBuddyInfo[uidx] = std::move(buddy);
    }
    // The month's ranking the server hands out: nickname and best wave of each player.
    void RankWith(const std::vector<std::pair<std::string, int>>& players) {
        Json::Value rows(Json::arrayValue);
        int rank = 0;
        for (const auto& [name, wave] : players) {
            Json::Value row;
            // The rank is still the count of earlier players here and is raised three lines below,
            // so the first player gets UIDX 900 and rank 1.
            row["UIDX"] = 900 + rank;
            row["NickName"] = name;
            row["Nation"] = "KOR";
            row["Rank"] = ++rank;
            row["HighScore"] = 1000 * rank;
            row["MaxExtreamWave"] = wave;
            rows.append(row);
        }
        // The rows only reach the game with a ranking reply, so this has to run before the Enter
        // that asks for one.
        server.setState("GlobalRank", rows);
    }

    // From the lobby's extreme button, until the ranking has come (when it is asked for).
    ExtremeSelectScene* Enter(std::size_t rankingRequests = 1) {
        // Needs the mode lobby as the running layer. A test that enters a second time has to run a
        // new lobby first.
        tap(lobby()->extremeButton);
        ExtremeSelectScene* scene = leftFor<ExtremeSelectScene>();
        // The number counts all ranking requests since the test began, not those of this entry. A
        // second entry that should use the kept list therefore passes 1 again, and one that should
        // fetch passes 2.
        EXPECT_TRUE(awaitRequests("get_ranking.do", rankingRequests));
        // The back key is heard from the scene's first frame on.
        EXPECT_TRUE(framesUntil([&] { return scene && scene->isKeypadEnabled(); }));
        return scene;
    }
    ExtremeSelectScene* Extreme() const { return runningLayer<ExtremeSelectScene>(); }
    // Nodes are tagged with the first wave of their block, so wave 23 is found under 21. The
    // result is null when the scene is not running or the block has no node.
    eng::Node* Node(int wave) const {
        GGScrollView* view = Extreme() ? Extreme()->GetWaveView() : nullptr;
        return view ? view->getContainer()->getChildByTag(wave) : nullptr;
    }
    // Keeps the order of the container's children, so comparing the result checks the order of the
    // blocks as well as their number. The scene must be running.
    std::vector<int> NodeWaves() const {
        std::vector<int> waves;
        for (eng::Node* node : Extreme()->GetWaveView()->getContainer()->getChildren()) {
            waves.push_back(node->getTag());
        }
        return waves;
    }
    // The ranked names and waves of a node, top place first.
    std::vector<std::string> Ranked(int wave) const {
        // Only labels at x 67, where the names stand, are taken; a wave's text has to be looked
        // for separately. Going through the three heights from the top makes the result follow the
        // places and not the order in which the labels were added.
        std::vector<std::string> ranked;
        for (const float y : {63.0f, 40.0f, 17.0f}) {
            for (eng::LabelTTF* label : visibleLabels(Node(wave))) {
                if (label->getPositionY() == y && label->getPositionX() == 67) {
                    ranked.push_back(label->getString());
                }
            }
        }
        return ranked;
    }
    // The x of the ruler's marks of a frame.
    std::vector<float> Marks(const std::string& frame) const {
        std::vector<float> xs;
        const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
        // Looks at the ruler's direct children only and returns their x in child order, hidden
        // sprites included.
        for (eng::Node* node : Extreme()->GetRuler()->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(node);
            if (sprite && sprite->isFrameDisplayed(wanted)) {
                xs.push_back(sprite->getPositionX());
            }
        }
        return xs;
    }
};

TEST_F(ExtremeSelectSceneTest, TheRulerShowsTheBestWaveTheRewardsAndTheBestPlayersOfEachBlock) {
    // The fixture account's best wave is 23.
    RankWith({{"Top", 120}, {"Kai", 25}, {"Lu", 29}});
    // Ari's 27 falls between the ranked Lu at 29 and Kai at 25, so block 21 shows whether friends
    // and ranked players are merged by wave. Bo is alone in block 1.
    AddFriend(501, "Ari", 27);
    AddFriend(502, "Bo", 3);
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);

    const auto sent = requestsOf("get_ranking.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(sent[0].fields.at("score"), "45000") << "the extreme record's high score";
    EXPECT_EQ(sent[0].fields.at("nation"), account().Nation);
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u) << "the server's format";

    EXPECT_EQ(NodeWaves(), (std::vector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91}));
    // Both blocks end before wave 21, where the block of the best wave 23 begins, so they count as
    // passed.
    for (const int passed : {1, 11}) {
        EXPECT_EQ(framesShown(Node(passed), "extreme_reward_skull.png"), 1) << passed;
        EXPECT_EQ(framesShown(Node(passed), "extreme_shape_01.png"), 1) << passed;
    }
    EXPECT_TRUE(showsText(Node(21), "MAX : 23"));
    EXPECT_EQ(framesShown(Node(21), "extreme_reward_skull.png"), 0);
    EXPECT_EQ(Ranked(21), (std::vector<std::string>{"Lu", "Ari", "Kai"}));
    EXPECT_TRUE(showsText(Node(21), "29"));
    EXPECT_EQ(Ranked(1), (std::vector<std::string>{"Bo"}));
    EXPECT_TRUE(Ranked(31).empty());
    EXPECT_EQ(framesShown(Node(31), "extreme_reward_herocard_03.png"), 1);

    // The thin ruler: the player's mark, and one mark per ranked player and friend, placed by wave.
    EXPECT_EQ(Marks("extreme_mark_user.png"), (std::vector<float>{ExtremeSelectScene::RulerX(23)}));
    // Three ranked players and two friends make five. Top's wave 120 lies beyond the ten blocks
    // and has no node, yet still gets its mark here.
    EXPECT_EQ(Marks("extreme_mark_friend.png").size(), 5u);
    // The ruler spreads 1000 waves over 480 units after a margin of 11: wave 23 lies at 22 * 0.48
    // + 11 = 21.56, and wave 1001 at 480 + 11 = 491.
    EXPECT_FLOAT_EQ(ExtremeSelectScene::RulerX(23), 22 * 480 / 1000.0f + 11);
    EXPECT_FLOAT_EQ(ExtremeSelectScene::RulerX(1001), 491);
    EXPECT_EQ(extreme->GetWaveView()->getContentOffset().x, 0) << "the best block is near the start";
}

TEST_F(ExtremeSelectSceneTest, TheViewOpensOnTheBlockOfTheBestWave) {
    struct Case {
        int best;
        float offset;
        std::vector<int> skulls;
    };
    // Two blocks further on, from 31 to 51, the offset moves by 300, which is 150 a block. The
    // same step would put block 21 at +100, but the view does not open to the right of 0.
    for (const Case& c : {Case{1, 0, {}}, Case{35, -50, {1, 11, 21}}, Case{55, -350, {1, 11, 21, 31, 41}}}) {
        SCOPED_TRACE(c.best);
        SetBestWave(c.best);
        // Each round needs a new lobby, because the round before ended on the extreme scene and
        // Enter taps the lobby's button.
        runScene(BaseScene::MakeScene<modes_test::ModeLobby>(kSceneLayerPub));
        ExtremeSelectScene* extreme = Enter();
        ASSERT_NE(extreme, nullptr);
        EXPECT_EQ(extreme->GetWaveView()->getContentOffset().x, c.offset);
        const int block = (c.best - 1) / 10 * 10 + 1;
        EXPECT_TRUE(showsText(Node(block), "MAX : " + std::to_string(c.best)));
        for (const int wave : NodeWaves()) {
            // Every node is checked, not just the passed ones, so a skull on the best block or a
            // later one fails too.
            const bool passed = std::find(c.skulls.begin(), c.skulls.end(), wave) != c.skulls.end();
            EXPECT_EQ(framesShown(Node(wave), "extreme_reward_skull.png"), passed ? 1 : 0) << wave;
        }
    }
}

TEST_F(ExtremeSelectSceneTest, EachRewardShowsItsBandAndItsFilledCaption) {
    // With the best wave in block 1, that block alone shows the runner and the other nine are left
    // to show their rewards.
    SetBestWave(1);
    // The gold and gem captions take the amount as text, already grouped with commas, while the
    // card caption takes the number of cards as an integer.
    SetText(34010138, "%s Gold");
    SetText(34010139, "%s Gems");
    SetText(34010141, "x%d");
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    EXPECT_TRUE(showsText(Node(1), "MAX : 1"));
    EXPECT_EQ(framesShown(Node(1), "extreme_reward_gold_01.png"), 0) << "the best block shows the runner";

    struct Band {
        int wave;
        const char* frame;
    };
    // The amounts close in on the limits between bands: 49,999 gold still has the first picture
    // and 60,000 the second; 99,999 is still in the second and 120,000 in the third. Block 41 is
    // listed twice because it gives gold and gems together.
    for (const Band& band : {Band{11, "extreme_reward_gold_01.png"}, Band{81, "extreme_reward_gold_01.png"},
                             Band{41, "extreme_reward_gold_02.png"}, Band{91, "extreme_reward_gold_02.png"},
                             Band{51, "extreme_reward_gold_03.png"}, Band{61, "extreme_reward_gold_04.png"},
                             Band{21, "extreme_reward_gem_01.png"}, Band{41, "extreme_reward_gem_02.png"},
                             Band{71, "extreme_reward_gem_03.png"},
                             Band{31, "extreme_reward_herocard_03.png"}, Band{51, "extreme_big.png"}}) {
        EXPECT_EQ(framesShown(Node(band.wave), band.frame), 1) << band.wave << " " << band.frame;
    }
    EXPECT_EQ(framesShown(extreme, "extreme_big.png"), 1) << "only every fiftieth block";
    EXPECT_TRUE(showsText(Node(11), "1,500 Gold"));
    EXPECT_TRUE(showsText(Node(61), "500,000 Gold"));
    EXPECT_TRUE(showsText(Node(21), "5 Gems"));
    EXPECT_TRUE(showsText(Node(31), "x2"));
    // The label itself is needed here, since showsText tells only that the text is there and not
    // its colour or size.
    eng::LabelTTF* gold =
        find<eng::LabelTTF>(Node(11), [](eng::LabelTTF* l) { return l->getString() == "1,500 Gold"; });
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getColor(), (eng::Color3B{255, 255, 0}));
    EXPECT_EQ(gold->getFontSize(), 15);
}

TEST_F(ExtremeSelectSceneTest, ACaptionTextAskingForAnotherValueIsShownAsItStands) {
    SetBestWave(1);
    // The caption has one value to fill in, for %s. The added %n asks for something else, so the
    // whole text stays unformatted, percent signs included.
    SetText(34010138, "%n%s Gold");
    ASSERT_NE(Enter(), nullptr);
    EXPECT_TRUE(showsText(Node(11), "%n%s Gold"));
}

TEST_F(ExtremeSelectSceneTest, TheRulerEndsAtTheFirstBlockWithoutAReward) {
    // Neither wave 1 nor wave 11 has a row. Block 1 is drawn all the same, the ruler stops at 11,
    // and block 21 is not reached although it has a reward.
    SetRewards({{5, 10, 0, 0, 0}, {21, 10, 0, 0, 0}});
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(NodeWaves(), (std::vector<int>{1})) << "wave 1 has a node of its own";
}

TEST_F(ExtremeSelectSceneTest, DragsStopAtBothEndsOfTheRuler) {
    // Wave 35 opens the view at -50, away from the start, so the first drag has some way to go
    // before it meets the end.
    SetBestWave(35);
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    GGScrollView* view = extreme->GetWaveView();
    // A drag of 600 to the right is far more than the 50 that are left, so the view has to stop at
    // 0.
    drag(eng::Vec2(300, 400), eng::Vec2(900, 400), 6);
    frames(30);
    EXPECT_EQ(view->getContentOffset().x, 0);
    for (int i = 0; i < 4; ++i) {
        // Each drag also moves 20 units vertically, which gives the check of y below something to
        // catch.
        drag(eng::Vec2(900, 400), eng::Vec2(100, 380), 6);
    }
    frames(30);
    EXPECT_EQ(view->getContentOffset().x, view->minContainerOffset().x);
    EXPECT_EQ(view->getContentOffset().y, view->minContainerOffset().y) << "nor vertically";
}

TEST_F(ExtremeSelectSceneTest, TheRankingIsKeptForTheRunAndFetchedAgainOnlyWhenDue) {
    RankWith({{"Kai", 25}, {"Lu", 29}});
    ASSERT_NE(Enter(), nullptr);
    tap(Extreme()->GetBackButton());
    ASSERT_NE(leftFor<PubScene>(), nullptr);

    // Back leads to a PubScene, which has no extreme button of the kind Enter taps, so the test
    // lobby is run again.
    runScene(BaseScene::MakeScene<modes_test::ModeLobby>(kSceneLayerPub));
    ASSERT_NE(Enter(1), nullptr);
    // Enter(1) was already satisfied by the first visit's request. This count is what proves that
    // the second visit sent none.
    EXPECT_EQ(server.requestCount("get_ranking.do"), 1u) << "the kept list is drawn from";
    EXPECT_EQ(Ranked(21), (std::vector<std::string>{"Lu", "Kai"}));

    // 600 s later the list is asked for again and replaced, not added to.
    GGGameData::sharedGameData()->m_RankingRefetch = RefetchTimer();
    runScene(BaseScene::MakeScene<modes_test::ModeLobby>(kSceneLayerPub));
    // Waits for the second request in all, the one the reset timer allows.
    ASSERT_NE(Enter(2), nullptr);
    // Adding the new reply to the kept list would give four entries.
    EXPECT_EQ(GGGameData::sharedGameData()->m_vecRankingInfo.size(), 2u);
    EXPECT_EQ(Ranked(21), (std::vector<std::string>{"Lu", "Kai"}));
}

TEST_F(ExtremeSelectSceneTest, ReadyPaysTwoBulraThroughTheServerAndOpensTheReadySceneInExtremeMode) {
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    // The account holds 15 before the request. The server's 10 differs from both 15 and 15 - 2, so
    // the final amount shows whether the reply was used.
    server.setState("Bulra", 10);
    // Holding the answer keeps the scene waiting, so the locked buttons and the ignored back key
    // can be checked before the reply arrives.
    server.holdAnswers("enter_extream.do");
    tap(extreme->GetReadyButton());
    ASSERT_TRUE(server.waitForRequests("enter_extream.do", 1));
    EXPECT_FALSE(extreme->GetReadyButton()->isEnabled());
    EXPECT_FALSE(extreme->GetBackButton()->isEnabled());
    backKey();
    tap(extreme->GetBackButton());
    EXPECT_EQ(Extreme(), extreme) << "the reply must not replace a scene the player has left";
    EXPECT_EQ(account().Bulra, 15) << "the scene deducts nothing itself";

    server.releaseHeld();
    ASSERT_NE(leftFor<ReadyScene>(), nullptr);
    const auto sent = requestsOf("enter_extream.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u) << "the server's format";
    // The 10 set above and the 3 free Bulra of the reply make 13.
    EXPECT_EQ(account().Bulra, 13) << "the reply's Bulra and free Bulra";
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, kStageKind_Extreme);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 10001);
}

TEST_F(ExtremeSelectSceneTest, TooFewBulraOpenTheShortageRoadToTheShopsBulraTab) {
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    // Entry costs two, so with one Bulra the shortage popup has to report one missing.
    account().Bulra = 1;
    tap(extreme->GetReadyButton());
    auto* shortage = dynamic_cast<NotEnoughPopup*>(extreme->getChildByTag(kTagNotEnoughPopup));
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughBulra);
    EXPECT_EQ(shortage->GetAmount(), 1);
    EXPECT_EQ(shortage->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(extreme->m_nChildPopupCount, 1);
    tap(extreme->GetReadyButton());
    EXPECT_EQ(extreme->m_nChildPopupCount, 1) << "a second tap opens no second popup";

    answer(shortage);
    EXPECT_EQ(extreme->getChildByTag(kTagNotEnoughPopup), nullptr);
    // The shop follows the shortage popup after 0.2 s. The checks at 0.1 s and 0.25 s lie on
    // either side of that moment.
    seconds(0.1);
    EXPECT_EQ(find<TreasurePopup>(extreme), nullptr) << "0.2 s later";
    seconds(0.15);
    TreasurePopup* shop = find<TreasurePopup>(extreme);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeBulra);
    EXPECT_EQ(server.requestCount("enter_extream.do"), 0u);
}

TEST_F(ExtremeSelectSceneTest, BackAndTheBackKeyReturnToTheLobby) {
    ASSERT_NE(Enter(), nullptr);
    tap(Extreme()->GetBackButton());
    EXPECT_NE(leftFor<PubScene>(), nullptr);

    runScene(BaseScene::MakeScene<modes_test::ModeLobby>(kSceneLayerPub));
    ASSERT_NE(Enter(), nullptr);
    backKey();
    EXPECT_NE(leftFor<PubScene>(), nullptr);
}

// Runs each of its tests once for every fault that ReplyFaults lists, on the same lobby and reward
// table.
class ExtremeFaultTest : public ExtremeSelectSceneTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(ExtremeFaultTest, AFailedRankingLeavesTheSceneUsable) {
    // Set before Enter, because the scene asks for the ranking as it opens.
    GetParam().ApplyTo(server, "get_ranking.do");
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    EXPECT_NE(message(extreme, GetParam().message), nullptr);
    EXPECT_TRUE(extreme->GetReadyButton()->isEnabled());
    EXPECT_TRUE(extreme->GetBackButton()->isEnabled());
    EXPECT_TRUE(GGGameData::sharedGameData()->m_vecRankingInfo.empty());
    // Only the error code's message lets the game go on. The other two faults end in a restart or
    // exit message, so they are not answered here.
    if (GetParam().kind == ReplyFault::kErrorCode) {
        answer(message(extreme, GetParam().message));
        tap(extreme->GetBackButton());
        EXPECT_NE(leftFor<PubScene>(), nullptr);
    }
}

TEST_P(ExtremeFaultTest, AFailedEntryKeepsTheBulraAndTheScene) {
    ExtremeSelectScene* extreme = Enter();
    ASSERT_NE(extreme, nullptr);
    // Set after Enter, so the ranking arrives normally and only the entry fails.
    GetParam().ApplyTo(server, "enter_extream.do");
    // Kept for comparison, as a failed entry must not switch the game to the extreme stage kind.
    const int kind = GGGameData::sharedGameData()->StageKind;
    tap(extreme->GetReadyButton());
    ASSERT_TRUE(awaitRequests("enter_extream.do"));
    EXPECT_NE(message(extreme, GetParam().message), nullptr);
    EXPECT_EQ(account().Bulra, 15);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, kind);
    EXPECT_EQ(Extreme(), extreme);
    EXPECT_TRUE(extreme->GetReadyButton()->isEnabled());
    if (GetParam().kind == ReplyFault::kErrorCode) {
        answer(message(extreme, GetParam().message));
        // The fault stays on the operation until it is cleared, so without this the second tap
        // would fail in the same way.
        server.clearFault("enter_extream.do");
        tap(extreme->GetReadyButton());
        EXPECT_NE(leftFor<ReadyScene>(), nullptr) << "the player can try again";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ExtremeFaultTest, ::testing::ValuesIn(modes_test::ReplyFaults()),
                         modes_test::FaultName);

} // namespace
