#include "BattleFieldTest.h"

#include "battle/DefenceData.h"
#include "battle/GGObject.h"
#include "battle/GGObjectBombTrap.h"
#include "battle/PlayScene.h"

namespace {

bool Holds(const PlayScene& play, const eng::Node* node) {
    for (const auto& held : play.objects) {
        if (held.get() == node) {
            return true;
        }
    }
    return false;
}

} // namespace

// Field objects on the battle layer of a campaign battle in play: the layer's list, the defence map and
// the z-order are the layer's own.
class FieldObjectBattleTest : public testing_support::BattleFieldTest {
protected:
    PlayScene* Start() {
        testing_support::BattleReplay::Options options;
        options.stageKey = 4;
        return StartToPlay(options);
    }
};

// A defender's rectangle (its content size centred on it) follows it each frame, and leaves the moment
// the object takes its end state, so later fire passes; the object then leaves the layer and the list.
TEST_F(FieldObjectBattleTest, DefenderRectangleFollowsAndLeavesAtOnce) {
    PlayScene* play = Start();
    ASSERT_NE(nullptr, play);
    GGObject* note = GGObject::create();
    const eng::RefPtr<GGObject> keep(note);
    note->SetInfo(kAnimObj_Note_a, 9001, nullptr, 0, 10, 0);
    note->setTag(GGObject::kTagNoteFirst);
    note->setContentSize(eng::Size(40, 30));
    note->setPosition(eng::Vec2(300, 200));
    play->addChild(note, 42);
    ASSERT_TRUE(Holds(*play, note));
    DefenceData record;
    record.kind = kDefenceKind_Object;
    record.owner = note;
    play->AddDefenceRect(9001, record);
    note->SetDefender(true);
    note->ChangeAnim(kAnimState_ObjIdle, true);
    Frames(1);
    const DefenceData* rect = play->GetDefenceRect(kDefenceKind_Object, 9001);
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(eng::Rect(280, 185, 40, 30), rect->rect);
    note->setPosition(eng::Vec2(500, 220));
    Frames(1);
    rect = play->GetDefenceRect(kDefenceKind_Object, 9001);
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(eng::Rect(480, 205, 40, 30), rect->rect);
    note->ChangeAnim(kAnimState_ObjAttack, false);
    rect = play->GetDefenceRect(kDefenceKind_Object, 9001);
    EXPECT_TRUE(!rect || rect->removed);
    Frames(3);
    EXPECT_FALSE(Holds(*play, note));
    EXPECT_EQ(nullptr, note->getParent());
}

// An exploding trap grows to scale 2 above the field (z-order 22) and is gone once its explosion is over.
TEST_F(FieldObjectBattleTest, ExplodingTrapGrowsAboveTheFieldThenLeaves) {
    PlayScene* play = Start();
    ASSERT_NE(nullptr, play);
    GGObjectBombTrap* trap = GGObjectBombTrap::create();
    const eng::RefPtr<GGObjectBombTrap> keep(trap);
    trap->SetInfo(kAnimObj_Trap, 0, nullptr, 0, 40, 0);
    trap->setTag(GGObject::kTagBombTrap);
    trap->setPosition(eng::Vec2(450, 100));
    play->addChild(trap, 20);
    trap->ChangeAnim(kAnimState_ObjAttack, false);
    EXPECT_FLOAT_EQ(2, trap->getScale());
    EXPECT_EQ(22, trap->getZOrder());
    Frames(3);
    EXPECT_TRUE(trap->IsRemove());
    EXPECT_FALSE(Holds(*play, trap));
    EXPECT_EQ(nullptr, trap->getParent());
}
