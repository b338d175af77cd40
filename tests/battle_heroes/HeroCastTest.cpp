#include "HeroFieldTest.h"

#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"

#include <string>
#include <vector>

namespace {

constexpr int kKang = HeroFrames::kTagKangButton;

// What a cast puts on the layer and plays: the hero's end steps run `finishes` times by hand, then the
// battle sounds must all have played and `count` effects tagged `tag` stand at their place.
struct CastCase {
    int owner; // 0 Kang, 1 You, 2 Lee
    int type;
    int finishes;
    std::vector<int> sounds;
    int tag; // 0: no effect to look at
    int count;
    eng::Vec2 at; // one of them stands here; x < 0: only y is fixed (the rocks)
    int zOrder;
    float scale;
};

const eng::Vec2 kAtCannon(-2, -2);

std::string SoundPath(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return calls.empty() ? std::string() : calls.back().path;
}

int PlayedSince(std::size_t mark, const std::string& path) {
    int n = 0;
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().callsSince(mark)) {
        n += call.op == eng::AudioEngine::Op::PlayEffect && call.path == path ? 1 : 0;
    }
    return n;
}

} // namespace

class HeroCastTest : public HeroFieldTest {};

TEST_F(HeroCastTest, EachSkillPlaysItsSoundsAndPlacesItsEffects) {
    const CastCase cases[] = {
        {0, 1, 1, {103, 26}, GGUnitKang::kTagRock, 6, {-1, 700}, 51, 1},
        {0, 2, 0, {99}, 0, 0, {}, 0, 1},
        {0, 3, 1, {102}, 0, 0, {}, 0, 1},
        {0, 4, 1, {101, 36}, 217, 1, {538, 160}, 20, 2},
        {0, 5, 0, {100}, GGUnitKang::kTagQuakeFx, 1, {731, 390}, 51, 2},
        {1, 1, 0, {104}, 0, 0, {}, 0, 1},
        {1, 2, 1, {106, 107}, 218, 5, {840, 240}, 20, 1},
        {1, 3, 1, {105, 23}, GGUnitYou::kTagFire, 2, {490, 115}, 47, 1},
        {1, 4, 1, {108}, GGUnitYou::kTagWave, 1, {586, 182}, 47, 2},
        {1, 5, 1, {109}, GGUnitYou::kTagBubbleWave, 1, {586, 182}, 47, 1},
        {2, 1, 0, {112, 31}, 0, 0, {}, 0, 1},
        {2, 2, 0, {110}, 0, 0, {}, 0, 1},
        {2, 3, 0, {115}, GGUnitLee::kTagLauncherA, 1, kAtCannon, 51, 1},
        {2, 4, 0, {113, 32}, 0, 0, {}, 0, 1},
        {2, 5, 0, {114}, 0, 0, {}, 0, 1},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.owner) + " type " + std::to_string(c.type));
        GGUnit* hero = RestartWithHero(c.owner, c.type);
        ASSERT_NE(nullptr, hero);
        PlayScene* play = layer;
        ListSkillData skill = Record(0, -1);
        hero->SetSkillData(&skill);
        std::vector<std::string> paths;
        for (int index : c.sounds) {
            paths.push_back(SoundPath(index));
        }
        const std::size_t mark = eng::AudioEngine::getInstance().callCount();
        if (c.owner == 0) {
            play->kang->Attack();
        } else if (c.owner == 1) {
            play->you->Attack();
        } else {
            play->lee->Attack();
        }
        for (int i = 0; i < c.finishes; ++i) {
            hero->onFinishAnim(hero);
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_GE(PlayedSince(mark, paths[i]), 1) << "battle sound " << c.sounds[i];
        }
        if (!c.tag) {
            continue;
        }
        const eng::Vec2 at = c.at == kAtCannon ? play->cannon->getPosition() : c.at;
        int count = 0;
        bool placed = false;
        for (const eng::Node* child : play->getChildren()) {
            if (child->getTag() != c.tag) {
                continue;
            }
            ++count;
            EXPECT_EQ(c.zOrder, child->getZOrder());
            EXPECT_FLOAT_EQ(c.scale, child->getScale());
            const eng::Vec2 p = child->getPosition();
            placed = placed || (at.x < 0 ? p.y == at.y : p == at);
        }
        EXPECT_EQ(c.count, count);
        EXPECT_TRUE(placed);
    }
}

// The charge: state 3 looping at z-order 20, 300 to the left in 1 s and back in 1 s, knocking back what
// Kang touches on the way; then idle at z-order 11 with the button back.
TEST_F(HeroCastTest, KangChargeRunsOutAndBackThenGivesTheButtonBack) {
    PlayScene* play = Start(3, 0, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    GGUnitKang* kang = play->kang;
    kang->SetSkillData(&skill);
    // On the ground, so that the charge meets a walker.
    kang->setPosition(eng::Vec2(kang->getPositionX(), 101));
    const eng::Vec2 home = kang->getPosition();
    kang->setContentSize(eng::Size(40, 40));
    GGUnit* inTheWay = Place(kAnimChar_Enemy_A, home - eng::Vec2(150, 0), 1000);
    inTheWay->SetSpeed(0);
    SetButton(kKang, false);
    kang->Attack();
    kang->onFinishAnim(kang);
    EXPECT_EQ(kAnimState_Attack_b, kang->GetAnimState());
    EXPECT_EQ(20, kang->getZOrder());
    Frames(64);
    EXPECT_NEAR(home.x - 300, kang->getPositionX(), 6);
    EXPECT_LT(inTheWay->GetLife(), 1000);
    EXPECT_FALSE(ButtonEnabled(kKang));
    Frames(66);
    EXPECT_EQ(home, kang->getPosition());
    EXPECT_EQ(kAnimState_Idle, kang->GetAnimState());
    EXPECT_EQ(11, kang->getZOrder());
    EXPECT_TRUE(ButtonEnabled(kKang));
}

// The button comes back only to an idle Kang: rocks that have all exploded while his state 3 still runs
// leave it to the end of that state.
TEST_F(HeroCastTest, KangRocksEndingBeforeKangGivesTheButtonBackAtHisEnd) {
    PlayScene* play = Start(1, 0, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    GGUnitKang* kang = play->kang;
    kang->SetSkillData(&skill);
    SetButton(kKang, false);
    kang->Attack();
    kang->onFinishAnim(kang);
    ASSERT_EQ(kAnimState_Attack_b, kang->GetAnimState());
    // A long state 3: its animation is held until every rock has gone.
    const auto pending = [kang] {
        return CountTagged(GGUnitKang::kTagRock) + CountTagged(GGUnitKang::kTagRockBurst) +
               kang->GetStrikesLeft();
    };
    kang->stopAllActions();
    for (int frame = 0; frame < 64 * 6 && pending() > 0; ++frame) {
        Frames(1);
        kang->stopAllActions();
    }
    EXPECT_EQ(0, CountTagged(GGUnitKang::kTagRockBurst));
    EXPECT_EQ(kAnimState_Attack_b, kang->GetAnimState());
    EXPECT_FALSE(ButtonEnabled(kKang));
    kang->onFinishAnim(kang);
    EXPECT_EQ(kAnimState_Idle, kang->GetAnimState());
    EXPECT_TRUE(ButtonEnabled(kKang));
}

// Lee's missiles aim at (100 x shots left, 450), and at the origin once the shots are spent.
TEST_F(HeroCastTest, LeeMissilesAimByTheShotsLeft) {
    PlayScene* play = Start(0, 0, 3);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    play->lee->SetSkillData(&skill);
    play->lee->Attack();
    ASSERT_EQ(5, play->lee->GetShotsLeft());
    play->lee->AttackType3();
    std::size_t missiles = 0;
    for (const eng::Node* child : play->getChildren()) {
        if (child->getTag() == GGUnitLee::kTagMissile) {
            ++missiles;
            EXPECT_EQ(51, child->getZOrder());
        }
    }
    EXPECT_EQ(1u, missiles);
    ASSERT_FALSE(play->traceEffs.empty());
    const auto* trace = dynamic_cast<const EffAnim*>(play->traceEffs.back().get());
    ASSERT_NE(nullptr, trace);
    EXPECT_EQ(eng::Vec2(500, 450), trace->GetTargetPos());
    EXPECT_EQ(5, trace->GetID());
}
