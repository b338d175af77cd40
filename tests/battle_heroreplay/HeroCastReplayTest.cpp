#include "HeroReplayTest.h"

#include "BattleReplay.h"

#include "battle/GGObjectBombTrap.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitYou.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <array>
#include <set>
#include <string>
#include <vector>

using testing_support::ReplayInput;

namespace {

constexpr int kFrames = 64 * 45;
constexpr int kButtons[] = {HeroFrames::kTagKangButton, HeroFrames::kTagYouButton, HeroFrames::kTagLeeButton};

// Without their art the enemies walk lanes that miss some of You's traps; every 10 s the traps still
// standing go off as if stepped on, so that You gives the button back and casts again.
constexpr int kTrapSweep = 640;

void SweepTraps(PlayScene& play) {
    for (int i = 0; play.you && i < GGUnitYou::kTrapCount; ++i) {
        if (GGObjectBombTrap* trap = play.you->GetTrap(i)) {
            trap->SetRemove(true);
        }
    }
}

// What one pass over the five skill types saw.
struct Pass {
    std::vector<std::string> digest;
    // Casts per skill type (index type - 1) and hero (Kang, You, Lee): a hero leaving its idle state.
    std::array<std::array<int, 3>, 5> casts{};
    std::set<int> kinds;
    // What each type's battle had done at its end.
    std::array<testing_support::BattleTally, 5> tallies{};
};

} // namespace

class HeroCastReplayTest : public HeroReplayTest {
protected:
    // The castle once per skill type, all three heroes of that type; the buttons are pressed every
    // quarter second (a press on a disabled button does nothing) and the mana is topped up every half
    // second, so each skill is cast again as soon as its hero gives the button back.
    Pass PlayEveryType() {
        Pass pass;
        for (int type = 1; type <= 5; ++type) {
            if (!Start(type, type, type)) {
                ADD_FAILURE() << "no battle for type " << type;
                return pass;
            }
            std::array<int, 3>& casts = pass.casts[type - 1];
            std::array<bool, 3> idle{true, true, true};
            std::vector<ReplayInput> inputs;
            for (int frame = kPlayStarted + 1; frame < kFrames; ++frame) {
                if (frame % 32 == 0) {
                    inputs.push_back(Call(frame, [&pass](PlayScene&) {
                        SetMana(GGGameData::sharedGameData()->GetMaxManaValue());
                        for (GGUnit* unit : GGUnitManager::sharedUnitManager()->GetUnitList()) {
                            pass.kinds.insert(unit->GetCharType());
                            // Enemies have no art here: a body of their own lets the skills, the traps
                            // and the cannon's balls meet them.
                            if (unit->getContentSize().width <= 0) {
                                unit->setContentSize(eng::Size(40, 40));
                            }
                        }
                    }));
                }
                if (frame % kTrapSweep == 0) {
                    inputs.push_back(Call(frame, [](PlayScene& play) { SweepTraps(play); }));
                }
                if (frame % 16 == 0) {
                    for (int tag : kButtons) {
                        inputs.push_back(Press(frame, tag));
                    }
                }
                inputs.push_back(Call(frame, [&casts, &idle, &pass](PlayScene&) {
                    std::string line = "heroes";
                    for (int i = 0; i < 3; ++i) {
                        const GGUnit* hero = HeroOf(kButtons[i]);
                        const bool now = hero && hero->GetAnimState() == kAnimState_Idle;
                        casts[i] += idle[i] && !now ? 1 : 0;
                        idle[i] = now;
                        line += " " + std::to_string(hero ? hero->GetAnimState() : -1) +
                                (ButtonEnabled(kButtons[i]) ? "e" : "d") +
                                (CoolingDown(kButtons[i]) ? "c" : "");
                    }
                    pass.digest.push_back(line);
                }));
            }
            RunTo(kFrames, inputs);
            pass.tallies[type - 1] = testing_support::BattleReplay::Tally();
            const std::vector<std::string>& digest = replay.Digest();
            pass.digest.insert(pass.digest.end(), digest.begin(), digest.end());
            Stop();
        }
        return pass;
    }
};

// Every skill type of every hero is cast, again and again, on the castle that fields every enemy kind,
// and the same seed plays it all frame for frame the same.
TEST_F(HeroCastReplayTest, EverySkillOnTheEveryKindCastlePlaysTheSameTwice) {
    const Pass first = PlayEveryType();
    const char* heroes[] = {"Kang", "You", "Lee"};
    for (int type = 1; type <= 5; ++type) {
        for (int hero = 0; hero < 3; ++hero) {
            // A second cast shows that the skill ran to its end and gave the button back.
            EXPECT_GE(first.casts[type - 1][hero], 2) << heroes[hero] << " type " << type;
        }
    }
    for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
        EXPECT_EQ(1u, first.kinds.count(kind)) << "kind " << kind << " never on the field";
    }
    // Only the skills shoot: each type's battle brings all fourteen, its skills bring some down and score.
    for (int type = 1; type <= 5; ++type) {
        const testing_support::BattleTally& tally = first.tallies[type - 1];
        EXPECT_EQ(14, tally.spawned) << "type " << type;
        EXPECT_GE(tally.killed, 1) << "type " << type;
        EXPECT_GE(tally.score, 10 * tally.killed) << "type " << type;
        EXPECT_EQ(kPlayState_Play, tally.playState) << "type " << type;
    }
    const Pass second = PlayEveryType();
    EXPECT_EQ(first.casts, second.casts);
    ASSERT_EQ(first.digest.size(), second.digest.size());
    for (std::size_t i = 0; i < first.digest.size(); ++i) {
        ASSERT_EQ(first.digest[i], second.digest[i]) << "line " << i;
    }
}
