/*
 * Runs the stage map on a test screen and checks which castles, islands, stars and arrow it shows,
 * how unlock effects play out, how far it drags and where its buttons lead. A test that needs
 * other progress than the fixture's writes it into the shared game data before runMap, because the
 * map reads it on entry. Then it taps, drags or lets time pass, and reads the outcome from the
 * map's nodes, the sound log and the scene changes. Campaign numbers (1 or 1001 for the first
 * castle) and marker indexes (from 0) are both in use.
 */
#include "StageMapScreenTest.h"

#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ResourceTables.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <vector>

namespace stage_map_test {
namespace {

GGGameData& Data() {
    return *GGGameData::sharedGameData();
}

class StageMapSceneTest : public StageMapScreenTest {
protected:
    // The markers and islands the player can see, by index.
    std::vector<int> shownCastles() const {
        std::vector<int> shown;
        // Walks all castles the map has, not just the opened ones, so a marker shown too far along
        // appears in the result as well.
        for (int index = 0; index < map->GetExtent().castles; ++index) {
            eng::MenuItem* marker = map->GetCastleMarker(index);
            if (marker && marker->isVisibleInTree()) {
                shown.push_back(index);
            }
        }
        return shown;
    }
    std::vector<int> shownIslands() const {
        std::vector<int> shown;
        for (int island = 0; island < map->GetExtent().continents; ++island) {
            eng::Sprite* continent = map->GetContinent(island);
            if (continent && continent->isVisibleInTree() && continent->getOpacity() > 0) {
                shown.push_back(island);
            }
        }
        return shown;
    }
    // The star frame a marker shows, 0 for none.
    int starsShown(int index, bool hard) const {
        eng::Sprite* star = map->GetStar(index, hard);
        // A missing star and a hidden one both read as 0. The -1 at the end means a star is shown
        // with none of the three frames, which no expectation here accepts.
        if (!star || !star->isVisibleInTree()) {
            return 0;
        }
        for (int stars = 1; stars <= 3; ++stars) {
            char name[32];
            // Two stars give "map_star_b_02.png" in the hard campaign and "map_star_a_02.png" in
            // the normal one.
            std::snprintf(name, sizeof name, hard ? "map_star_b_%02d.png" : "map_star_a_%02d.png", stars);
            if (star->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(name))) {
                return stars;
            }
        }
        return -1;
    }
    static std::vector<int> upTo(int last) {
        std::vector<int> indexes;
        for (int index = 0; index <= last; ++index) {
            indexes.push_back(index);
        }
        return indexes;
    }
    // Times the interface sound of that index was played.
    static int soundsPlayed(int index) {
        const std::string path = std::string("Sound/ogg/") + SoundEffUiNames[index] + ".ogg";
        const auto& calls = eng::AudioEngine::getInstance().calls();
        // Counts over the whole log rather than since the last runMap, so a test can tell that a
        // second visit added no play.
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const eng::AudioEngine::Call& call) {
                return call.op == eng::AudioEngine::Op::PlayEffect && call.path == path;
            }));
    }
    // The fixture's account comes with battle records, so they are cleared along with the rest;
    // what stays is castle 1 of each campaign at level 1.
    static void newAccount() {
        AccountInfo& account = Data().m_AccountInfo;
        account.StageInfoMap.clear();
        account.OpenedNormalCastle = 1;
        account.OpenedHardCastle = 1001;
        account.Level = 1;
        Data().StageKey = 1;
    }
    // A castle of the normal campaign just opened by a won battle.
    static void justOpened(int castle, int level) {
        // The chosen castle stays the one just won: justOpened(7, 10) leaves StageKey at 6, and
        // the map has to move the selection to castle 7 by itself.
        AccountInfo& account = Data().m_AccountInfo;
        account.OpenedNormalCastle = castle;
        account.NewOpenedCastle = castle;
        account.Level = level;
        Data().StageKey = castle - 1;
    }
};

TEST_F(StageMapSceneTest, ANewAccountSeesCastleOneAloneAtTheMapsLeftEnd) {
    newAccount();
    ASSERT_NE(runMap(), nullptr);
    EXPECT_EQ(shownCastles(), upTo(0));
    EXPECT_EQ(starsShown(0, false), 0);
    EXPECT_TRUE(shownIslands().empty());
    eng::Sprite* arrow = map->GetArrow(false);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisibleInTree());
    EXPECT_FALSE(map->GetArrow(true)->isVisible());
    EXPECT_EQ(arrow->getPosition(), StageMapLayout::CastlePoint(0) + eng::Vec2(-45, 30));
    EXPECT_TRUE(map->GetGlow(0)->isVisible());
    // Castle 1 at x 480 would leave the map's left end: it stops there.
    EXPECT_EQ(mapOffset(), eng::Vec2(0, 0));
    const auto& sounds = eng::AudioEngine::getInstance().calls();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const eng::AudioEngine::Call& call) {
        return call.op == eng::AudioEngine::Op::PlayMusic && call.loop &&
               call.path == std::string("Sound/ogg/") + BgmNames[1] + ".ogg";
    })) << "the map's music, looping";
}

// `lastOpened` must stay out of `starred`, because the test expects no star there.
struct CampaignCase {
    const char* name;
    int chosen;
    int lastOpened;
    std::vector<int> starred;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the type's namespace;
// a failure then prints the case's name instead of its bytes.
void PrintTo(const CampaignCase& c, std::ostream* out) {
    *out << c.name;
}

class StageMapCampaignTest : public StageMapSceneTest, public ::testing::WithParamInterface<CampaignCase> {};

// Only StageKey is set here; opened castles and stars come from the fixture's account. The chosen
// castle alone decides which campaign the map opens in.
TEST_P(StageMapCampaignTest, ShowsTheOpenedCastlesWithTheirStarsAndPointsAtTheLastOneChosen) {
    const CampaignCase& c = GetParam();
    const bool hard = StageMapLayout::IsHardCastle(c.chosen);
    Data().StageKey = c.chosen;
    ASSERT_NE(runMap(), nullptr);
    EXPECT_EQ(map->IsHardMode(), hard);
    EXPECT_EQ(shownCastles(), upTo(castleIndex(c.lastOpened)));
    for (int castle : c.starred) {
        const int index = castleIndex(castle);
        SCOPED_TRACE(castle);
        // The fixture's stars run 1, 2, 3 and start over: castle 6 has (6 - 1) % 3 + 1 = 3, castle
        // 11 has 2 and castle 1004 has 1.
        EXPECT_EQ(starsShown(index, hard), (StageMapLayout::CampaignCastle(castle) - 1) % 3 + 1);
        EXPECT_EQ(starsShown(index, !hard), 0);
    }
    EXPECT_EQ(starsShown(castleIndex(c.lastOpened), hard), 0) << "a castle without a record has no star";

    const eng::Vec2 chosen = StageMapLayout::CastlePoint(castleIndex(c.chosen));
    EXPECT_TRUE(map->GetArrow(hard)->isVisibleInTree());
    EXPECT_FALSE(map->GetArrow(!hard)->isVisible());
    EXPECT_EQ(map->GetArrow(hard)->getPosition(), chosen + eng::Vec2(-45, 30));
    // The chosen castle is brought to the middle of the 960 wide screen unless that would pull the
    // map off its left end: x 700 gives -220, while x 300 gives 0 instead of 180.
    EXPECT_EQ(mapOffset().x, std::min(0.0f, 480 - chosen.x));
}

INSTANTIATE_TEST_SUITE_P(Campaigns, StageMapCampaignTest,
                         ::testing::Values(CampaignCase{"Normal", 11, 12, {1, 2, 3, 6, 11}},
                                           CampaignCase{"Hard", 1004, 1005, {1001, 1002, 1003, 1004}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks follow one clock from entry: the castle has landed by 0.45 s, the smoke is gone by
// 1.2 s and the shake is over by 1.8 s.
TEST_F(StageMapSceneTest, ACastleJustOpenedDropsInWithSmokeOnce) {
    justOpened(7, 10);
    ASSERT_NE(runMap(), nullptr);
    eng::MenuItem* marker = map->GetCastleMarker(6);
    const eng::Vec2 place = StageMapLayout::CastlePoint(6);
    EXPECT_TRUE(marker->isVisible());
    // On entry the marker hangs 100 above its place. The request for the drop is already spent by
    // then, which keeps the effect from repeating on a later visit.
    EXPECT_EQ(marker->getPosition(), place + eng::Vec2(0, 100));
    EXPECT_EQ(Data().m_AccountInfo.NewOpenedCastle, 0);
    EXPECT_EQ(map->GetSelectedIndex(), 6);
    EXPECT_EQ(soundsPlayed(16), 1);
    // Castle 7 stands in an area already begun: its island shows at once, without an effect.
    EXPECT_EQ(shownIslands(), upTo(0));
    EXPECT_EQ(map->GetScrollView()->getContainer()->getChildByTag(NewStageSelectScene::kIslandEffectTag),
              nullptr);

    seconds(0.45);
    EXPECT_EQ(marker->getPosition(), place);
    // The smoke is a child of the marker, so one child fewer after 0.75 s shows that it was
    // removed and not just hidden.
    const std::size_t withSmoke = marker->getChildrenCount();
    seconds(0.75);
    EXPECT_EQ(marker->getChildrenCount(), withSmoke - 1) << "the smoke has gone";
    EXPECT_EQ(soundsPlayed(17), 1);
    EXPECT_TRUE(map->GetArrow(false)->isVisible());
    EXPECT_EQ(map->GetArrow(false)->getPosition(), place + eng::Vec2(-45, 30));
    seconds(0.6);
    EXPECT_EQ(map->GetScrollView()->getPosition(), eng::Vec2(0, 0)) << "the shake settles";

    // The next visit shows the castle where it stands.
    ASSERT_NE(runMap(), nullptr);
    // runMap has replaced `map`, so the marker is fetched anew. The sound log still holds the
    // first visit's play, hence 1 and not 0.
    EXPECT_EQ(map->GetCastleMarker(6)->getPosition(), place);
    EXPECT_EQ(soundsPlayed(16), 1);
}

struct AreaCase {
    const char* name;
    int level;
    bool islandEffect;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class StageMapAreaTest : public StageMapSceneTest, public ::testing::WithParamInterface<AreaCase> {};

// The castle drops in at all three levels; only the island depends on them. Castle 6 needs level
// (6 - 1) / 5 + 1 = 2, so 2 and 5 reveal island 0 and 1 leaves it hidden.
TEST_P(StageMapAreaTest, ACastleOpeningAnAreaRevealsItsIslandAtTheAreasLevel) {
    // Castle 6 begins island 0, which opens at level 2.
    justOpened(6, GetParam().level);
    ASSERT_NE(runMap(), nullptr);
    EXPECT_TRUE(shownIslands().empty());
    eng::Node* effect =
        map->GetScrollView()->getContainer()->getChildByTag(NewStageSelectScene::kIslandEffectTag);
    EXPECT_EQ(effect != nullptr, GetParam().islandEffect);
    seconds(2.5);
    EXPECT_EQ(map->GetCastleMarker(5)->getPosition(), StageMapLayout::CastlePoint(5))
        << "the castle dropped in";
    if (!GetParam().islandEffect) {
        EXPECT_TRUE(shownIslands().empty());
        return;
    }
    EXPECT_EQ(shownIslands(), upTo(0));
    eng::Sprite* island = map->GetContinent(0);
    EXPECT_EQ(island->getOpacity(), 255);
    EXPECT_EQ(island->getPosition(), StageMapLayout::ContinentAt(0).point);
    EXPECT_EQ(map->GetScrollView()->getContainer()->getChildByTag(NewStageSelectScene::kIslandEffectTag),
              nullptr);
    seconds(1.5);
    EXPECT_EQ(map->GetScrollView()->getPosition(), eng::Vec2(0, 0)) << "the shake settles";
}

INSTANTIATE_TEST_SUITE_P(Levels, StageMapAreaTest,
                         ::testing::Values(AreaCase{"AtTheAreasLevel", 2, true}, AreaCase{"Above", 5, true},
                                           AreaCase{"Below", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// `levelJustRose` becomes the NewOpenedContinent flag. `islandShown` is the state right on entry,
// so it is false in the row whose effect is still to reveal the island.
struct LaterVisitCase {
    const char* name;
    int level;
    bool levelJustRose;
    bool islandShown;
    bool islandEffect;
};

void PrintTo(const LaterVisitCase& c, std::ostream* out) {
    *out << c.name;
}

class StageMapLaterVisitTest : public StageMapSceneTest,
                               public ::testing::WithParamInterface<LaterVisitCase> {};

// On a later visit the effect needs both the flag and a level equal to the island's 2. At level 3,
// or at level 2 without the flag, the island simply stands there; at level 1 it stays hidden.
TEST_P(StageMapLaterVisitTest, AnIslandLeftHiddenOpensWhenTheLevelReachesIt) {
    const LaterVisitCase& c = GetParam();
    AccountInfo& account = Data().m_AccountInfo;
    account.OpenedNormalCastle = 6;
    account.Level = c.level;
    account.NewOpenedContinent = c.levelJustRose ? 1 : 0;
    Data().StageKey = 6;
    ASSERT_NE(runMap(), nullptr);
    EXPECT_EQ(map->GetScrollView()->getContainer()->getChildByTag(NewStageSelectScene::kIslandEffectTag) !=
                  nullptr,
              c.islandEffect);
    EXPECT_EQ(account.NewOpenedContinent != 0, c.levelJustRose && !c.islandEffect)
        << "only the island effect spends the flag";
    EXPECT_EQ(!shownIslands().empty(), c.islandShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, StageMapLaterVisitTest,
                         ::testing::Values(LaterVisitCase{"StillBelow", 1, false, false, false},
                                           LaterVisitCase{"RoseToExactlyTheLimit", 2, true, false, true},
                                           LaterVisitCase{"RosePastTheLimit", 3, true, true, false},
                                           LaterVisitCase{"ReachedLongAgo", 2, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class StageMapEarlyCastleTest : public StageMapSceneTest, public ::testing::WithParamInterface<int> {};

// Castle 6 begins the first island, so even level 10 reveals none here. The islands are read on
// entry and again after the drop to catch a late reveal.
TEST_P(StageMapEarlyCastleTest, CastlesTwoToFiveDropInWithoutAnyIsland) {
    justOpened(GetParam(), 10);
    ASSERT_NE(runMap(), nullptr);
    EXPECT_TRUE(shownIslands().empty());
    EXPECT_EQ(map->GetSelectedIndex(), GetParam() - 1);
    seconds(1.5);
    EXPECT_EQ(shownCastles(), upTo(GetParam() - 1));
    EXPECT_TRUE(shownIslands().empty());
}

INSTANTIATE_TEST_SUITE_P(Castles, StageMapEarlyCastleTest, ::testing::Values(2, 3, 4, 5));

TEST_F(StageMapSceneTest, DraggingStopsAtBothEndsOfTheMap) {
    ASSERT_NE(runMap(), nullptr);
    // The map is five screens of 960 wide, so its offset runs from 0 down to 960 - 4800 = -3840.
    const float leftEnd = 960 - 960 * 5;
    drag(eng::Vec2(200, 300), eng::Vec2(900, 380));
    EXPECT_EQ(mapOffset(), eng::Vec2(0, 0));
    // Eight drags of 800 make 6400, more than the 3840 there is to travel. Checking after each one
    // catches an overshoot on the way, and the 100 of vertical movement must not shift the map's
    // y.
    for (int k = 0; k < 8; ++k) {
        drag(eng::Vec2(900, 300), eng::Vec2(100, 200));
        EXPECT_GE(mapOffset().x, leftEnd);
        EXPECT_EQ(mapOffset().y, 0);
    }
    EXPECT_EQ(mapOffset().x, leftEnd);
    drag(eng::Vec2(300, 300), eng::Vec2(500, 300));
    EXPECT_EQ(mapOffset().x, leftEnd + 200);
    // A tutorial step locks the scrolling.
    map->SetScrollActive(false);
    // The locked drag leaves the offset at -3640. The same drag after unlocking ends at -3440, so
    // the locked one was dropped and not saved up.
    drag(eng::Vec2(300, 300), eng::Vec2(500, 300));
    EXPECT_EQ(mapOffset().x, leftEnd + 200);
    map->SetScrollActive(true);
    drag(eng::Vec2(300, 300), eng::Vec2(500, 300));
    EXPECT_EQ(mapOffset().x, leftEnd + 400);
}

struct ExtentCase {
    const char* name;
    bool newMap01;
    bool newMap02;
    int castles;
    int islands;
    float widths;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
    *out << c.name;
}

class StageMapExtentTest : public StageMapSceneTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(StageMapExtentTest, TheUpdateFlagsSetHowMuchOfTheMapExists) {
    const ExtentCase& c = GetParam();
    Data().m_NewMap01 = c.newMap01;
    Data().m_NewMap02 = c.newMap02;
    // All castles of the extent are opened so that the markers shown equal its size. Key 200 lies
    // past both 80 and 150 and so tests the fallback to the last castle.
    Data().m_AccountInfo.OpenedNormalCastle = c.castles;
    Data().StageKey = 200;
    ASSERT_NE(runMap(), nullptr);
    EXPECT_NE(map->GetCastleMarker(c.castles - 1), nullptr);
    EXPECT_EQ(map->GetCastleMarker(c.castles), nullptr);
    EXPECT_EQ(shownCastles().size(), static_cast<std::size_t>(c.castles));
    EXPECT_NE(map->GetContinent(c.islands - 1), nullptr);
    EXPECT_EQ(map->GetContinent(c.islands), nullptr);
    EXPECT_EQ(map->GetScrollView()->minContainerOffset().x, 960 - 960 * c.widths);
    EXPECT_EQ(map->GetSelectedIndex(), c.castles - 1) << "a key past the last castle selects the last";
    Data().m_NewMap01 = false;
    Data().m_NewMap02 = false;
}

// The second flag on top of the first adds width only: 150 castles and 24 islands stay, while 6
// screens become 7.5, which puts the far end at 960 - 7200 = -6240.
INSTANTIATE_TEST_SUITE_P(Flags, StageMapExtentTest,
                         ::testing::Values(ExtentCase{"Neither", false, false, 80, 15, 5},
                                           ExtentCase{"NewMap01", true, false, 150, 24, 6},
                                           ExtentCase{"Both", true, true, 150, 24, 7.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageMapSceneTest, TheSwitchButtonShowsTheOtherCampaignWithoutUnlockEffects) {
    ASSERT_NE(runMap(), nullptr);
    // The switch is found as the visible item that is not the back button. A tap hides it and
    // shows its counterpart, so the same search later finds the way back.
    auto* toHard = find<eng::MenuItem>(map->m_pMainMenu, [](eng::MenuItem* item) {
        return item->isVisible() && item->getTag() != NewStageSelectScene::kBackButtonTag;
    });
    ASSERT_NE(toHard, nullptr);
    tap(toHard);
    EXPECT_TRUE(map->IsHardMode());
    EXPECT_FALSE(toHard->isVisible());
    EXPECT_EQ(shownCastles(), upTo(4));
    EXPECT_EQ(map->GetCastleMarker(4)->getPosition(), StageMapLayout::CastlePoint(4));
    EXPECT_EQ(starsShown(0, true), 1);
    EXPECT_EQ(starsShown(2, true), 3);
    EXPECT_EQ(starsShown(2, false), 0);
    EXPECT_TRUE(map->GetArrow(true)->isVisible());
    EXPECT_FALSE(map->GetArrow(false)->isVisible());

    auto* toNormal = find<eng::MenuItem>(map->m_pMainMenu, [](eng::MenuItem* item) {
        return item->isVisible() && item->getTag() != NewStageSelectScene::kBackButtonTag;
    });
    ASSERT_NE(toNormal, nullptr);
    tap(toNormal);
    EXPECT_FALSE(map->IsHardMode());
    EXPECT_EQ(shownCastles(), upTo(11));
    EXPECT_EQ(starsShown(2, false), 3);
    EXPECT_EQ(starsShown(2, true), 0);
}

TEST_F(StageMapSceneTest, TheBackKeyClosesThePageFirstThenLeavesForTheLobby) {
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_EQ(map->m_nChildPopupCount, 1);
    backKey();
    EXPECT_FALSE(page()->IsShown());
    EXPECT_EQ(map->m_nChildPopupCount, 0);
    EXPECT_TRUE(sceneChanges().empty() || sceneChanges().back() == "NewStageSelectScene");
    // The map takes touches again.
    tapCastle(2);
    EXPECT_TRUE(page()->IsShown());
    EXPECT_EQ(page()->GetCastle(), 2);
    backKey();
    // Noted just before the press that leaves, so callsSince skips the music the map started
    // itself.
    const std::size_t soundsBefore = eng::AudioEngine::getInstance().callCount();
    backKey();
    frames(3);
    ASSERT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back(), "PubScene");
    const std::vector<eng::AudioEngine::Call> sounds =
        eng::AudioEngine::getInstance().callsSince(soundsBefore);
    std::vector<eng::AudioEngine::Call> music;
    std::copy_if(
        sounds.begin(), sounds.end(), std::back_inserter(music), [](const eng::AudioEngine::Call& call) {
            return call.op == eng::AudioEngine::Op::PlayMusic || call.op == eng::AudioEngine::Op::StopMusic;
        });
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front().op, eng::AudioEngine::Op::StopMusic) << "the map's music stops as it goes";
    EXPECT_EQ(music.back().op, eng::AudioEngine::Op::PlayMusic) << "and the lobby starts its own";
    EXPECT_EQ(music.back().path, std::string("Sound/ogg/") + BgmNames[0] + ".ogg");
}

TEST_F(StageMapSceneTest, TheBackButtonLeadsToTheLobby) {
    ASSERT_NE(runMap(), nullptr);
    tap(map->m_pMainMenu->getChildByTag(NewStageSelectScene::kBackButtonTag));
    frames(3);
    ASSERT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back(), "PubScene");
}

// Castle 11 needs level (11 - 1) / 5 + 1 = 3 and castle 10 needs 2, so at level 2 the one is
// refused and its neighbour opens.
TEST_F(StageMapSceneTest, ACastleAboveTheAccountsLevelAnswersWithAMessageOnly) {
    Data().m_AccountInfo.Level = 2;
    ASSERT_NE(runMap(), nullptr);
    tapCastle(11);
    EXPECT_FALSE(page()->IsShown());
    MessagePopup* message = messageOn(map, 40010004);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Data().StageKey, 3) << "the choice stays";
    // Index 9 is castle 10, which level 2 allows, so a page that stays shut is due to the message.
    // The marker is tapped directly, because tapCastle may need to drag a map that takes no touch.
    tap(map->GetCastleMarker(9));
    EXPECT_FALSE(page()->IsShown()) << "the map is without touch under the message";

    ASSERT_TRUE(untilAtRest(message));
    tap(message->GetButtonMenu()->getChildByTag(kTagPopupStandardButton));
    EXPECT_EQ(messageOn(map, 40010004), nullptr);
    EXPECT_EQ(map->m_nChildPopupCount, 0);
    tapCastle(10);
    EXPECT_TRUE(page()->IsShown());
    EXPECT_EQ(page()->GetCastle(), 10);
}

class StageMapAfterSpecialBattleTest : public StageMapSceneTest,
                                       public ::testing::WithParamInterface<std::pair<int, int>> {};

// The pair is StageKind and StageKey of the special battle. The map replaces both on entry, with
// kind 2 and the castle in LastNormalCastle, so castle 8 ends up selected at index 7.
TEST_P(StageMapAfterSpecialBattleTest, SelectsTheLastNormalCastle) {
    Data().StageKind = GetParam().first;
    Data().StageKey = GetParam().second;
    Data().m_AccountInfo.LastNormalCastle = 8;
    ASSERT_NE(runMap(), nullptr);
    EXPECT_EQ(Data().StageKey, 8);
    EXPECT_EQ(Data().StageKind, 2);
    EXPECT_FALSE(map->IsHardMode());
    EXPECT_EQ(map->GetSelectedIndex(), 7);
}

INSTANTIATE_TEST_SUITE_P(Battles, StageMapAfterSpecialBattleTest,
                         ::testing::Values(std::make_pair(1, 10001), std::make_pair(100, 20003)));

// AutoPlayResult makes the map open the page of StageKey's castle on entry, without a tap, and the
// page counts as an open popup like one opened by hand.
TEST_F(StageMapSceneTest, AfterAnInstantAutoPlayClearThePageOfThatCastleIsBack) {
    Data().m_AccountInfo.AutoPlayResult = 1;
    Data().StageKey = 5;
    ASSERT_NE(runMap(), nullptr);
    EXPECT_TRUE(page()->IsShown());
    EXPECT_EQ(page()->GetCastle(), 5);
    EXPECT_EQ(map->m_nChildPopupCount, 1);
    tap(map->m_pMainMenu->getChildByTag(NewStageSelectScene::kBackButtonTag));
    frames(2);
    EXPECT_TRUE(sceneChanges().empty() || sceneChanges().back() == "NewStageSelectScene")
        << "the back button under the page does nothing";
    tap(page()->GetCloseButton());
    EXPECT_FALSE(page()->IsShown());
    EXPECT_TRUE(map->m_pMainMenu->isTouchEnabled());
}

class StageMapTutorialTest : public StageMapSceneTest,
                             public ::testing::WithParamInterface<std::pair<std::vector<int>, int>> {};

// The mask names one castle, the last starred among the first four, and does not add them up:
// castles 1 to 3 give 4 and not 1 + 2 + 4 = 7. A star on castle 5 changes nothing, so that row
// stays at 8.
TEST_P(StageMapTutorialTest, TheStarsOfTheFirstFourCastlesPickTheTutorial) {
    Data().m_AccountInfo.StageInfoMap.clear();
    for (int castle : GetParam().first) {
        Data().AddStage(castle);
        Data().GetStageInfoWithCastleNum(castle)->Star = 1;
    }
    ASSERT_NE(runMap(), nullptr);
    EXPECT_EQ(map->m_nPendingTutorialMask, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Records, StageMapTutorialTest,
                         ::testing::Values(std::make_pair(std::vector<int>{}, 0),
                                           std::make_pair(std::vector<int>{1}, 1),
                                           std::make_pair(std::vector<int>{1, 2, 3}, 4),
                                           std::make_pair(std::vector<int>{1, 2, 3, 4, 5}, 8)));

} // namespace
} // namespace stage_map_test
