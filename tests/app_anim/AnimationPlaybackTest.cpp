/*
 * Plays animations copied out of the cache on sprites in a running scene and checks, clock step by
 * clock step, which frame is showing. Each test loads an animation, copies it into a local record,
 * runs the copy's action on a sprite and advances time with frames(). The first step after
 * runAction only starts the action at time zero, so an animation of N steps ends on step N + 1.
 */
#include "AnimTestSupport.h"

#include "actions/RepeatForever.h"
#include "nodes/Scene.h"
#include "resources/Sprite.h"

namespace {

using anim_tests::AnimTest;

// The clock steps 1/64 s; the animations below last 4 steps per frame.
constexpr float kFrameDelay = 4.0f / 64;

class AnimationPlaybackTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }

    eng::Sprite* SpriteOnStage() {
        eng::Sprite* sprite = eng::Sprite::create();
        scene->addChild(sprite);
        return sprite;
    }

    // The 1-based number of the record's frame the sprite shows, 0 for none of them.
    static int Shown(const eng::Sprite* sprite, const GGAnimationRecord& record) {
        // Returns the first match, so a frame listed twice in the record would report its lower
        // number.
        for (std::size_t i = 0; i < record.Frames.size(); ++i) {
            if (sprite->isFrameDisplayed(record.Frames[i].get())) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    eng::Scene* scene = nullptr;
};

TEST_F(AnimationPlaybackTest, CharacterCopyShowsEachFrameForItsDelayAndKeepsTheLastOne) {
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Kim_Lv1, kAnimState_Die, 16, 16 * kFrameDelay, false), 1);
    GGAnimationData copy;
    ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Kim_Lv1, kAnimState_Die, &copy), 1);
    eng::Sprite* sprite = SpriteOnStage();
    sprite->runAction(copy.Animate.get());

    // Steps 1 to 4 give frame 1, step 5 gives (5 - 1) / 4 + 1 = 2, and step 64 gives 63 / 4 + 1 =
    // 16.
    for (int step = 1; step <= 16 * 4; ++step) {
        frames(1);
        ASSERT_EQ(Shown(sprite, copy), (step - 1) / 4 + 1) << "step " << step;
    }
    // Step 65 reaches the full 64 steps of play time, so the action ends here and not one step
    // earlier.
    frames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Shown(sprite, copy), 16);
    // Hit boxes come from the frame size.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(120, 150));
}

TEST_F(AnimationPlaybackTest, LoopingCopyStartsOverAfterItsLastFrame) {
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Kim_Lv1, kAnimState_Idle, 4, 4 * kFrameDelay, false), 1);
    GGAnimationData copy;
    ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Kim_Lv1, kAnimState_Idle, &copy), 1);
    // The load passed false as its last argument, yet the copy is marked as looping. The mark
    // alone repeats nothing: the test wraps the action in RepeatForever itself.
    ASSERT_TRUE(copy.Loop);
    eng::Sprite* sprite = SpriteOnStage();
    sprite->runAction(eng::RepeatForever::create(copy.Animate.get()));

    const int expected[] = {1, 2, 3, 4, 1, 2, 3, 4, 1};
    for (int pass = 0; pass < 9; ++pass) {
        // One step, then four at a time, lands on steps 1, 5, 9, 13 and 17, the first step of each
        // frame time; step 17 is frame 1 again.
        frames(pass == 0 ? 1 : 4);
        EXPECT_EQ(Shown(sprite, copy), expected[pass]) << "frame time " << pass;
    }
}

TEST_F(AnimationPlaybackTest, EffectCopyRestoresTheStartingFrameAtItsEnd) {
    ASSERT_EQ(cache().LoadEffAnim(kAnimEff_Fx_damage_01, 6, 6 * kFrameDelay), 1);
    // Loaded only to supply the frame the sprite shows beforehand; this effect is never played.
    ASSERT_EQ(cache().LoadEffAnim(kAnimEff_Fx_explosion_character_01, 8, 0.4f), 1);
    GGEffAnimationData effect;
    ASSERT_EQ(cache().CopyEffAnimInfo(kAnimEff_Fx_damage_01, &effect), 1);
    eng::Sprite* sprite = SpriteOnStage();
    eng::RefPtr<eng::SpriteFrame> before = frame("Fx_explosion_character_01_01.png");
    sprite->setDisplayFrame(before.get());

    sprite->runAction(effect.Animate.get());
    frames(1);
    EXPECT_EQ(Shown(sprite, effect), 1);
    // With the step above this makes 25, one more than the 6 * 4 steps of play time.
    frames(6 * 4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(before.get()));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(96, 96));
}

TEST_F(AnimationPlaybackTest, TwoSpritesPlayTheirOwnCopiesIndependently) {
    ASSERT_EQ(cache().LoadXmanAnim(kAnimChar_Xman_PumpkinHead, kAnimState_XmanAttack_a, 11, 11 * kFrameDelay),
              1);
    GGAnimationData first;
    GGAnimationData second;
    ASSERT_EQ(cache().CopyXmanAnimInfo(kAnimChar_Xman_PumpkinHead, kAnimState_XmanAttack_a, &first), 1);
    ASSERT_EQ(cache().CopyXmanAnimInfo(kAnimChar_Xman_PumpkinHead, kAnimState_XmanAttack_a, &second), 1);
    eng::Sprite* early = SpriteOnStage();
    eng::Sprite* late = SpriteOnStage();

    early->runAction(first.Animate.get());
    // The next step is the ninth for the early sprite, (9 - 1) / 4 + 1 = frame 3, and the first
    // for the late one.
    frames(8); // two frames' worth
    late->runAction(second.Animate.get());
    frames(1);
    EXPECT_EQ(Shown(early, first), 3);
    EXPECT_EQ(Shown(late, second), 1);
    EXPECT_EQ(early->getContentSize(), eng::Size(110, 120));
}

} // namespace
