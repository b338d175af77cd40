/*
 * Plays the intro on a simulated screen, from the rows of its script to the scene it leads to. A
 * test enters the scene, lets time pass with seconds() or frames(), taps next or skip, and finds
 * what is on screen by tag, because an element's tag is its script id. The parsed script is a
 * shared object that outlives the scene, so the fixture empties it around each test, and a test
 * with its own script file must write it before entering. The way out depends on the player: the
 * stage map for a new one, the lobby for one who has cleared castle 1.
 */
#include "ScreenTest.h"

#include "DataFilePatch.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "scenes/IntroScene.h"
#include "scenes/IntroScript.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"

namespace {

// Ids of the fixture script (tests/fixtures/data/Intro_All.json).
constexpr unsigned kCut1Picture = 100010101;
// Read from the right, an id holds two digits for the show and two for the cut; the fifth digit
// from the left is 1 for a picture and 2 for a text. So 100020102 is a text, show 2 of cut 1.
constexpr unsigned kCut1Text = 100020102;
constexpr unsigned kCut1TwoRows = 100020103;
constexpr unsigned kCut2Picture = 100010201;
constexpr unsigned kCut2Text = 100020202;
// Show 4 of a cut that has no show 3, so playback is expected to stop before it.
constexpr unsigned kCut2AfterAGap = 100020204;

class IntroSceneTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // With the shared script empty, entering the intro has to read the data file this test
        // sees, patched or not.
        IntroScript::Shared().Clear();
    }
    void TearDown() override {
        // Rows read from a patched file must not reach the next test.
        IntroScript::Shared().Clear();
        ScreenTest::TearDown();
    }

    IntroScene* enterIntro() {
        runScene(IntroScene::scene());
        return runningLayer<IntroScene>();
    }

    // The element of that id on screen, or null.
    eng::Node* element(unsigned id) const { return findTagged(runningScene(), static_cast<int>(id)); }
    // A text element is a progress timer wrapped around a label, which is how it can be typed out.
    // Null, a picture or a timer around something else gives an empty string instead of a crash.
    static std::string textOf(eng::Node* node) {
        auto* reveal = dynamic_cast<eng::ProgressTimer*>(node);
        auto* label = reveal ? dynamic_cast<eng::LabelTTF*>(reveal->getContent()) : nullptr;
        return label ? label->getString() : "";
    }
    // The cast is unchecked: pass only a text element already known to be on screen.
    static float revealed(eng::Node* node) { return static_cast<eng::ProgressTimer*>(node)->getPercentage(); }

    // The two buttons are told apart by their x alone, 889 for next and 885 for skip. Moving one
    // in the scene means changing the number here.
    eng::MenuItemSprite* nextButton() const { return menuButton(889); }
    eng::MenuItemSprite* skipButton() const { return menuButton(885); }
    // Comparing floats exactly works because both positions are whole numbers, which a float holds
    // without rounding.
    eng::MenuItemSprite* menuButton(float x) const {
        return find<eng::MenuItemSprite>(
            runningScene(), [x](eng::MenuItemSprite* item) { return item->getPosition().x == x; });
    }

    // A player who has cleared castle 1, back from the lobby's farmer.
    static void giveCastleOneAStar() {
        GGGameData* data = GGGameData::sharedGameData();
        data->AddStage(1);
        data->UpdateStageInfo(1, 2, 1000, 5);
        // The replay test expects this 4 back in StageKey, where a new player ends with 1.
        account().LastNormalCastle = 4;
    }
};

TEST_F(IntroSceneTest, TheScriptGroupsRowsByElementAndLooksThemUpWhateverTheirStringType) {
    enterIntro();
    const IntroScript& script = IntroScript::Shared();
    const IntroData* twoRows = script.Find(kCut1TwoRows);
    ASSERT_NE(twoRows, nullptr);
    // Two rows with the same id become two actions of one element, kept in file order.
    ASSERT_EQ(twoRows->Actions.size(), 2u);
    EXPECT_EQ(twoRows->Actions[0].Type, 0u);
    EXPECT_FLOAT_EQ(twoRows->Actions[0].Seconds, 0.25f);
    EXPECT_EQ(twoRows->Actions[1].Type, 1u);
    EXPECT_EQ(twoRows->Actions[1].StartValue, 20u);
    EXPECT_EQ(twoRows->StringIndex, 32010003u) << "the second row's element fields are ignored";
    EXPECT_EQ(twoRows->Position, eng::Vec2(480, 480));
    EXPECT_EQ(twoRows->Size, eng::Size(600, 40));
    EXPECT_EQ(script.Find(kCut1Text)->Position, eng::Vec2(480, 540)) << "y counts from the top";

    EXPECT_EQ(script.Find(IntroScript::GetParsingType(1, 0, 1, 3)), twoRows);
    // Changing only the second argument must still find the same element, so a caller need not
    // know whether a show is a picture or a text.
    EXPECT_EQ(script.Find(IntroScript::GetParsingType(1, 1, 1, 3)), twoRows);
    // Added to 100020103 itself, 990000 would make 101010103: the leading 1 and the closing 0103
    // survive, and these are what the lookup goes by.
    EXPECT_EQ(script.Find(IntroScript::GetParsingType(1, 2, 1, 3) + 990000), twoRows)
        << "the digits between intro and type are not read";
    // Cut and intro do count: neither cut 2 nor intro 2 has a show 3 to find.
    EXPECT_EQ(script.Find(IntroScript::GetParsingType(1, 0, 2, 3)), nullptr);
    EXPECT_EQ(script.Find(IntroScript::GetParsingType(2, 0, 1, 3)), nullptr);
}

TEST_F(IntroSceneTest, ANewPlayerWatchesEveryCutAndGoesOnToTheFirstCastle) {
    IntroScene* intro = enterIntro();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(element(kCut1Picture), nullptr);
    EXPECT_EQ(element(kCut1Text), nullptr);
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(skipButton()->isVisible());

    // The waits in this test add up, so changing one shifts each check after it. The text is up at
    // 0.5 s, the two-row element by 1.6 s, and the cut is complete by 2.5 s.
    seconds(0.5);
    eng::Node* text = element(kCut1Text);
    ASSERT_NE(text, nullptr) << "the text follows once the picture's wait is over";
    EXPECT_EQ(textOf(text), GGGameData::sharedGameData()->GetStringData(32010002));
    EXPECT_EQ(text->getPosition(), eng::Vec2(480, 540));
    seconds(0.5);
    // Half of the one-second reveal has passed, hence 50, with 5 points of slack for the frame
    // steps.
    EXPECT_NEAR(revealed(text), 50, 5) << "typed out from the left over a second";
    EXPECT_EQ(element(kCut1TwoRows), nullptr);

    seconds(0.6);
    eng::Node* twoRows = element(kCut1TwoRows);
    ASSERT_NE(twoRows, nullptr);
    EXPECT_EQ(revealed(text), 100);
    // 0.3 s is just more than the first action's 0.25 s wait, so the second action, which starts
    // at 20, must have begun.
    seconds(0.3);
    EXPECT_GE(revealed(twoRows), 20) << "the wait, then the reveal from 20 %";
    EXPECT_FALSE(nextButton()->isVisible());
    seconds(0.6);
    EXPECT_EQ(revealed(twoRows), 100);
    ASSERT_TRUE(nextButton()->isVisible()) << "the cut is complete";
    EXPECT_NE(element(kCut1Picture), nullptr) << "the cut's elements stay on screen";

    // The tap clears the finished cut and starts the next one, whose first picture is there
    // without any further wait.
    tap(nextButton());
    EXPECT_EQ(element(kCut1Picture), nullptr);
    EXPECT_FALSE(nextButton()->isVisible());
    ASSERT_NE(element(kCut2Picture), nullptr);
    seconds(0.6);
    ASSERT_NE(element(kCut2Text), nullptr) << "a reveal on a picture only takes its time";
    seconds(0.5);
    EXPECT_TRUE(nextButton()->isVisible()) << "show 3 is missing";
    // Rules out that show 4 is merely late: a gap in the numbering ends the cut.
    seconds(2.0);
    EXPECT_EQ(element(kCut2AfterAGap), nullptr) << "so show 4 never plays";

    tap(nextButton());
    // The change of scene needs some frames before the new layer is the running one.
    frames(3);
    EXPECT_NE(runningLayer<NewStageSelectScene>(), nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, 2);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 1);
}

TEST_F(IntroSceneTest, TheReplayFromTheLobbyReturnsToTheLobby) {
    giveCastleOneAStar();
    enterIntro();
    // Longer than cut 1 takes; a tap on next before the cut is complete would find the button
    // hidden.
    seconds(3.0);
    tap(nextButton());
    seconds(1.0);
    tap(nextButton());
    frames(3);
    EXPECT_NE(runningLayer<PubScene>(), nullptr);
    // Comes from LastNormalCastle, set by giveCastleOneAStar().
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 4);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, 2);
}

TEST_F(IntroSceneTest, SkipDuringTheFirstElementLeavesAtOnce) {
    enterIntro();
    tap(skipButton());
    // Checked before any frames() call: the element goes with the tap itself, not with the later
    // change of scene.
    EXPECT_EQ(element(kCut1Picture), nullptr);
    frames(3);
    EXPECT_NE(runningLayer<NewStageSelectScene>(), nullptr);

    giveCastleOneAStar();
    enterIntro();
    // Here the skip falls into the second element, the text that appears within the first 0.5 s.
    seconds(0.7);
    tap(skipButton());
    frames(3);
    EXPECT_NE(runningLayer<PubScene>(), nullptr);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores; json replaces the whole script file.
struct BrokenScriptCase {
    const char* name;
    const char* json;
};

class IntroBrokenScriptTest : public IntroSceneTest,
                              public ::testing::WithParamInterface<BrokenScriptCase> {};

// Whatever is wrong with the script, the next button has to appear within a second and lead on, or
// the player would be stuck in the intro.
TEST_P(IntroBrokenScriptTest, NeverStallsTheIntroWithoutAWayOut) {
    ASSERT_TRUE(
        testing_support::WritePatchedDataFile(writable.path(), "Data/Intro_All.dat", GetParam().json));
    enterIntro();
    seconds(1.0);
    ASSERT_TRUE(nextButton()->isVisible());
    tap(nextButton());
    frames(3);
    EXPECT_NE(runningLayer<NewStageSelectScene>(), nullptr);
}

// In order: JSON that breaks off, a cut that starts at show 2, a fifth digit of 3, which is
// neither picture nor text, and a text whose string id is not in the table.
INSTANTIATE_TEST_SUITE_P(
    Scripts, IntroBrokenScriptTest,
    ::testing::Values(
        BrokenScriptCase{"Unparsable", "{\"IntroList\": ["},
        BrokenScriptCase{"NoFirstElement",
                         R"({"IntroList": [{"Type": 100010102, "StringIndex": 32010001}]})"},
        BrokenScriptCase{"FirstElementOfNoKind",
                         R"({"IntroList": [{"Type": 100030101, "StringIndex": 32010001, "Timer": 1}]})"},
        BrokenScriptCase{"TextWithoutItsString",
                         R"({"IntroList": [{"Type": 100020101, "StringIndex": 99999999, "Timer": 1}]})"}),
    [](const ::testing::TestParamInfo<BrokenScriptCase>& info) { return info.param.name; });

TEST_F(IntroSceneTest, APictureNamedOutsideTheCutFolderIsNotLoaded) {
    ListStringData row;
    row.Index = 32019999;
    row.String = "../../ClientConfig.txt";
    // Puts the path straight into the string table, because a picture row names its file through a
    // string id.
    GGGameData::sharedGameData()->m_mapStringData[32019999] = row;
    ASSERT_TRUE(testing_support::WritePatchedDataFile(
        writable.path(), "Data/Intro_All.dat",
        R"({"IntroList": [{"Type": 100010101, "StringIndex": 32019999, "Timer": 1},
                          {"Type": 100020102, "StringIndex": 32010002, "Width": 600, "Height": 40, "Timer": 1}]})"));
    enterIntro();
    EXPECT_EQ(element(kCut1Picture), nullptr);
    // No time has passed since entering, so the refused picture's Timer of 1 was not waited for.
    ASSERT_NE(element(kCut1Text), nullptr) << "the cut goes on with its next element";
    EXPECT_EQ(testing_support::CountLogLines("ClientConfig.txt"), 0) << "no read was even tried";
}

TEST_F(IntroSceneTest, AnUnreadableScriptIsReadAgainOnTheNextEntry) {
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/Intro_All.dat", "not json"));
    enterIntro();
    // Being empty is what marks the script as still to be read; a failed parse must not leave it
    // looking loaded.
    EXPECT_TRUE(IntroScript::Shared().IsEmpty());
    ASSERT_TRUE(testing_support::WritePatchedDataFile(
        writable.path(), "Data/Intro_All.dat",
        R"({"IntroList": [{"Type": 100010101, "StringIndex": 32010001}]})"));
    // Nothing clears the script between the two entries, so the rows can only come from a second
    // read.
    enterIntro();
    EXPECT_FALSE(IntroScript::Shared().IsEmpty());
    EXPECT_NE(element(kCut1Picture), nullptr);
}

} // namespace
