/*
 * Builds the lobby from a prepared account and checks what stands in it: badges, heroes, button
 * states, countdown texts, puzzle props and holiday pictures. A test sets account or game data
 * first, calls enterLobby() to build the scene from it, then looks nodes up by tag, picture frame
 * or text. Data changed afterwards reaches the open lobby through NewCheck(),
 * SetTouchEnable(true), RefreshProps() or the passing of a second, depending on the part
 * concerned. Tests that enter twice call director().reset() in between, so the second lobby is
 * built afresh from the changed data.
 */
#include "LobbyTest.h"

#include "app/PopupTypes.h"
#include "resources/LabelTTF.h"

namespace {

using lobby_test::CompleteSet;
using lobby_test::LobbyTest;

// A button and its badge share one tag: item(tag) gives the button in the menu, while
// getChildByTag(tag) on the lobby gives the badge, a direct child of the scene.
constexpr int kTrophyTag = 7;
constexpr int kFriendTag = 8;
constexpr int kMailTag = 9;
constexpr int kSettingTag = 10;
constexpr int kRankTag = 14;
constexpr int kEventListTag = 6;

TEST_F(LobbyTest, BadgesFollowTheAccountsFlagsAndTheHeroesStandByTheirSkills) {
    account().NewMailBadge = 1;
    account().NewSettingBadge = 1;
    account().NewFriendBadge = 0;
    // With 0 here the lobby leaves out the child tagged 31, checked below; the other heroes do not
    // depend on it.
    account().YouSkill = 0;
    // The login reply's name, which the account reply does not carry.
    account().SetNickName("Tester");
    PubScene* pub = enterLobby();
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(pub->getTag(), kSceneLayerPub);

    // Badges are built for all six buttons whatever the flags say, and a flag only switches
    // visibility. Hence the null checks here and the separate isVisible() checks after the loop.
    for (int tag : {kTrophyTag, kFriendTag, kMailTag, kSettingTag, kRankTag, kEventListTag}) {
        ASSERT_NE(item(tag), nullptr) << tag;
        ASSERT_NE(pub->getChildByTag(tag), nullptr) << "badge " << tag;
        EXPECT_TRUE(showsFrame(pub->getChildByTag(tag), "common_new.png"));
    }
    EXPECT_TRUE(pub->getChildByTag(kTrophyTag)->isVisible())
        << "the fixture account can claim an achievement";
    EXPECT_FALSE(pub->getChildByTag(kFriendTag)->isVisible());
    EXPECT_TRUE(pub->getChildByTag(kMailTag)->isVisible());
    EXPECT_TRUE(pub->getChildByTag(kSettingTag)->isVisible());
    EXPECT_FALSE(pub->getChildByTag(kRankTag)->isVisible());
    EXPECT_FALSE(pub->getChildByTag(kEventListTag)->isVisible());
    // The badge sits on the button's top right corner: 66 x 66 frames at (191, 40).
    EXPECT_EQ(pub->getChildByTag(kMailTag)->getPosition(), eng::Vec2(191 + 28, 40 + 28));

    EXPECT_NE(pub->getChildByTag(18), nullptr) << "the cannon hero always stands";
    EXPECT_NE(pub->getChildByTag(25), nullptr);
    EXPECT_EQ(pub->getChildByTag(31), nullptr) << "You has no skill chosen";
    EXPECT_NE(pub->getChildByTag(37), nullptr);
    EXPECT_NE(pub->getChildByTag(43), nullptr) << "the goat always stands";
    EXPECT_TRUE(showsText(pub, lobby_test::Text(33010287))) << "the extreme button";
    EXPECT_TRUE(showsText(pub, lobby_test::Text(33010286))) << "the stage button";
    EXPECT_TRUE(showsText(pub, "Tester")) << "the top bar";
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(account().AutoPlayResult, 0);
}

TEST_F(LobbyTest, TheFifthBadgeFlagShowsTheLobbysChildTaggedEleven) {
    PubScene* pub = enterLobby();
    // getChildByTag() looks at direct children only, so the stage button with the same tag, one
    // level down in the menu, is not found.
    ASSERT_EQ(pub->getChildByTag(11), nullptr) << "the stage button, tagged 11, sits in the menu";
    eng::Node* mark = eng::Node::create();
    // The third argument is the tag. It gives NewCheck() a direct child to switch, since the lobby
    // builds none with tag 11 itself.
    pub->addChild(mark, 0, 11);
    account().LobbyFifthBadge = 1;
    pub->NewCheck();
    EXPECT_TRUE(mark->isVisible());
    account().LobbyFifthBadge = 0;
    // NewCheck() has to hide as well as show: it copies the flag's present value and does not
    // merely react to a set one.
    pub->NewCheck();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(item(11)->isVisible()) << "the stage button itself is left alone";
}

TEST_F(LobbyTest, ABadgeSetWhileTheLobbyIsOpenShowsWhenItsMenuComesBack) {
    account().NewMailBadge = 0;
    PubScene* pub = enterLobby();
    account().NewMailBadge = 1;
    EXPECT_FALSE(pub->getChildByTag(kMailTag)->isVisible());
    // Setting the flag alone changes nothing on screen. Turning the lobby's touch back on, as
    // happens when a popup has closed, makes it read the badge flags again.
    pub->SetTouchEnable(true);
    EXPECT_TRUE(pub->getChildByTag(kMailTag)->isVisible());
}

// One winner and the flag expected for it. A null frame means that no flag sprite may be on the
// button; name becomes the test's suffix, so it must be unique and free of spaces.
struct FlagCase {
    const char* name;
    const char* nation;
    const char* frame;
};

class LobbyFlagTest : public LobbyTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LobbyFlagTest, TheCountryRankingButtonCarriesLastPeriodsWinner) {
    // The nation must be set before the lobby is entered, because the button gets its flag while
    // the scene is built.
    account().SetRankNation(GetParam().nation);
    enterLobby();
    eng::MenuItemSprite* country = button("pub_button_countryrank_n.png");
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->getPosition(), eng::Vec2(410, 40));
    // Searching for either frame lets the empty case prove that both are absent, and lets a wrong
    // flag be found and then fail the frame check below.
    eng::Sprite* flag = find<eng::Sprite>(country, [](eng::Sprite* sprite) {
        return showsFrame(sprite, "pub_flag3_KOR.png") || showsFrame(sprite, "pub_flag3_ETC.png");
    });
    if (!GetParam().frame) {
        EXPECT_EQ(flag, nullptr);
        return;
    }
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(showsFrame(flag, GetParam().frame));
    // This position is relative to the flag's parent, unlike the button's (410, 40): (33, 33) is
    // the middle of a 66 x 66 frame.
    EXPECT_EQ(flag->getPosition(), eng::Vec2(33, 33));
}

INSTANTIATE_TEST_SUITE_P(Nations, LobbyFlagTest,
                         ::testing::Values(FlagCase{"OwnFlag", "KOR", "pub_flag3_KOR.png"},
                                           FlagCase{"NoFlagOfItsOwn", "XYZ", "pub_flag3_ETC.png"},
                                           FlagCase{"NoWinner", "", nullptr}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

// The two countdowns decide the button's state: a start above zero means not yet begun, a start of
// zero with time left means running, and both at zero mean over. The shown text counts down to the
// start in the first state and to the end in the second.
struct CountdownCase {
    const char* name;
    float startSeconds;
    float endSeconds;
    bool enabled;
    const char* shown;
};

class LobbyEventStageTest : public LobbyTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(LobbyEventStageTest, TheButtonWorksOnlyWhileTheEventStageRuns) {
    account().EventStageStartCountdown = GetParam().startSeconds;
    account().EventStageEndCountdown = GetParam().endSeconds;
    enterLobby();
    eng::MenuItemSprite* stage = button("pub_button_dungeon_n.png");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->isEnabled()) << "off until the first tick";

    // One second brings the first tick, which sets both the enabled state and the text.
    seconds(1.0);
    EXPECT_EQ(stage->isEnabled(), GetParam().enabled);
    std::vector<std::string> texts;
    for (eng::LabelTTF* label : visibleLabels(stage)) {
        texts.push_back(label->getString());
    }
    // Comparing whole lists also proves that exactly one label is visible on the button.
    EXPECT_EQ(texts, std::vector<std::string>{GetParam().shown});
}

// Each expected text is the countdown less one second, fraction dropped: 7200.5 becomes 7199.5 and
// shows 01:59:59, 3600.5 becomes 3599.5 and shows 59:59 without an hour part. 3725.5 past two days
// leaves 3724, which is 1 h, 2 min and 4 s. The extra half second keeps the result away from a
// whole-second boundary.
INSTANTIATE_TEST_SUITE_P(Countdowns, LobbyEventStageTest,
                         ::testing::Values(CountdownCase{"BeforeTheStart", 7200.5f, 90000, false, "01:59:59"},
                                           CountdownCase{"Running", 0, 3600.5f, true, "59:59"},
                                           CountdownCase{"RunningForDays", 0, 2 * 86400 + 3725.5f, true,
                                                         "2Day 01:02:04"},
                                           CountdownCase{"Over", 0, 0, false, "00:00"}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return info.param.name; });

TEST_F(LobbyTest, TheCrossPromotionButtonStandsOnlyWhileItsEventRuns) {
    enterLobby();
    eng::MenuItemSprite* cross = button("pup_button_gold_n.png");
    ASSERT_NE(cross, nullptr);
    tap(cross);
    const auto calls = java->callsOf(lobby_test::kPlatformClass, "CrossTarvolt");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0).text(), "40213");

    director().reset();
    // Removing this one event takes the button out of the menu altogether. The other promotion
    // button still being there shows that the rest of the menu was built.
    GGGameData::sharedGameData()->EraseEventType(17);
    enterLobby();
    EXPECT_EQ(button("pup_button_gold_n.png"), nullptr);
    EXPECT_NE(button("pup_button_combo_n.png"), nullptr);
}

TEST_F(LobbyTest, WithoutEventsTheEventListButtonIsHiddenAndDisabled) {
    enterLobby();
    EXPECT_TRUE(item(kEventListTag)->isVisible());
    EXPECT_TRUE(item(kEventListTag)->isEnabled());

    director().reset();
    // Unlike the cross-promotion button, this one is still built when there are no events, so
    // item() finds it and its two switches can be read.
    GGGameData::sharedGameData()->m_mapEventData.clear();
    enterLobby();
    EXPECT_FALSE(item(kEventListTag)->isVisible());
    EXPECT_FALSE(item(kEventListTag)->isEnabled());
}

TEST_F(LobbyTest, TheLitWoodenDollAndItsBubbleShowWhileANewXManWaitsInTheBook) {
    account().LobbyXmanBadge = 1;
    PubScene* pub = enterLobby();
    // Finds a sprite by frame even when it is hidden. Both dolls are always built, and the flag
    // decides which of them is visible.
    auto doll = [&](const char* frame) {
        return find<eng::Sprite>(pub, [frame](eng::Sprite* sprite) { return showsFrame(sprite, frame); });
    };
    ASSERT_NE(doll("Ch_woodendoll_pubidle_01.png"), nullptr);
    ASSERT_NE(doll("Ch_woodendoll_pubidle_02.png"), nullptr);
    EXPECT_FALSE(doll("Ch_woodendoll_pubidle_01.png")->isVisible());
    EXPECT_TRUE(doll("Ch_woodendoll_pubidle_02.png")->isVisible());
    EXPECT_TRUE(showsText(pub, lobby_test::Text(39010029)));

    account().LobbyXmanBadge = 0;
    // The lobby picks the flag up by itself within a second; no refresh call is needed here.
    seconds(1.0);
    EXPECT_TRUE(doll("Ch_woodendoll_pubidle_01.png")->isVisible());
    EXPECT_FALSE(doll("Ch_woodendoll_pubidle_02.png")->isVisible());
    EXPECT_FALSE(showsText(pub, lobby_test::Text(39010029)));
}

TEST_F(LobbyTest, ANewPuzzlePieceLightsThePuzzleTable) {
    // Asks for lobby() at each call, because the second half of the test runs on a new scene.
    auto hint = [&] {
        return find<eng::Sprite>(lobby(),
                                 [](eng::Sprite* sprite) { return playing(sprite, "Ch_puzzle_pubidle"); });
    };
    // The fixture account's pieces 2, 5 and 1003 wait to be placed.
    enterLobby();
    EXPECT_TRUE(showsText(lobby(), lobby_test::Text(39010022)));
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(hint()->isVisible());

    director().reset();
    // After Init() no piece is left waiting. The hint sprite is still built and still plays, but
    // stays hidden.
    PuzzleManager::sharedPuzzleManager()->Init();
    enterLobby();
    EXPECT_FALSE(showsText(lobby(), lobby_test::Text(39010022)));
    ASSERT_NE(hint(), nullptr);
    EXPECT_FALSE(hint()->isVisible());
}

TEST_F(LobbyTest, APuzzleSetCompletedWhileTheLobbyIsOpenFadesItsPropsIn) {
    CompleteSet(0);
    PubScene* pub = enterLobby();
    // Collects every match instead of the first, so that a prop added twice shows up as a count of
    // 2.
    auto props = [&](const char* frame) {
        std::vector<eng::Sprite*> found;
        walk(pub, [&](eng::Node* node) {
            if (showsFrame(node, frame)) {
                found.push_back(static_cast<eng::Sprite*>(node));
            }
        });
        return found;
    };
    ASSERT_EQ(props("Pub_prop_01.png").size(), 1u) << "set 0 was complete before";
    // Props of a set finished before entering are put up at once, at depth 0 and without a white
    // picture. Those arriving later use depths 4 and 5.
    EXPECT_EQ(props("Pub_prop_01.png")[0]->getZOrder(), 0);
    EXPECT_TRUE(props("Pub_prop_01_white.png").empty());
    EXPECT_TRUE(props("Pub_prop_02.png").empty());

    CompleteSet(3);
    // CompleteSet() changes only the puzzle data; the open lobby adds the props of set 3 when told
    // to refresh.
    pub->RefreshProps();
    for (const char* frame : {"Pub_prop_02.png", "Pub_prop_06.png"}) {
        ASSERT_EQ(props(frame).size(), 1u) << frame;
        EXPECT_EQ(props(frame)[0]->getZOrder(), 5);
        EXPECT_EQ(props(frame)[0]->getOpacity(), 0);
    }
    ASSERT_EQ(props("Pub_prop_02_white.png").size(), 1u);
    // The white picture lies one step below the coloured prop, which fades in over it from opacity
    // 0.
    EXPECT_EQ(props("Pub_prop_02_white.png")[0]->getZOrder(), 4);
    EXPECT_EQ(props("Pub_prop_02_white.png")[0]->getPosition(), eng::Vec2(543, 529));
    // The fade takes about one second: halfway, opacity is near 127, inside the 100 to 155 band,
    // and after 1.1 s in total it has reached 255.
    seconds(0.5);
    EXPECT_GT(props("Pub_prop_02.png")[0]->getOpacity(), 100);
    EXPECT_LT(props("Pub_prop_02.png")[0]->getOpacity(), 155);
    seconds(0.6);
    EXPECT_EQ(props("Pub_prop_02.png")[0]->getOpacity(), 255);

    pub->RefreshProps();
    EXPECT_EQ(props("Pub_prop_02.png").size(), 1u) << "a second refresh adds nothing";
    EXPECT_EQ(props("Pub_prop_01.png").size(), 1u);
}

TEST_F(LobbyTest, InTheHolidaySeasonTheTavernWearsItsHolidayDress) {
    GGGameData::sharedGameData()->m_HolidayEvent = true;
    // The holiday picture of prop 03 needs its set complete; the season changes the frame used,
    // not which props stand.
    CompleteSet(1);
    PubScene* pub = enterLobby();
    EXPECT_TRUE(playing(pub->getChildByTag(25), "Ch_kang_pubidle_hh"));
    EXPECT_NE(find<eng::Sprite>(pub, [](eng::Sprite* s) { return showsFrame(s, "Pub_prop_03_hh.png"); }),
              nullptr);
    EXPECT_NE(find<eng::Sprite>(
                  pub, [](eng::Sprite* s) { return showsFrame(s, "Ch_woodendoll_pubidle_hh_01.png"); }),
              nullptr);
}

} // namespace
