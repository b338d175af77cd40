#include "SceneryTest.h"

#include "app/GGAnimationManager.h"
#include "battle/GGStageManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// --- earthquakes ---

// EarthQuake(0.3, 3, 3) shakes the battle layer within 3 pixels for 0.3 s and leaves it at rest.
TEST_F(SceneryTest, EarthQuakeShakesTheLayerWithinItsRange) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    frames(1);
    Stage().EarthQuake(0.3f, 3, 3);
    int shaking = 0;
    bool moved = false;
    while (battle->getActionByTag(GGStageManager::kEarthQuakeActionTag) && shaking < 100) {
        frames(1);
        ++shaking;
        EXPECT_LE(std::fabs(battle->getPositionX()), 3.0f);
        EXPECT_LE(std::fabs(battle->getPositionY()), 3.0f);
        moved = moved || battle->getPosition() != eng::Vec2(0, 0);
    }
    EXPECT_TRUE(moved);
    // 0.3 s is 19.2 frames of 1/64 s; the first step is free.
    EXPECT_EQ(21, shaking);
    EXPECT_EQ(eng::Vec2(0, 0), battle->getPosition());
}

struct OverlapCase {
    const char* name;
    float first;
    int framesBetween;
    float second;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

// A cannon hit during the goat's long shake, a long shake during a hit's, two hits on one frame.
const OverlapCase kOverlaps[] = {
    {"ShortInsideLong", 5.1f, 10, 0.3f},
    {"LongAfterShort", 0.3f, 5, 2.0f},
    {"SameFrame", 0.3f, 0, 0.3f},
};

class EarthQuakeOverlapTest : public SceneryTest, public ::testing::WithParamInterface<OverlapCase> {};

// However quakes overlap, the layer ends where it rests, and only one shake runs at a time.
TEST_P(EarthQuakeOverlapTest, OverlappingQuakesLeaveTheLayerAtRest) {
    const OverlapCase& c = GetParam();
    ASSERT_NE(nullptr, StartBattle(2, 1));
    frames(1);
    Stage().EarthQuake(c.first, 10, 2);
    frames(c.framesBetween);
    Stage().EarthQuake(c.second, 3, 3);
    EXPECT_EQ(1u, battle->getNumberOfRunningActions());
    for (int i = 0; i < 64 * 6 && battle->getActionByTag(GGStageManager::kEarthQuakeActionTag); ++i) {
        frames(1);
        // The second quake's own range holds from its start: the first one is over.
        EXPECT_LE(std::fabs(battle->getPositionX()), 3.0f);
    }
    EXPECT_EQ(nullptr, battle->getActionByTag(GGStageManager::kEarthQuakeActionTag));
    EXPECT_EQ(eng::Vec2(0, 0), battle->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Overlaps, EarthQuakeOverlapTest, ::testing::ValuesIn(kOverlaps),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// --- drummer ---

bool ShowsIdleFrame(const eng::Sprite* drummer) {
    const GGAnimationData* idle =
        GGAnimationManager::sharedAnimationManager()->GetAnimationData(kAnimChar_Drummer, kAnimState_Idle);
    if (!idle) {
        return false;
    }
    return std::any_of(idle->Frames.begin(), idle->Frames.end(),
                       [drummer](const auto& frame) { return drummer->isFrameDisplayed(frame.get()); });
}

class DrumTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        ASSERT_NE(nullptr, StartBattle(2, 1));
        // No wave starts, so only the test beats the drum.
        GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
        frames(1);
        drummer = Stage().GetDrummer();
        ASSERT_NE(nullptr, drummer);
        ASSERT_NE(nullptr, GGAnimationManager::sharedAnimationManager()->GetAnimationData(kAnimChar_Drummer,
                                                                                          kAnimState_Play));
        ASSERT_TRUE(ShowsIdleFrame(drummer));
    }

    eng::Sprite* drummer = nullptr;
};

// One drum roll: the sound once and three beats of one second, then back to idling.
TEST_F(DrumTest, ARollIsThreeBeatsThenIdle) {
    const int sounds = DrumSounds();
    Stage().PlayDrum();
    EXPECT_EQ(sounds + 1, DrumSounds());
    const int expected[] = {0, 1, 2};
    for (int beat : expected) {
        seconds(0.5);
        EXPECT_EQ(beat, Stage().GetDrumReplayCount());
        EXPECT_FALSE(ShowsIdleFrame(drummer)) << "beat " << beat;
        seconds(0.5);
    }
    seconds(0.1);
    EXPECT_EQ(0, Stage().GetDrumReplayCount());
    EXPECT_TRUE(ShowsIdleFrame(drummer));
    EXPECT_EQ(1u, drummer->getNumberOfRunningActions());
    EXPECT_EQ(sounds + 1, DrumSounds());
}

// A new wave within a roll starts the beat again; the count of beats goes on where it was.
TEST_F(DrumTest, ASecondWaveRestartsTheBeatAndKeepsTheCount) {
    const int sounds = DrumSounds();
    Stage().PlayDrum();
    seconds(1.5);
    ASSERT_EQ(1, Stage().GetDrumReplayCount());
    Stage().PlayDrum();
    EXPECT_EQ(sounds + 2, DrumSounds());
    seconds(0.9);
    EXPECT_EQ(1, Stage().GetDrumReplayCount());
    seconds(0.2);
    EXPECT_EQ(2, Stage().GetDrumReplayCount());
    seconds(1.0);
    EXPECT_EQ(0, Stage().GetDrumReplayCount());
    EXPECT_TRUE(ShowsIdleFrame(drummer));
}

// The battle beats the drum at the start of each wave of castle 1 (three waves).
TEST_F(SceneryTest, TheDrumBeatsAtEachNewWave) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    GGGameData* data = GGGameData::sharedGameData();
    const int sounds = DrumSounds();
    int waves = 0;
    for (int i = 0; i < 64 * 20 && data->m_PlayInfo.WaveCount < 3; ++i) {
        frames(1);
        if (data->m_PlayInfo.WaveCount != waves) {
            waves = data->m_PlayInfo.WaveCount;
            EXPECT_EQ(sounds + waves, DrumSounds()) << "wave " << waves;
        }
    }
    EXPECT_EQ(3, waves);
    EXPECT_EQ(sounds + 3, DrumSounds());
}

// --- clouds ---

struct CloudLayerCase {
    float scale;
    int opacity;
    float flight;
    int layer;
};

// Small, faint or fast clouds fly behind the far scenery.
TEST(CloudLayerTest, FarCloudsGoBehind) {
    const CloudLayerCase cases[] = {
        {0.5f, 200, 40, 3}, {1.2f, 200, 40, 2}, {0.55f, 140, 25, 2},
        {1.2f, 139, 40, 3}, {1.2f, 200, 24, 3}, {0.54f, 249, 114, 3},
    };
    for (const CloudLayerCase& c : cases) {
        EXPECT_EQ(c.layer, GGStageManager::CloudLayer(c.scale, c.opacity, c.flight))
            << c.scale << " " << c.opacity << " " << c.flight;
    }
}

// A cloud once the timer passes 15 s (15 s itself is not enough), and the time over carries on.
TEST_F(SceneryTest, ACloudEveryFifteenSeconds) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    const int before = CountPictures("Stage/Bg_cloud_");
    for (int i = 0; i < 960; ++i) {
        Stage().update(kDt);
    }
    EXPECT_EQ(before, CountPictures("Stage/Bg_cloud_"));
    Stage().update(kDt);
    EXPECT_EQ(before + 1, CountPictures("Stage/Bg_cloud_"));
    EXPECT_EQ(kDt, Stage().GetCloudTimer());
    for (int i = 0; i < 960; ++i) {
        Stage().update(kDt);
    }
    EXPECT_EQ(before + 2, CountPictures("Stage/Bg_cloud_"));
}

// The door castle has no sky.
TEST_F(SceneryTest, NoCloudsOverTheDoorCastle) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_Door, 1));
    for (int i = 0; i < 64 * 40; ++i) {
        Stage().update(kDt);
    }
    EXPECT_EQ(0, CountPictures("Stage/Bg_cloud_"));
}

// Each cloud enters at the right edge of the sky within its drawn ranges, on the layer its looks say.
TEST_F(SceneryTest, CloudsStartWithinTheirRanges) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    for (int i = 0; i < 60; ++i) {
        Stage().CreateCloud();
    }
    ASSERT_EQ(60, CountPictures("Stage/Bg_cloud_"));
    for (const auto& sprite : Stage().GetRetainedSprites()) {
        if (PictureOf(sprite.get()).find("Stage/Bg_cloud_") == std::string::npos) {
            continue;
        }
        EXPECT_EQ(battle, sprite->getParent());
        EXPECT_EQ(1088, sprite->getPositionX());
        EXPECT_GE(sprite->getPositionY(), 320);
        EXPECT_LT(sprite->getPositionY(), 640);
        EXPECT_GE(sprite->getScale(), 0.2f);
        EXPECT_LE(sprite->getScale(), 1.49f);
        EXPECT_GE(sprite->getOpacity(), 120);
        EXPECT_LE(sprite->getOpacity(), 249);
        if (sprite->getScale() < 0.55f || sprite->getOpacity() < 140) {
            EXPECT_EQ(3, sprite->getZOrder());
        } else {
            EXPECT_TRUE(sprite->getZOrder() == 2 || sprite->getZOrder() == 3);
        }
    }
}

// A cloud that has crossed the sky leaves the layer but stays kept until Clear; while the battle is
// paused, it stands still.
TEST_F(SceneryTest, CloudsCrossTheSkyAndPauseWithTheBattle) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    Stage().CreateCloud();
    eng::RefPtr<eng::Sprite> cloud = Stage().GetRetainedSprites().back();
    frames(2);
    const float x = cloud->getPositionX();
    EXPECT_LT(x, 1088);
    Stage().PauseStageMgr();
    frames(10);
    EXPECT_EQ(x, cloud->getPositionX());
    Stage().ResumeStageMgr();
    frames(1);
    EXPECT_LT(cloud->getPositionX(), x);
    // The longest flight is 114 s.
    seconds(115);
    EXPECT_EQ(nullptr, cloud->getParent());
    const auto& kept = Stage().GetRetainedSprites();
    EXPECT_NE(kept.end(), std::find_if(kept.begin(), kept.end(),
                                       [&](const auto& sprite) { return sprite.get() == cloud.get(); }));
}

// The battle's frame drives the sky, and a paused battle does not.
TEST_F(SceneryTest, TheBattleFrameDrivesTheClouds) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    frames(3);
    const float timer = Stage().GetCloudTimer();
    EXPECT_GT(timer, 0);
    battle->Update(kDt);
    EXPECT_EQ(timer + kDt, Stage().GetCloudTimer());
    battle->PausePlay(true);
    battle->Update(kDt);
    EXPECT_EQ(timer + kDt, Stage().GetCloudTimer());
    battle->ResumePlay(true);
}

} // namespace
