#include "XFieldTest.h"

#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "battle/DefenceData.h"
#include "battle/EffAnim.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitXRavensark.h"
#include "battle/GGUnitXVictor.h"
#include "data/GGGameData.h"

#include <string>
#include <vector>

namespace {

// The file of sound `index` of `category`: played once to find it, the record dropped again.
std::string SoundFile(_kSoundEffCategory category, int index) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    const std::size_t before = audio.callCount();
    GGSoundManager::sharedSoundManager()->PlayEff(category, index, false);
    const std::string path = audio.callCount() > before ? audio.calls().back().path : std::string();
    return path;
}

int Plays(const std::string& path, std::size_t from) {
    int count = 0;
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().callsSince(from)) {
        count += call.op == eng::AudioEngine::Op::PlayEffect && call.path == path;
    }
    return count;
}

} // namespace

// Enemy fires against the defence rectangles and the rebounds of Victor's blade, on a quiet field.
class XFieldShieldTest : public XFieldTest {
protected:
    // A thrown weapon of `damage` whose hit box (the lower-left quarter of its 60 x 60) ends at `at`.
    EffAnim* Fire(float damage, eng::Vec2 at) {
        EffAnim* fire = EffAnim::create();
        fire->SetInfo(kAnimEff_Ch_enemy_A_weapon_spin, 6156, damage, 0);
        fire->setTag(156);
        fire->setContentSize(eng::Size(100, 100));
        fire->setPosition(at);
        layer->addChild(fire, 44);
        layer->RegisterEnemyFire(fire);
        return fire;
    }
    bool InFlight(EffAnim* fire) const {
        for (const auto& held : layer->enemyFires) {
            if (held.get() == fire) {
                return true;
            }
        }
        return false;
    }
};

// The alliance Ravensark shields the castle with a 120 x 220 rectangle centred on itself from its
// appearance on: a fire inside takes its damage out on Ravensark and ends there, one outside flies on.
// Leaving or dying takes the rectangle away; an enemy Ravensark never puts one up.
TEST_F(XFieldShieldTest, AllianceRavensarkShieldsUntilItLeaves) {
    ASSERT_NE(nullptr, StartQuiet());
    GGGameData* data = GGGameData::sharedGameData();
    skill.DamageDelay = 100;
    for (_kAnimState end : {kAnimState_XmanDisappear, kAnimState_XmanDie}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto* raven = Make<GGUnitXRavensark>(kAnimChar_Xman_Ravensark, true, {600, 300});
        ASSERT_NE(nullptr, raven);
        raven->ChangeAnim(kAnimState_XmanAppear, false);
        const DefenceData* shield = layer->GetDefenceRect(kDefenceKind_Unit, raven->GetID());
        ASSERT_NE(nullptr, shield);
        EXPECT_EQ(eng::Rect(540, 190, 120, 220), shield->rect);
        EXPECT_EQ(raven, shield->owner);
        EXPECT_FALSE(shield->removed);

        const float hp = data->GetCannonHP();
        EffAnim* blocked = Fire(30, {600, 300});
        EffAnim* corner = Fire(30, {570, 220});
        EffAnim* past = Fire(30, {400, 300});
        layer->ResolveEnemyFires();
        EXPECT_FLOAT_EQ(40, raven->GetLife());
        EXPECT_FALSE(InFlight(blocked));
        EXPECT_FALSE(InFlight(corner));
        EXPECT_TRUE(InFlight(past));
        EXPECT_FLOAT_EQ(hp, data->GetCannonHP());

        raven->ChangeAnim(end, false);
        shield = layer->GetDefenceRect(kDefenceKind_Unit, raven->GetID());
        EXPECT_TRUE(shield == nullptr || shield->removed);
        const float life = raven->GetLife();
        EffAnim* through = Fire(30, {600, 300});
        layer->ResolveEnemyFires();
        EXPECT_TRUE(InFlight(through));
        EXPECT_FLOAT_EQ(life, raven->GetLife());
        EXPECT_EQ(nullptr, layer->GetDefenceRect(kDefenceKind_Unit, raven->GetID()));
        // The next case's ally needs the allied slot, and a field without the fires that flew on.
        layer->onFinishEnemyFire(past);
        layer->onFinishEnemyFire(through);
        raven->SetRemove(true);
        Frames(2);
    }

    auto* enemy = Make<GGUnitXRavensark>(kAnimChar_Xman_Ravensark, false, {600, 300});
    ASSERT_NE(nullptr, enemy);
    enemy->ChangeAnim(kAnimState_XmanAppear, false);
    EXPECT_EQ(nullptr, layer->GetDefenceRect(kDefenceKind_Unit, enemy->GetID()));
}

// Victor's blade rebounds at the end of each of its first two legs: a hit flash at scale 1.5 where the
// blade is, at its z-order, facing the field (flipped left of x 320), battle sound 20 and a short quake.
// At the end of the third leg the blade is gone and its looping sound stopped.
TEST_F(XFieldShieldTest, VictorsBladeReboundsTwiceThenEnds) {
    struct Case {
        bool alliance;
        eng::Vec2 rebounds[2];
    } const cases[] = {
        {true, {{0, 160}, {960, 440}}},
        {false, {{960, 300}, {0, 460}}},
    };
    ASSERT_NE(nullptr, StartQuiet());
    GGGameData::sharedGameData()->m_CannonPos = eng::Vec2(2000, 2000);
    skill.DamageDelay = 100;
    const std::string rebound = SoundFile(kSoundEffCategory_Play, 20);
    const std::string loop = SoundFile(kSoundEffCategory_Xman, 50);
    ASSERT_FALSE(rebound.empty());
    ASSERT_FALSE(loop.empty());
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alliance ? "alliance" : "enemy");
        auto* victor = Make<GGUnitXVictor>(kAnimChar_Xman_Victor, c.alliance, {500, 300});
        ASSERT_NE(nullptr, victor);
        const std::size_t mark = audio.callCount();
        victor->ChangeAnim(kAnimState_XmanAttack_a, false);
        victor->onFinishAnim(victor);
        auto* blade = dynamic_cast<EffAnim*>(layer->getChildByTag(241));
        ASSERT_NE(nullptr, blade);
        ASSERT_EQ(1, Plays(loop, mark));
        unsigned loopId = 0;
        for (const eng::AudioEngine::Call& call : audio.callsSince(mark)) {
            if (call.path == loop) {
                loopId = call.id;
            }
        }

        for (int leg = 0; leg < 2; ++leg) {
            SCOPED_TRACE(leg);
            const eng::Vec2 at = c.rebounds[leg];
            const std::size_t before = audio.callCount();
            EffAnim* flash = nullptr;
            for (int frame = 0; frame < 50 && !flash; ++frame) {
                Frames(1);
                for (eng::Node* child : layer->getChildren()) {
                    auto* effect = dynamic_cast<EffAnim*>(child);
                    if (effect && effect != blade && effect->getScale() == 1.5f &&
                        effect->getPosition().distance(at) < 0.01f) {
                        flash = effect;
                    }
                }
            }
            ASSERT_NE(nullptr, flash);
            EXPECT_EQ(at.x < 320, flash->isFlippedX());
            EXPECT_EQ(blade->getZOrder(), flash->getZOrder());
            EXPECT_EQ(1, Plays(rebound, before));
            EXPECT_NE(nullptr, layer->getActionByTag(GGStageManager::kEarthQuakeActionTag));
        }
        Frames(50);
        EXPECT_EQ(nullptr, layer->getChildByTag(241));
        bool stopped = false;
        for (const eng::AudioEngine::Call& call : audio.callsSince(mark)) {
            stopped |= call.op == eng::AudioEngine::Op::StopEffect && call.id == loopId;
        }
        EXPECT_TRUE(stopped);
        victor->SetRemove(true);
        Frames(2);
    }
}
