/*
 * Plays short frame animations on sprites and checks which frame is shown after each step of the
 * clock. The fixture loads the hero frames into the shared frame cache and starts a scene; the
 * helpers then build an animation from those frames, put a sprite on the stage and turn what it
 * shows back into a name. Tests start the action and call frames() to move on. The rest covers who
 * keeps frames and animations alive, and input without an animation or a sprite.
 */
#include "actions/Animate.h"
#include "EngineTest.h"
#include "ResourceTestFiles.h"
#include "nodes/Scene.h"
#include "resources/AnimationCache.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace {

using eng::Animate;
using eng::Animation;
using eng::Sprite;
using eng::SpriteFrame;
using resource_tests::fixture;

// One frame step of the clock. A power of two is exact in floating point, so adding up steps does
// not drift across a frame boundary.
constexpr float kStep = 1.0f / 64;

class AnimateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frames must be in the cache before a test starts, since frame() looks them up by
        // name; a failed assertion here keeps the test body from running.
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(fixture("sheet.plist")));
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }

    SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::instance().spriteFrameByName(name);
    }
    // hero_01 .. hero_0<count>, each shown for two frame steps.
    Animation* heroAnimation(int count, unsigned loops, bool restore) {
        std::vector<SpriteFrame*> frames;
        for (int i = 1; i <= count; ++i) {
            frames.push_back(frame("hero_0" + std::to_string(i) + ".png"));
        }
        // The second argument is the time for one frame, so a single loop over count frames lasts
        // 2 * count steps.
        Animation* animation = Animation::createWithSpriteFrames(frames, 2 * kStep, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    Sprite* spriteOnStage(Sprite* sprite) {
        scene->addChild(sprite);
        return sprite;
    }
    // The frame name the sprite shows, or "original" for the sheet picture it started with.
    std::string shown(const Sprite* sprite) {
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "hero_0" + std::to_string(i) + ".png";
            if (sprite->isFrameDisplayed(frame(name))) {
                return name;
            }
        }
        // The whole 128 x 64 sheet counts as the original; a sprite showing neither that nor a
        // hero frame gives "other", which no expectation matches.
        return sprite->getTextureRect() == eng::Rect(0, 0, 128, 64) ? "original" : "other";
    }

    eng::Scene* scene = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameAtItsStepAndRestoresTheOriginalAtTheEnd) {
    Sprite* sprite = spriteOnStage(Sprite::create(fixture("sheet.png")));
    Animate* animate = Animate::create(heroAnimation(4, 1, true));
    ASSERT_NE(animate, nullptr);
    // 4 frames of 2 steps each make 8 steps.
    EXPECT_FLOAT_EQ(animate->getDuration(), 8 * kStep);
    sprite->runAction(animate);
    // Starting the action leaves the picture alone; the first frame step is what changes it.
    EXPECT_EQ(shown(sprite), "original");

    // Step 1 applies t = 0; frame i shows once 2i steps' worth of time has gone by; step 9 ends.
    const char* expected[] = {"hero_01.png", "hero_01.png", "hero_02.png", "hero_02.png", "hero_03.png",
                              "hero_03.png", "hero_04.png", "hero_04.png", "original"};
    for (int step = 0; step < 9; ++step) {
        frames(1);
        EXPECT_EQ(shown(sprite), expected[step]) << "frame step " << step + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // Restoring brings back the size of the whole sheet too, not just its picture.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(128, 64));
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStaysAndLoopsStartOver) {
    Sprite* sprite = spriteOnStage(Sprite::create(fixture("sheet.png")));
    sprite->runAction(Animate::create(heroAnimation(2, 2, false)));
    // 2 frames of 2 steps, played twice, fill 8 steps. The ninth ends the action, and without a
    // restore it leaves hero_02 in place.
    const char* expected[] = {"hero_01.png", "hero_01.png", "hero_02.png", "hero_02.png", "hero_01.png",
                              "hero_01.png", "hero_02.png", "hero_02.png", "hero_02.png"};
    for (int step = 0; step < 9; ++step) {
        frames(1);
        EXPECT_EQ(shown(sprite), expected[step]) << "frame step " << step + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, OneLargeStepEndsOnTheLastFrame) {
    Sprite* sprite = spriteOnStage(Sprite::create(fixture("sheet.png")));
    sprite->runAction(Animate::create(heroAnimation(4, 1, false)));
    // One step of 1 s is far longer than the animation's 8/64 s. The first frame still applies
    // time 0, and the second jumps over hero_02 and hero_03 straight to the end.
    clock->setStep(1.0);
    frames(1);
    EXPECT_EQ(shown(sprite), "hero_01.png");
    frames(1);
    EXPECT_EQ(shown(sprite), "hero_04.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnEmptySpriteGoesBackToEmptyWhenTheAnimationRestores) {
    Sprite* sprite = spriteOnStage(Sprite::create());
    sprite->runAction(Animate::create(heroAnimation(3, 1, true)));
    frames(1);
    EXPECT_EQ(shown(sprite), "hero_01.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(34, 52));
    // 3 frames of 2 steps last 6 steps; with the one already run this makes 7 frames, which is the
    // end of the action.
    frames(6);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size());
}

TEST_F(AnimateTest, TheAnimationHoldsItsFramesAgainstAPurge) {
    // The test holds the animation and no frame of its own, so hero_01 and hero_02 can outlast the
    // purge just through the animation. hero_03 is not part of it and goes.
    eng::RefPtr<Animation> animation = heroAnimation(2, 1, false);
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_NE(frame("hero_01.png"), nullptr);
    EXPECT_NE(frame("hero_02.png"), nullptr);
    EXPECT_EQ(frame("hero_03.png"), nullptr);
}

TEST_F(AnimateTest, AnimationCacheAddsGetsAndRemovesByName) {
    auto& cache = eng::AnimationCache::instance();
    Animation* animation = heroAnimation(2, 1, false);
    cache.addAnimation(animation, "hero walk");
    EXPECT_EQ(cache.animationByName("hero walk"), animation);
    EXPECT_EQ(cache.animationByName("hero run"), nullptr);
    frames(1); // the cache holds it past the frame's pool drain
    EXPECT_EQ(cache.animationByName("hero walk")->getFrames().size(), 2u);
    cache.removeAnimationByName("hero walk");
    EXPECT_EQ(cache.animationByName("hero walk"), nullptr);
}

TEST_F(AnimateTest, CreateWithoutAnimationIsNullAndANodeThatIsNoSpriteIsLeftAlone) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(heroAnimation(2, 1, true)));
    // The animation lasts 4 steps, so 6 frames run past its end: on a plain node the action must
    // still finish and be removed.
    frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
