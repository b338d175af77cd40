#include "StageTest.h"

#include "actions/Animate.h"
#include "app/GGAnimationManager.h"
#include "app/ResourceTables.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/Animation.h"
#include "resources/Sprite.h"

#include <cmath>

namespace {

// Every fixture stage of every mode loads, and the enemy animations it loaded play frame by frame
// on a sprite through the platform layer, reaching their last frame in time.
class StageAnimationsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT, std::string(FIXTURE_DIR) + "/anim/"});
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        GGAnimationManager::sharedAnimationManager()->ClearAnimations();
        StageTest::TearDown();
    }

    // Plays each loaded enemy animation once; returns how many played to their last frame.
    int playLoadedEnemyAnimations() {
        int played = 0;
        for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
            for (int state = 0; state < kAnimStateCount; ++state) {
                GGAnimationData* record = GGAnimationManager::sharedAnimationManager()->GetAnimationData(
                    static_cast<_kAnimChar>(kind), static_cast<_kAnimState>(state));
                if (!record || !record->Animation || record->Frames.empty()) {
                    continue;
                }
                eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(record->Frames.front().get());
                scene->addChild(sprite);
                sprite->runAction(eng::Animate::create(record->Animation.get()));
                // Halfway through the last frame's time (the first step starts the action and takes
                // no time); past the end the animation may restore the sprite's first frame.
                const double lastFrameMiddle =
                    record->Animation->getDuration() - record->Animation->getDelayPerUnit() / 2;
                frames(static_cast<int>(std::floor(lastFrameMiddle / clock->step())) + 1);
                EXPECT_TRUE(sprite->isFrameDisplayed(record->Frames.back().get()))
                    << "enemy " << kind << " state " << state;
                played++;
                sprite->removeFromParent();
            }
        }
        return played;
    }

    eng::Scene* scene = nullptr;
};

struct ModeStage {
    const char* name;
    int kind;
    int key;
};

TEST_F(StageAnimationsTest, EveryFixtureStageLoadsAndPlaysItsEnemyAnimations) {
    const ModeStage stagesToLoad[] = {
        {"normal 1", 2, 1},       {"normal 2", 2, 2},      {"normal 3", 2, 3},   {"hard 1001", 2, 1001},
        {"door 101", 7, 101},     {"event", 100, 20001},   {"training", 101, 1}, {"combo", 102, 1},
        {"extreme", 1, 10001},
    };
    int playedInAll = 0;
    for (const ModeStage& stage : stagesToLoad) {
        SCOPED_TRACE(stage.name);
        GGAnimationManager::sharedAnimationManager()->ClearAnimations();
        ASSERT_TRUE(stages().SetStage(nullptr, stage.kind, stage.key));
        playedInAll += playLoadedEnemyAnimations();
    }
    // The fixture sheets cover enemy A, which the normal castles send.
    EXPECT_GT(playedInAll, 0);
}

} // namespace
