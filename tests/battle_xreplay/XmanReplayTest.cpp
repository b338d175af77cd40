/*
 * Drives the X-Man buttons and the X-Men they summon through whole battles. One test plays the
 * same extreme battle twice and compares the two digests line by line; the others press buttons in
 * a campaign battle and check the ally, the summon count and the state of the buttons. Inputs are
 * built with absolute frame numbers and handed to Run, which plays the frames they fall in. State
 * is read from shared singletons, so it has to be read before EndBattle clears it.
 */
#include "XReplayTest.h"

#include "app/GGMenu.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/PlayInfo.h"
#include "input/MenuItem.h"

#include <algorithm>

using testing_support::ReplayInput;

namespace {

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

// Wraps a callable as an input, so that a change to the battle happens at a fixed frame of the
// replay and not between two runs.
ReplayInput CallAt(int frame, std::function<void(PlayScene&)> call) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Call;
    input.call = std::move(call);
    return input;
}

ReplayInput PressAt(int frame, int tag) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Press;
    input.tag = tag;
    return input;
}

// The cast gives null for units that are not X-Men, so ordinary enemies in the list do not count.
bool AnyEnemyXmanInList() {
    const auto& list = Units()->GetUnitList();
    return std::any_of(list.begin(), list.end(), [](const GGUnit* unit) {
        const auto* xman = dynamic_cast<const GGUnitXBase*>(unit);
        return xman && !xman->IsAlliance();
    });
}

} // namespace

class XmanReplayTest : public XReplayTest {
protected:
    // What one run leaves behind, held by value so that it outlives the battle and can be compared
    // with the next run. The two seen flags are gathered during the run, since a unit may be gone
    // by its end.
    struct Played {
        std::vector<std::string> digest;
        testing_support::BattleTally tally;
        bool enemyXmanSeen = false;
        bool allySeen = false;
        int summoned = 0;
    };

    // An extreme battle with three Z-Uzi lined up: the first is summoned early, and the enemy X-Man the
    // battle chose for slot 0 is put on the field, then both fight for 9 s; the last frame shoots every
    // enemy on the field (so that no reply to what it sends lands inside the run).
    Played PlayExtreme() {
        Played played;
        if (!Start(kStageKind_Extreme, 10001,
                   {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter, kAnimChar_Xman_Pina})) {
            ADD_FAILURE() << "no battle layer";
            return played;
        }
        ReplayInput shoot;
        shoot.kind = ReplayInput::Kind::KillEnemies;
        // At 64 frames a second this is frame 576 from now, the last one the loop below plays.
        shoot.frame = FrameIn(9 * 64);
        const std::vector<ReplayInput> inputs = {
            shoot,
            PressAt(FrameIn(5), kTagXmanButton),
            CallAt(FrameIn(10),
                   [](PlayScene&) {
                       // Slot 0 is filled only if the battle has not chosen a kind for it, so a
                       // choice already made is kept.
                       if (Units()->GetXmanKind(0) == kAnimChar_UnDefined) {
                           Units()->AddXmanAsync(Units()->SelectXman(), 0);
                       }
                       Units()->AppearXman(0);
                   }),
        };
        // Played in slices of a second so that the field can be looked at between them. The same
        // list goes to each slice, but its frame numbers were fixed before the loop: 5 and 10 lie
        // in the first slice and 576 in the ninth.
        for (int second = 0; second < 9; ++second) {
            Run(64, inputs);
            played.enemyXmanSeen = played.enemyXmanSeen || AnyEnemyXmanInList();
            played.allySeen = played.allySeen || Units()->GetAllianceXman() != nullptr;
        }
        played.summoned = GGGameData::sharedGameData()->m_PlayInfo.SummonXManCount;
        played.tally = testing_support::BattleReplay::Tally();
        played.digest = replay.Digest();
        return played;
    }
};

TEST_F(XmanReplayTest, AnExtremeBattleWithEnemyAndAlliedXmenReplaysTheSame) {
    const Played first = PlayExtreme();
    // The second run must start from cleared battle state, or it would carry over units and counts
    // from the first.
    EndBattle();
    const Played second = PlayExtreme();
    EXPECT_TRUE(first.enemyXmanSeen);
    EXPECT_TRUE(first.allySeen);
    EXPECT_EQ(1, first.summoned);
    EXPECT_EQ(9, first.tally.spawned);
    EXPECT_EQ(9, first.tally.killed) << "the last frame's shot leaves none of them";
    EXPECT_EQ(240, first.tally.score);
    EXPECT_EQ(kPlayState_Play, first.tally.playState) << "an extreme run goes on";
    ASSERT_FALSE(first.digest.empty());
    // A difference in length does not stop the test, so the loop below can still show where the
    // two runs part. It goes only as far as the shorter digest and stops at the first difference,
    // as later lines would mostly repeat it.
    EXPECT_EQ(first.digest.size(), second.digest.size());
    for (std::size_t i = 0; i < std::min(first.digest.size(), second.digest.size()); ++i) {
        if (first.digest[i] != second.digest[i]) {
            ADD_FAILURE() << "first difference at line " << i << ":\n"
                          << first.digest[i] << "\n"
                          << second.digest[i];
            break;
        }
    }
}

namespace {

// Gives null when the layer has no X-Man menu, when no child has the tag, or when that child is
// not a menu item.
eng::MenuItem* Button(PlayScene& layer, int tag) {
    return layer.xmanMenu ? dynamic_cast<eng::MenuItem*>(layer.xmanMenu->getChildByTag(tag)) : nullptr;
}

} // namespace

TEST_F(XmanReplayTest, APressSummonsOnceAndOnlyTheUnsummonedComeBackWhenTheAllyLeaves) {
    PlayScene* layer = Start(kStageKind_FirstArea, 1, {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter});
    ASSERT_NE(nullptr, layer);
    eng::MenuItem* first = Button(*layer, kTagXmanButton);
    // The buttons' tags follow the line-up: the first X-Man has kTagXmanButton and the next one
    // the tag after it.
    eng::MenuItem* second = Button(*layer, kTagXmanButton + 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, first->getChildByTag(PlayScene::kTagXmanMark));

    // FrameIn(1) is the single frame that this Run plays, so the press has been handled when it
    // returns.
    Run(1, {PressAt(FrameIn(1), kTagXmanButton)});
    GGUnitXBase* ally = Units()->GetAllianceXman();
    ASSERT_NE(nullptr, ally);
    EXPECT_EQ(kAnimChar_Xman_Nina, ally->GetCharType());
    EXPECT_EQ(1, GGGameData::sharedGameData()->m_PlayInfo.SummonXManCount);
    EXPECT_EQ(nullptr, first->getChildByTag(PlayScene::kTagXmanMark));
    // The index held the X-Man's base index before the press; 0 marks the place as used up.
    EXPECT_EQ(0, layer->xmanIndexes[0]);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());

    // A press while the ally is out changes nothing, even on an enabled button.
    second->setEnabled(true);
    Run(1, {PressAt(FrameIn(1), kTagXmanButton + 1)});
    EXPECT_EQ(ally, Units()->GetAllianceXman());
    EXPECT_EQ(1, GGGameData::sharedGameData()->m_PlayInfo.SummonXManCount);
    // Disabled again by hand, so that finding it enabled after the ally leaves proves that the
    // battle did it.
    second->setEnabled(false);

    // The flag is set in the first frame, and the second gives the battle time to drop the ally
    // and update the buttons. The ally pointer must not be used after this.
    Run(2, {CallAt(FrameIn(1), [](PlayScene&) { Units()->GetAllianceXman()->SetRemove(true); })});
    EXPECT_EQ(nullptr, Units()->GetAllianceXman());
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
}

TEST_F(XmanReplayTest, AStaminaXmanShowsItsCoolDownAndItsButtonEndsDisabled) {
    // HP 0: the X-Man runs on its 5 s Stamina, shown as the button's cool-down.
    PlayScene* layer = Start(kStageKind_FirstArea, 1, {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter}, true);
    ASSERT_NE(nullptr, layer);
    eng::MenuItem* first = Button(*layer, kTagXmanButton);
    ASSERT_NE(nullptr, first);
    Run(1, {PressAt(FrameIn(1), kTagXmanButton)});
    ASSERT_NE(nullptr, Units()->GetAllianceXman());
    eng::Node* overlay = first->getChildByTag(PlayScene::kTagCoolTime);
    ASSERT_NE(nullptr, overlay);
    // 4 s are 256 frames, short of the 320 that 5 s of Stamina last; the 2 s after that reach 384.
    // The overlay is looked up afresh each time because the old pointer may no longer be valid.
    Run(64 * 4);
    EXPECT_NE(nullptr, first->getChildByTag(PlayScene::kTagCoolTime)) << "still cooling after 4 s";
    Run(64 * 2);
    EXPECT_EQ(nullptr, first->getChildByTag(PlayScene::kTagCoolTime));
    EXPECT_FALSE(first->isEnabled());
}

// An X-Man that cannot come on the field (no skill row, or no record at all) makes its press change
// nothing: no summon, its index and mark stay, and every button stays usable.
TEST_F(XmanReplayTest, AnXmanThatCannotComeMakesThePressChangeNothing) {
    // Each case spoils the record in its own way through a plain function pointer, which works
    // because the lambdas capture nothing.
    const struct {
        const char* name;
        void (*spoil)(GGGameData&, int row);
    } cases[] = {
        {"no skill row", [](GGGameData& data, int row) { data.m_mapEnemyData[row].SkillIndex = 0; }},
        {"no record", [](GGGameData& data, int row) { data.m_mapEnemyData.erase(row); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* layer = Start(kStageKind_FirstArea, 1, {kAnimChar_Xman_Nina, kAnimChar_Xman_Slagter});
        ASSERT_NE(nullptr, layer);
        GGGameData* data = GGGameData::sharedGameData();
        const int base = GGGameData::GetAllienceXmanBaseIndexBySlot(
            GGGameData::GetXmanSlotNumByAnimchar(kAnimChar_Xman_Nina));
        // The line-up is owned at level 1, whose row is base + 1. It is spoiled after Start, which
        // fills in the skill rows, and before the press, which needs them.
        c.spoil(*data, base + 1);
        Run(1, {PressAt(FrameIn(1), kTagXmanButton)});
        EXPECT_EQ(nullptr, Units()->GetAllianceXman());
        EXPECT_EQ(0, data->m_PlayInfo.SummonXManCount);
        // The index is still the base index, not the 0 that a successful summon leaves, so the
        // X-Man can be called later.
        EXPECT_EQ(base, layer->xmanIndexes[0]);
        EXPECT_NE(nullptr, Button(*layer, kTagXmanButton)->getChildByTag(PlayScene::kTagXmanMark));
        EXPECT_TRUE(Button(*layer, kTagXmanButton)->isEnabled());
        EXPECT_TRUE(Button(*layer, kTagXmanButton + 1)->isEnabled());
        // The next pass starts another battle, and TearDown would end only the last.
        EndBattle();
    }
}
