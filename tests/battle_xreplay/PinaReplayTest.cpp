/*
 * Plays real battles around one X-Man kind, first as the ally that rides with the cannon and then
 * as an enemy that puts copies of itself on the field. Both tests start a battle through the
 * fixture, reach the units through the shared manager and use Run to let the battle act on what
 * they changed. The ally's height depends on one random draw, so the seed is set just before the
 * unit is made.
 */
#include "XReplayTest.h"

#include "base/Random.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXPina.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "net/GGHttpCommunicator.h"

#include <algorithm>

using testing_support::ReplayInput;

namespace {

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

// Compares addresses only and never reads through the pointer, so it can also be asked about a
// unit the manager has already dropped.
bool InUnitList(const GGUnit* unit) {
    const auto& list = Units()->GetUnitList();
    return std::find(list.begin(), list.end(), unit) != list.end();
}

ReplayInput Finger(ReplayInput::Kind kind, int frame, eng::Vec2 at) {
    ReplayInput input;
    input.kind = kind;
    input.frame = frame;
    input.point = at;
    return input;
}

} // namespace

class PinaReplayTest : public XReplayTest {};

TEST_F(PinaReplayTest, TheAlliedPinaStandsAtTheDrawnHeightAndFollowsTheCannon) {
    ASSERT_NE(nullptr, Start(kStageKind_FirstArea, 1, {kAnimChar_Xman_Pina}));
    // Seeds whose next draw is odd (below the cannon) and even (above it).
    long seeds[2] = {-1, -1};
    // Tries seeds 1, 2, 3 and so on until both parities are found; -1 marks one still missing. A
    // later seed of a parity already found overwrites the earlier one, which serves equally well.
    for (long seed = 1; seeds[0] < 0 || seeds[1] < 0; ++seed) {
        eng::Random::seed(seed);
        seeds[eng::Random::next() % 2 == 1 ? 0 : 1] = seed;
    }
    const float heights[2] = {-96, 70};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(heights[i]);
        // The manager takes no second ally, so the one from the previous pass has to go first.
        Units()->Clear();
        eng::Random::seed(seeds[i]);
        ASSERT_TRUE(Units()->SetAllianceXman(kAnimChar_Xman_Pina, false));
        auto* pina = dynamic_cast<GGUnitXPina*>(Units()->GetAllianceXman());
        ASSERT_NE(nullptr, pina);
        const eng::Vec2 cannon = GGGameData::sharedGameData()->m_CannonPos;
        EXPECT_EQ(cannon + eng::Vec2(0, heights[i]), pina->getPosition());
        EXPECT_TRUE(pina->IsFollowCannon());
        EXPECT_FLOAT_EQ(heights[i], pina->GetCannonHeight());
        EXPECT_EQ(kAnimState_XmanDisappear, pina->GetAnimState());
    }

    // The player drags the cannon 60 up; Pina keeps its height above it.
    auto* pina = dynamic_cast<GGUnitXPina*>(Units()->GetAllianceXman());
    const eng::Vec2 from = GGGameData::sharedGameData()->m_CannonPos;
    // The inputs fall in the first three of the four frames, and their numbers are worked out
    // before Run moves the replay on.
    Run(4, {Finger(ReplayInput::Kind::Down, FrameIn(1), from),
            Finger(ReplayInput::Kind::Move, FrameIn(2), from + eng::Vec2(0, 60)),
            Finger(ReplayInput::Kind::Up, FrameIn(3), from + eng::Vec2(0, 60))});
    const eng::Vec2 cannon = GGGameData::sharedGameData()->m_CannonPos;
    ASSERT_FLOAT_EQ(from.y + 60, cannon.y);
    EXPECT_EQ(cannon + eng::Vec2(0, pina->GetCannonHeight()), pina->getPosition());
}

TEST_F(PinaReplayTest, ACopyTheManagerRemovesFreesItsSlotInTheRealPinaAndIsNoHunt) {
    ASSERT_NE(nullptr, Start(kStageKind_FirstArea, 1, {}));
    Units()->DisapperAllXman();
    Units()->AddXmanAsync(kAnimChar_Xman_Pina, 0);
    auto* pina = dynamic_cast<GGUnitXPina*>(Units()->AppearXman(0));
    ASSERT_NE(nullptr, pina);
    pina->SetStayTime(100);
    pina->AppearIllusion();
    Run(1);
    GGUnitXPina* copies[GGUnitXPina::kCopySlots] = {};
    for (int slot = 0; slot < GGUnitXPina::kCopySlots; ++slot) {
        copies[slot] = pina->GetCopy(slot);
        ASSERT_NE(nullptr, copies[slot]);
        ASSERT_TRUE(InUnitList(copies[slot]));
    }
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // Drops what the battle has queued so far, so that the check below speaks only of the copy's
    // removal.
    server->ClearPendingRequests();

    // This only marks the copy; the frame that follows takes it out of the list and empties slot
    // 1.
    copies[1]->SetRemove(true);
    Run(1);
    EXPECT_EQ(nullptr, pina->GetCopy(1));
    EXPECT_EQ(copies[0], pina->GetCopy(0));
    EXPECT_EQ(copies[2], pina->GetCopy(2));
    EXPECT_FALSE(InUnitList(copies[1]));
    EXPECT_FALSE(server->IsPending(API_HUNT_XMAN)) << "a copy is not a beaten X-Man";
    // The real Pina keeps its slot.
    EXPECT_EQ(pina, Units()->GetXmanUnit(0));
    EXPECT_EQ(kAnimChar_Xman_Pina, Units()->GetXmanKind(0));
}
