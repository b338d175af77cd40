/*
 * Checks what the cannon shows and sounds like in a running battle: timed effects, muzzle smoke,
 * bars, death sound and ball frames. Each test starts a battle with StartAtLevel and mostly acts
 * on it through a callback that the replay runs inside a frame, then looks at the layer's
 * children, the cannon or the balls. Effects are found by their kind and sounds by the audio
 * engine's record of calls, so the checks need neither screen nor speaker.
 */
#include "CannonTest.h"
#include "PlaceholderSheet.h"
#include "app/GGCommonUtil.h"
#include "audio/AudioEngine.h"
#include "battle/EffAnim.h"
#include "battle/GGBullet.h"
#include "battle/GGGauge.h"
#include "battle/GGUnitKim.h"
#include "battle/stBuff.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Looks only at direct children of the layer and skips effects that have no data yet. The order is
// that of the child list, and the pointers are borrowed: the layer may release an effect in a
// later frame.
std::vector<EffAnim*> EffectsOfKind(const PlayScene& layer, _kAnimEff kind) {
    std::vector<EffAnim*> found;
    for (eng::Node* child : layer.getChildren()) {
        auto* eff = dynamic_cast<EffAnim*>(child);
        if (eff && eff->GetEffAnimData() && eff->GetEffAnimData()->Effect == kind) {
            found.push_back(eff);
        }
    }
    return found;
}

// Counts over the whole record, so callers compare a count from before an action with one from
// after it. `name` may be any part of the path.
int SoundsPlayed(const std::string& name) {
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&name](const eng::AudioEngine::Call& c) {
            return c.op == eng::AudioEngine::Op::PlayEffect && c.path.find(name) != std::string::npos;
        }));
}

struct TimedEffectCase {
    const char* name;
    // Switches the effect on for the given number of seconds.
    std::function<void(GGUnitKim&, float)> start;
    _kAnimEff effect;
    int tag;
    bool immortal;
};

} // namespace

// Lee's switches and shield show a looping effect on the battle layer at the cannon (tag, z-order 51,
// scale 2) that goes after its time; only the shield makes the cannon immortal, and the shield's end
// (its heal-over-time buff running out) ends that.
TEST_F(CannonTest, LeesSwitchesAndShieldShowTheirEffectForTheirTime) {
    // Held here for the whole test, because the shield's buff refers to this unit by a plain
    // pointer.
    eng::RefPtr<GGUnit> lee(GGUnit::create());
    lee->SetInfo(kAnimChar_Lee_Type1, 7001, 100, 0, 0);
    GGUnit* leeUnit = lee.get();
    const TimedEffectCase cases[] = {
        {"Multiple", [](GGUnitKim& kim, float s) { kim.SetMultiple(true, s); }, kAnimEff_Fx_buff_01, 190,
         false},
        {"Tuning", [](GGUnitKim& kim, float s) { kim.SetTuning(true, s); }, kAnimEff_Fx_buff_02, 191, false},
        {"Shield",
         [leeUnit](GGUnitKim& kim, float s) {
             // A heal over time, ticking once a second, becomes a shield when it comes from Lee;
             // the next test gives the same kind of buff from another unit.
             stBuff shield;
             shield.source = leeUnit;
             shield.type = kBuffType_OverTime;
             shield.value = 1;
             shield.duration = s;
             shield.interval = 1;
             kim.AddBuff(shield);
         },
         kAnimEff_Fx_shieldtype1, 204, true},
    };
    for (const TimedEffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = StartAtLevel(1);
        ASSERT_NE(nullptr, layer);
        Frames(1, {CallAt(replay.Frame() + 1, [&c](PlayScene& l) {
                   l.cannon->setPosition(eng::Vec2(797, 400));
                   // The position is held by both the cannon node and the game data, so the two
                   // are moved together.
                   Data()->m_CannonPos = l.cannon->getPosition();
                   c.start(*l.cannon, 2);
               })});
        const std::vector<EffAnim*> shown = EffectsOfKind(*layer, c.effect);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(c.tag, shown.front()->getTag());
        EXPECT_EQ(51, shown.front()->getZOrder());
        EXPECT_FLOAT_EQ(2.0f, shown.front()->getScale());
        EXPECT_EQ(eng::Vec2(797, 400), shown.front()->getPosition());
        EXPECT_EQ(c.immortal, layer->cannon->IsImmortal());

        // At 64 frames a second this is 120 frames, or 1.875 s of the 2 s. The 64 frames after the
        // check bring it to about 2.9 s, well past the end.
        Frames(64 * 2 - 8);
        EXPECT_EQ(1u, EffectsOfKind(*layer, c.effect).size()) << "still shown just before its time is up";
        Frames(16 * 4);
        EXPECT_TRUE(EffectsOfKind(*layer, c.effect).empty());
        EXPECT_FALSE(layer->cannon->IsImmortal());
        // Ends this battle so that the next case starts without leftover effects; `layer` is
        // invalid from here on. The SetUp that follows pairs with the fixture's own final
        // TearDown.
        TearDown();
        SetUp();
    }
}

// Switching a mode off adds nothing and takes nothing away: the effect ends by its own time. A heal
// from another unit shields nothing.
TEST_F(CannonTest, SwitchingOffAndOtherBuffsShowNoEffect) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    eng::RefPtr<GGUnit> healer(GGUnit::create());
    healer->SetInfo(kAnimChar_Kang_Type1, 7002, 100, 0, 0);
    Frames(1, {CallAt(replay.Frame() + 1, [&healer](PlayScene& l) {
               l.cannon->SetMultiple(true, 5);
               // Ends the mode but leaves the effect of the line before, so IsMultiple() is false
               // below while one effect still shows.
               l.cannon->SetMultiple(false, 5);
               l.cannon->SetTuning(false, 5);
               stBuff heal;
               // Kang as the source is what keeps this buff from being a shield.
               heal.source = healer.get();
               heal.type = kBuffType_OverTime;
               heal.duration = 5;
               heal.interval = 1;
               l.cannon->AddBuff(heal);
           })});
    EXPECT_FALSE(layer->cannon->IsMultiple());
    EXPECT_EQ(1u, EffectsOfKind(*layer, kAnimEff_Fx_buff_01).size());
    EXPECT_TRUE(EffectsOfKind(*layer, kAnimEff_Fx_buff_02).empty());
    EXPECT_TRUE(EffectsOfKind(*layer, kAnimEff_Fx_shieldtype1).empty());
    EXPECT_FALSE(layer->cannon->IsImmortal());
}

// A launch puts the muzzle smoke at the cannon position + (-45, 25) on the cannon's z-order; the ball
// leaves from the cannon + (-30, 5).
TEST_F(CannonTest, ALaunchShowsItsSmokeAtTheMuzzle) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    Frames(1, {CallAt(replay.Frame() + 1, [](PlayScene& l) {
               l.cannon->setPosition(eng::Vec2(797, 450));
               Data()->m_CannonPos = l.cannon->getPosition();
               // The cannon fires by itself from the first frame of play, so smoke from earlier
               // shots may still be on the layer.
               const std::size_t before = EffectsOfKind(l, kAnimEff_Fx_smoke_01).size();
               l.cannon->Fire(0);
               const std::vector<EffAnim*> smoke = EffectsOfKind(l, kAnimEff_Fx_smoke_01);
               // Inside a callback a failed ASSERT leaves only the callback; here it guards the
               // back() call that follows.
               ASSERT_EQ(before + 1, smoke.size());
               const EffAnim* last = smoke.back();
               // 797 - 45 = 752 and 450 + 25 = 475. Everything is checked in the callback that
               // fired, before a frame can move the ball or the smoke.
               EXPECT_EQ(eng::Vec2(752, 475), last->getPosition());
               EXPECT_EQ(l.cannon->getZOrder(), last->getZOrder());
               EXPECT_EQ(eng::Vec2(767, 455), l.GetBullet(l.lastBulletIndex)->GetLaunchPoint());
           })});
}

// The cannon's death has its own sound; its bars sit at half its width, 10 above its top.
TEST_F(CannonTest, DeathSoundAndBarsAboveTheCannon) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    GGUnitKim* kim = layer->cannon;
    // A chosen size gives the bars a known place: 120 / 2 = 60 across and 80 + 10 = 90 up,
    // measured from the cannon's own corner. No frame runs before the check, so the bars must
    // already be right.
    kim->setContentSize(eng::Size(120, 80));
    kim->setPosition(eng::Vec2(797, 300));
    EXPECT_EQ(eng::Vec2(797, 300), kim->GetLogicalPosition());
    ASSERT_NE(nullptr, kim->GetHPBar());
    EXPECT_EQ(eng::Vec2(60, 90), kim->GetHPBar()->getPosition());
    // A cannon may have no immortal bar; if it has one, it shares the place of the HP bar.
    if (kim->GetImmortalBar()) {
        EXPECT_EQ(eng::Vec2(60, 90), kim->GetImmortalBar()->getPosition());
    }

    const int before = SoundsPlayed("Ch_kimLv1_die");
    // Idle comes first to show that a change of animation alone does not play the death sound.
    kim->ChangeAnim(kAnimState_Idle, false);
    EXPECT_EQ(before, SoundsPlayed("Ch_kimLv1_die"));
    kim->ChangeAnim(kAnimState_Die, false);
    EXPECT_EQ(before + 1, SoundsPlayed("Ch_kimLv1_die"));
}

// A rental cannon arriving while a red ball flies shows the new level's frame on every ball, that one
// too.
TEST_F(CannonTest, ChangeCannonShowsTheNewFrameOnEveryBall) {
    PlayScene* layer = StartAtLevel(1);
    ASSERT_NE(nullptr, layer);
    testing_support::WritePlaceholderSheet(writable.path(), "Test/cannonballs.plist",
                                           {"Tr_cannonball_30.png", "Tr_cannonball_red.png"});
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // The frames must be in the cache before the exchange, since the checks look them up by name
    // and compare what each ball displays.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart("Test/cannonballs.plist")));
    Frames(1, {CallAt(replay.Frame() + 1, [&frames](PlayScene& l) {
               GGBullet* red = l.GetBullet(7);
               // Frees the ball first, whatever the cannon has already fired, so that the launch
               // below starts from an unused one.
               red->SetUse(false, false, 1, eng::Vec2(), 0, 0);
               red->SetUse(true, true, 1, eng::Vec2(700, 600), -30, 0);
               // Makes sure the red frame was really showing, otherwise the change below would
               // prove nothing.
               ASSERT_TRUE(red->isFrameDisplayed(frames.spriteFrameByName("Tr_cannonball_red.png")));
               l.ChangeCannon(50);
               // The ball stays red in its state although its picture is now the plain one of
               // level 50, whose frame number is 30.
               EXPECT_TRUE(red->IsRed());
               for (int i = 0; i < PlayScene::kBulletCount; ++i) {
                   EXPECT_TRUE(
                       l.GetBullet(i)->isFrameDisplayed(frames.spriteFrameByName("Tr_cannonball_30.png")))
                       << i;
               }
           })});
}
