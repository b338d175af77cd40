#include "BattleReplay.h"
#include "EnemyFieldTest.h"

#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/PlayInfo.h"

#include <set>
#include <vector>

using testing_support::BattleReplay;
using testing_support::BattleTally;
using testing_support::ReplayInput;

namespace {

constexpr int kFrames = 64 * 45;

} // namespace

class EnemyReplayTest : public EnemyFieldTest {
protected:
    // Plays the every-kind castle from a fresh start without a shot until the last frame, which shoots
    // everything on the field; the kinds seen on the field are noted twice a second.
    std::vector<std::string> Play(std::set<int>* kinds) {
        GGUnitEnemyI::ResetBurst();
        GGUnitEnemyJ::ResetBurst();
        BattleReplay run;
        BattleReplay::Options options;
        options.stageKind = kStageKind_FirstArea;
        options.stageKey = kCastle;
        EXPECT_TRUE(run.Start(options));
        std::vector<ReplayInput> inputs;
        for (int frame = 32; frame < kFrames; frame += 32) {
            ReplayInput look;
            look.frame = frame;
            look.kind = ReplayInput::Kind::Call;
            look.call = [kinds](PlayScene&) {
                for (const GGUnit* unit : GGUnitManager::sharedUnitManager()->GetUnitList()) {
                    kinds->insert(unit->GetCharType());
                }
            };
            inputs.push_back(look);
        }
        // One shot in the last frame, so that its requests' replies cannot land inside the run.
        ReplayInput shoot;
        shoot.frame = kFrames;
        shoot.kind = ReplayInput::Kind::KillEnemies;
        inputs.push_back(shoot);
        run.Run(kFrames, inputs);
        const BattleTally tally = BattleReplay::Tally();
        EXPECT_EQ(14, tally.spawned) << "one of each kind";
        EXPECT_EQ(10, tally.killed) << "all fall; the kill counters keep kinds A to J";
        EXPECT_EQ(920, tally.score);
        EXPECT_EQ(kPlayState_Play, tally.playState)
            << "nothing shot before: the castle still holds";
        std::vector<std::string> digest = run.Digest();
        director().reset();
        GGUnitManager::sharedUnitManager()->Clear();
        return digest;
    }
};

// The castle brings every kind A to N onto the field, and the same seed plays it frame for frame the
// same.
TEST_F(EnemyReplayTest, EveryKindCastlePlaysTheSameTwice) {
    std::set<int> kinds;
    const std::vector<std::string> first = Play(&kinds);
    for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
        EXPECT_EQ(1u, kinds.count(kind)) << "kind " << kind << " never on the field";
    }
    std::set<int> again;
    const std::vector<std::string> second = Play(&again);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i]) << "line " << i;
    }
}
