#include "ResultScreenTest.h"

#include "app/GGButtonItem.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "scenes/NewStageSelectScene.h"

#include <map>
#include <string>
#include <vector>

namespace result_test {

namespace {

constexpr int kTickFrames = 13; // 0.2 s at 1/64 s, rounded up

class ResultRoadTest : public ResultScreenTest {
protected:
    // The stars and the labels of the result panel the player can see, by node.
    static std::map<eng::Node*, std::string> VisibleRevealNodes(eng::Node* root) {
        std::map<eng::Node*, std::string> shown;
        walk(root, [&](eng::Node* node) {
            if (!node->isVisibleInTree()) {
                return;
            }
            if (node->getTag() == ResultScene::kTagStar) {
                shown[node] = "star";
            } else if (auto* label = dynamic_cast<eng::LabelTTF*>(node);
                       label && (node->getTag() == ResultScene::kTagRevealNode ||
                                 node->getParent()->getTag() == ResultScene::kTagRevealNode)) {
                shown[node] = label->getString();
            }
        });
        return shown;
    }
};

// A won stage at the newest castle, as the player meets it: the three requests in order, the reveal of
// two stars, the experience, the dropped item's count and the score lines one per 0.2 s, then next leads
// to the stage map with castle 7 opened.
TEST_F(ResultRoadTest, AWinAtTheNewestCastleReportsRevealsAndLeadsToTheMapWithTheNextCastleOpen) {
    ASSERT_NE(runResult(), nullptr);
    ASSERT_TRUE(awaitRequests("result_play.do"));
    const auto result = requestsOf("result_play.do").at(0);
    EXPECT_TRUE(result.enciphered);
    // 12000 + 3000 + 500 with the level-12 bonus of 5.5 %; no high-score row for castle 6: two stars.
    const std::map<std::string, std::string> expected{
        {"uidx", "40213"},    {"success", "1"},    {"stagekey", "6"},   {"score", "16352"},
        {"star", "2"},        {"gold", "25"},      {"bulra", "0"},      {"point", "40"},
        {"kang", "61010100"}, {"you", "61020200"}, {"lee", "61030300"}, {"x01", "72000100"},
        {"x02", "72000200"},  {"x03", "0"},        {"nation", "KOR"}};
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(result.fields.at(field), value) << field;
    }
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(operations(),
              (std::vector<std::string>{"result_play.do", "play_achieve.do", "open_newstage.do"}));
    const auto opening = requestsOf("open_newstage.do").at(0);
    EXPECT_EQ(opening.fields.at("openednormalcastle"), "7");
    EXPECT_EQ(opening.fields.at("openedhardcastle"), "1002");
    EXPECT_EQ(requestsOf("play_achieve.do").at(0).fields.at("enemyA"), "5");

    // The account follows the server: 12,500 gold + 150, 460 experience, castle 7 open and chosen.
    EXPECT_EQ(account().Gold, 12650);
    EXPECT_EQ(account().Gem, 100);
    EXPECT_EQ(account().CurExp, 460);
    EXPECT_EQ(account().OpenedNormalCastle, 7);
    EXPECT_EQ(account().NewOpenedCastle, 7);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 7);
    EXPECT_EQ(server.state("OpenedNormalCastle").asInt(), 7);
    EXPECT_EQ(GGGameData::sharedGameData()->GetStageInfoWithCastleNum(6)->Star, 2);
    ASSERT_NE(GGGameData::sharedGameData()->GetStageInfoWithCastleNum(7), nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->GetItemInfoByItemIndex(54010002)->ItemNum, 5)
        << "four owned, one dropped";

    // One more piece of the panel every 0.2 s; the buttons wait for the end.
    EXPECT_TRUE(VisibleRevealNodes(scene).empty());
    std::map<eng::Node*, std::string> shown;
    std::vector<std::string> seen;
    for (int tick = 0; tick < 8; ++tick) {
        EXPECT_FALSE(scene->GetNextButton()->isEnabled());
        frames(kTickFrames);
        const std::map<eng::Node*, std::string> now = VisibleRevealNodes(scene);
        ASSERT_EQ(now.size(), shown.size() + 1) << "tick " << tick;
        for (const auto& [node, text] : now) {
            if (!shown.count(node)) {
                seen.push_back(text);
            }
        }
        shown = now;
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"star", "star", "+ 120", "1", "12,660", "3,165", "527", "16,352"}));
    EXPECT_EQ(scene->GetStars(), 2);
    playReveal();
    EXPECT_TRUE(scene->GetHomeButton()->isEnabled());
    EXPECT_TRUE(scene->GetNextButton()->isEnabled());

    tap(scene->GetNextButton());
    EXPECT_TRUE(leadsTo<NewStageSelectScene>());
}

// The reveal shows the stars left to right, then the experience, then the item counts in drop order.
TEST_F(ResultRoadTest, StarsComeLeftToRightBeforeTheExperienceAndTheDrops) {
    server.setState("AddExp", 80);
    server.setState("EventExp", 30);
    runResult();
    ASSERT_TRUE(awaitReady());
    frames(kTickFrames);
    std::vector<float> starsX;
    walk(scene, [&](eng::Node* node) {
        if (node->getTag() == ResultScene::kTagStar && node->isVisible()) {
            starsX.push_back(node->getPositionX());
        }
    });
    EXPECT_EQ(starsX, std::vector<float>{474});
    frames(2 * kTickFrames);
    EXPECT_TRUE(showsText(scene, "80 + 30"));
}

} // namespace

} // namespace result_test
