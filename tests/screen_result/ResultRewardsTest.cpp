#include "ResultScreenTest.h"

#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/LevelUpPopup.h"
#include "scenes/XManCardSelectPopup.h"

#include <string>
#include <vector>

namespace result_test {

namespace {

// `count` cards numbered from `first`, of Z-Uzi slots 0 to 4 in turn.
Json::Value Cards(int first, int count) {
    Json::Value cards(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value card;
        card["DBIdx"] = first + i;
        card["XManBaseIdx"] = 72000100 + 100 * (i % 5);
        card["XManLevel"] = 1 + i % 5;
        card["XManExp"] = 0;
        cards.append(card);
    }
    return cards;
}

Json::Value Reward(int kind, int value, const Json::Value& cards = Json::Value()) {
    Json::Value reward;
    reward["Wave"] = 20;
    reward["Type"] = kind;
    reward["Value"] = value;
    if (!cards.isNull()) {
        reward["XManCardList"] = cards;
    }
    return reward;
}

Outcome Extreme() {
    Outcome outcome;
    outcome.kind = 1;
    outcome.key = 10001;
    return outcome;
}

// What one reveal popup showed.
struct Reveal {
    int cards = 0;
    std::string icon;
};

class ResultRewardsTest : public ResultScreenTest {
protected:
    // The reveal popups the result opens, one at a time, each closed by a touch once it can be.
    std::vector<Reveal> RevealRewards() {
        std::vector<Reveal> reveals;
        while (playUntil([this] { return popupOf<XManCardSelectPopup>() || scene->IsRevealOver(); }) &&
               popupOf<XManCardSelectPopup>()) {
            XManCardSelectPopup* popup = popupOf<XManCardSelectPopup>();
            EXPECT_EQ(scene->m_nChildPopupCount, 1) << "one at a time";
            EXPECT_TRUE(playUntil([popup] { return popup->IsClosable(); }));
            Reveal reveal;
            reveal.cards = popup->GetCardCount();
            if (eng::Sprite* icon = popup->GetRewardIcon()) {
                reveal.icon = NameOfFrame(icon);
            }
            reveals.push_back(reveal);
            tapAt(eng::Vec2(480, 320));
        }
        return reveals;
    }

    static std::string NameOfFrame(eng::Sprite* sprite) {
        for (const char* name : {"newtreasure_gold_02.png", "newtreasure_gem_02.png"}) {
            if (sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(name))) {
                return name;
            }
        }
        return "other";
    }
};

// A drop of six cards: all six are the account's, the reveal shows the first four.
TEST_F(ResultRewardsTest, ACardDropOfSixShowsFourAndKeepsAllSix) {
    const std::size_t cardsBefore = account().XmanCardInfoMap.size();
    const Json::ArrayIndex storedBefore = server.state("XManCardInfo").size();
    server.setState("DropCards", Cards(900, 6));
    runResult();
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(account().XmanCardInfoMap.size(), cardsBefore + 6);
    const std::vector<Reveal> reveals = RevealRewards();
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(reveals[0].cards, 4);
    EXPECT_EQ(account().TopBarCardBadge, 1);
    EXPECT_EQ(server.state("XManCardInfo").size(), storedBefore + 6);
}

// An extreme run's rewards open one reveal each, in order: gold, gems, then five cards of which four show.
TEST_F(ResultRewardsTest, ExtremeRewardsAreRevealedOneByOne) {
    Json::Value rewards(Json::arrayValue);
    rewards.append(Reward(0, 2000));
    rewards.append(Reward(2, 4));
    rewards.append(Reward(5, 5, Cards(700, 5)));
    server.setState("ExtremeReward", rewards);
    server.setState("ExtremeRewardGold", 2000);
    const std::size_t cardsBefore = account().XmanCardInfoMap.size();
    runResult(Extreme());
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(account().Gold, 14500);
    EXPECT_EQ(account().XmanCardInfoMap.size(), cardsBefore + 5);
    const std::vector<Reveal> reveals = RevealRewards();
    ASSERT_EQ(reveals.size(), 3u);
    EXPECT_EQ(reveals[0].icon, "newtreasure_gold_02.png");
    EXPECT_EQ(reveals[1].icon, "newtreasure_gem_02.png");
    EXPECT_EQ(reveals[2].cards, 4);
    EXPECT_EQ(scene->GetQueuedRewards(), 0u);
}

struct CardCountCase {
    int amount;
    int cards;
    int shown;
};

class ResultCardCountTest : public ResultRewardsTest, public ::testing::WithParamInterface<CardCountCase> {};

// A card reward shows no more cards than it says it holds, than it carries, and than four.
TEST_P(ResultCardCountTest, ACardRewardShowsTheSmallestOfItsAmountItsCardsAndFour) {
    Json::Value rewards(Json::arrayValue);
    rewards.append(Reward(5, GetParam().amount, Cards(500, GetParam().cards)));
    server.setState("ExtremeReward", rewards);
    runResult(Extreme());
    ASSERT_TRUE(awaitReady());
    const std::vector<Reveal> reveals = RevealRewards();
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(reveals[0].cards, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, ResultCardCountTest,
                         ::testing::Values(CardCountCase{2, 5, 2}, CardCountCase{6, 3, 3},
                                           CardCountCase{9, 9, 4}, CardCountCase{3, 0, 0}));

// A reward of a kind the scene does not know opens an empty reveal, which closes, and is used up.
TEST_F(ResultRewardsTest, AnUnknownRewardKindOpensAnEmptyRevealThatCloses) {
    Json::Value rewards(Json::arrayValue);
    rewards.append(Reward(3, 10));
    server.setState("ExtremeReward", rewards);
    runResult(Extreme());
    ASSERT_TRUE(awaitReady());
    const std::vector<Reveal> reveals = RevealRewards();
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(reveals[0].cards, 0);
    EXPECT_EQ(reveals[0].icon, "");
    EXPECT_TRUE(scene->IsRevealOver());
}

// The rewards come first, then the level-up popup.
TEST_F(ResultRewardsTest, TheLevelUpPopupFollowsTheRewards) {
    server.setState("DropCards", Cards(900, 1));
    server.setState("LevelGain", 1);
    runResult();
    ASSERT_TRUE(awaitReady());
    ASSERT_TRUE(playUntil([this] { return popupOf<XManCardSelectPopup>() || popupOf<LevelUpPopup>(); }));
    EXPECT_NE(popupOf<XManCardSelectPopup>(), nullptr);
    EXPECT_EQ(popupOf<LevelUpPopup>(), nullptr);
    EXPECT_EQ(RevealRewards().size(), 1u);
    ASSERT_TRUE(playUntil([this] { return popupOf<LevelUpPopup>() != nullptr; }));
    // Closing it runs the tutorial check: castle 4's star asks for tutorial 4.
    playReveal();
    EXPECT_EQ(scene->m_nPendingTutorialMask, 4);
}

// A tutorial that shows during the reveal holds the reward popups back; the tutorial check (which takes the
// tutorial's X-Man from a player who skipped its step) and the level gauge run first, and the popups come
// once the tutorial is over.
TEST_F(ResultRewardsTest, ARunningTutorialHoldsTheRewardsBackUntilItIsOver) {
    TutorialManager::GlobalInit();
    ASSERT_EQ(TutorialManager::GetInstance()->Initialize(), 1);
    XmanInfo tutorialXman;
    tutorialXman.XManBaseIdx = 72000700;
    tutorialXman.XManLevel = 1;
    data()->SetAccountXmanInfo(tutorialXman);
    account().XmanSlotIndex[0] = 72000700;
    server.setState("DropCards", Cards(900, 1));
    runResult();
    ASSERT_TRUE(awaitReady());
    TutorialManager* tutorial = TutorialManager::GetInstance();
    tutorial->StartTutorial(0);
    ASSERT_TRUE(tutorial->IsTutorial());
    EXPECT_TRUE(playUntil([this] { return scene->IsRevealOver(); }));
    EXPECT_EQ(popupOf<XManCardSelectPopup>(), nullptr);
    EXPECT_FALSE(data()->IsAccountXMan(72000700));
    EXPECT_EQ(account().XmanSlotIndex[0], 0);
    for (int tap = 0; tap < 5 && tutorial->IsTutorial(); ++tap) {
        tapAt(eng::Vec2(480, 320));
    }
    ASSERT_FALSE(tutorial->IsTutorial());
    EXPECT_TRUE(playUntil([this] { return popupOf<XManCardSelectPopup>() != nullptr; }));
}

} // namespace

} // namespace result_test
