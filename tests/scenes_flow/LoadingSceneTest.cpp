/*
 * Checks the screen shown between lobby and battle: what it displays, how long it stays and what
 * it cleans up. Most tests enter it from a running lobby, because the lobby's teardown is part of
 * what is observed, and then step time past the 5.5 seconds after which the battle starts. The
 * tips are a shared list that outlives the scene, so the fixture empties it around each test. The
 * picture choice is a plain function of a drawn number and is tested without any scene.
 */
#include "ScreenTest.h"

#include "DataFilePatch.h"
#include "app/EmptyScene.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/LoadingScene.h"
#include "scenes/LoadingTips.h"
#include "scenes/PubScene.h"
#include "scenes/TitleScene.h"

#include <set>

namespace {

std::string Text(int id) {
    return GGGameData::sharedGameData()->GetStringData(id);
}

class LoadingSceneTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // LoadIfEmpty() reads the file only into an empty list, so tips left by an earlier test
        // would hide a patched file.
        LoadingTips::Shared().Clear();
    }
    void TearDown() override {
        LoadingTips::Shared().Clear();
        ScreenTest::TearDown();
    }

    // The loading scene entered as the ready scene enters it, from the lobby.
    LoadingScene* enterFromTheLobby() {
        // The lobby must really run first: its teardown sets m_LobbyLeft and drops the sheets the
        // first test looks for.
        runScene(PubScene::scene());
        director().replaceScene(EmptyScene<LoadingScene>::scene());
        // Gives the replacement time to finish, so that the lobby is gone and the loading layer is
        // running.
        frames(3);
        return runningLayer<LoadingScene>();
    }

    // Whether one of the three fixture tips shows.
    bool showsATip() const {
        for (int id : {32020001, 32020002, 32020003}) {
            if (showsText(runningScene(), Text(id))) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LoadingSceneTest,
       ShowsAPictureItsCaptionATipAndTheSpinnerThenEntersTheBattleAfterFiveAndAHalfSeconds) {
    LoadingScene* loading = enterFromTheLobby();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTag(), kSceneLayerLoading);
    EXPECT_EQ(GGGameData::sharedGameData()->m_LobbyLeft, 1) << "set by the lobby's teardown";
    EXPECT_EQ(eng::SpriteFrameCache::instance().spriteFrameByName("pub_button_trophy_n.png"), nullptr)
        << "the lobby's sheets are gone";
    EXPECT_EQ(eng::SpriteFrameCache::instance().spriteFrameByName("common_new.png"), nullptr);

    bool captioned = false;
    // A picture's caption id is 31010210 plus its number, so picture 8 has 31010218. The picture
    // is random, hence any of the eight captions will do; 7 is left out because it is never shown.
    for (int n : {1, 2, 3, 4, 5, 6, 8, 9}) {
        captioned = captioned || showsText(loading, Text(31010210 + n));
    }
    EXPECT_TRUE(captioned);
    EXPECT_TRUE(showsATip());
    EffAnim* spinner = find<EffAnim>(loading);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), eng::Vec2(480, 124));
    EXPECT_NE(GGAnimationManager::sharedAnimationManager()->GetEffAnimationData(kAnimEff_loading_circle),
              nullptr);

    seconds(0.5);
    EXPECT_EQ(GGGameData::sharedGameData()->m_LobbyLeft, 0) << "cleared by the first tick";
    // 0.5 and 4.7 make 5.2 s, still short of 5.5; the next 0.4 s makes 5.6 and crosses it. The
    // frames already run on entry fit into the slack.
    seconds(4.7);
    EXPECT_EQ(runningLayer<LoadingScene>(), loading);
    seconds(0.4);
    frames(2);
    ASSERT_NE(runningLayer<PlayScene>(), nullptr);
    EXPECT_EQ(GGAnimationManager::sharedAnimationManager()->GetEffAnimationData(kAnimEff_loading_circle),
              nullptr)
        << "the spinner's animation left with the scene";
}

TEST_F(LoadingSceneTest, ALoadingSceneLeftEarlyDoesNotShortenTheNextOne) {
    enterFromTheLobby();
    // If these 3 seconds were carried over, the second scene would end after about 2.5 s and fail
    // the check at 5.2 s.
    seconds(3.0);
    director().replaceScene(EmptyScene<TitleScene>::scene());
    frames(3);
    ASSERT_EQ(runningLayer<LoadingScene>(), nullptr);

    director().replaceScene(EmptyScene<LoadingScene>::scene());
    frames(3);
    LoadingScene* second = runningLayer<LoadingScene>();
    ASSERT_NE(second, nullptr);
    seconds(5.2);
    EXPECT_EQ(runningLayer<LoadingScene>(), second) << "the full 5.5 s again";
    seconds(0.4);
    frames(2);
    EXPECT_NE(runningLayer<PlayScene>(), nullptr);
}

// The json replaces the whole tip file; showsTip tells whether a tip is expected on screen.
struct TipsCase {
    const char* name;
    const char* json;
    bool showsTip;
};

class LoadingTipsTest : public LoadingSceneTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(LoadingTipsTest, TheSceneComesUpWithAnyNumberOfTips) {
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/Tip_All.dat", GetParam().json));
    // An empty list is the risky case: the scene has to come up without a tip to draw.
    ASSERT_NE(enterFromTheLobby(), nullptr);
    EXPECT_EQ(showsATip(), GetParam().showsTip);
}

// A row with id 0 is no tip, so a list of such rows counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, LoadingTipsTest,
    ::testing::Values(TipsCase{"None", R"({"TipList": []})", false},
                      TipsCase{"OnlyZeroIds", R"({"TipList": [{"StringIndex": 0}]})", false},
                      TipsCase{"Unparsable", "{\"TipList\":", false},
                      TipsCase{"One", R"({"TipList": [{"StringIndex": 32020002}]})", true}),
    [](const ::testing::TestParamInfo<TipsCase>& info) { return info.param.name; });

TEST_F(LoadingSceneTest, EveryTipCanBeDrawnTheLastOneToo) {
    LoadingTips& tips = LoadingTips::Shared();
    tips.LoadIfEmpty();
    ASSERT_EQ(tips.Ids(), (std::vector<int>{32020001, 32020002, 32020003})) << "the 0 row is left out";
    // Fixed seeds make the draws repeatable, and 60 of them are ample to hit each of three tips. A
    // range one too short would miss 32020003.
    std::set<int> drawn;
    for (long seed = 1; seed <= 60; ++seed) {
        eng::Random::seed(seed);
        drawn.insert(tips.Draw());
    }
    EXPECT_EQ(drawn, (std::set<int>{32020001, 32020002, 32020003}));
}

// A raw random number and the picture it must lead to.
struct PictureCase {
    long draw;
    int picture;
};

class LoadingPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LoadingPictureTest, PictureSevenIsNeverShown) {
    EXPECT_EQ(LoadingScene::PictureNumber(GetParam().draw), GetParam().picture);
}

// The cases fit draw % 9 + 1 with 7 turned into 1: 15 gives 6, then 7, then 1, while 7 gives 8.
// The last case checks a draw near the top of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Draws, LoadingPictureTest,
                         ::testing::Values(PictureCase{0, 1}, PictureCase{6, 1}, PictureCase{15, 1},
                                           PictureCase{7, 8}, PictureCase{8, 9}, PictureCase{2147483646, 1}));

} // namespace
