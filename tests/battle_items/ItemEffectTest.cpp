/*
 * Checks each item's effect in a battle of its own, driven by a table of cases. The test body
 * starts a battle with the item in slot 0, lets the row's setUp arrange the field, presses the
 * button or just runs frames for an automatic item, and then calls the row's check. A Scene
 * carries units from setUp to check. A row's prepare comes earlier than both, while the account
 * can still shape how the battle is built.
 */
#include "ItemBattleTest.h"

#include "app/GGMenu.h"
#include "battle/GGItem.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "data/XmanInfo.h"
#include "input/MenuItem.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int kGoat = 52010001;
constexpr int kRedCard = 52010002;
constexpr int kPig = 52010003;
constexpr int kHeal = 52010004;
constexpr int kDice = 52010005;
constexpr int kManaHeal = 52010006;
constexpr int kCoaltar = 52010007;
constexpr int kRecycle = 52010008;
constexpr int kShield = 52010009;
constexpr int kRentalCannon = 52010010;
constexpr int kSneeze = 52010011;
// Far more life than the goat takes, so the target survives and the exact loss can be read.
constexpr float kTough = 100000;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Looks at direct children of the layer only; a tagged node deeper down is not counted.
int CountTagged(const PlayScene& layer, int tag) {
    const auto& children = layer.getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [tag](const eng::Node* n) { return n->getTag() == tag; }));
}

// What a row keeps between its set-up and its check: the unit the item is for and the units it must
// leave as they were (held, so that a unit gone from the field can still be looked at).
struct Scene {
    eng::RefPtr<GGUnit> target;
    std::vector<std::pair<eng::RefPtr<GGUnit>, float>> spared;
};

// The life is noted at the time of the call, so any change a setUp makes to the unit must come
// before it. A null unit fails the test and is not recorded.
void Spare(Scene& s, GGUnit* unit) {
    ASSERT_NE(nullptr, unit);
    s.spared.emplace_back(unit, unit->GetLife());
}

void ExpectSpared(const Scene& s) {
    for (const auto& [unit, life] : s.spared) {
        EXPECT_FLOAT_EQ(life, unit->GetLife()) << "unit of kind " << unit->GetCharType() << " was hurt";
        EXPECT_FALSE(unit->IsDead()) << "unit of kind " << unit->GetCharType();
    }
}

// Any one of the three is enough, so the answer holds at whichever stage of its fall the unit is
// when the frames run out.
bool Fallen(const GGUnit* unit) {
    return unit->IsDead() || unit->IsRemove() || unit->GetLife() <= 0;
}

struct ItemCase {
    const char* name;
    int itemId;
    // Used on its own at the start instead of by its button.
    bool automatic;
    // Frames after the press (or after play began, for the automatic ones).
    int frames;
    // Called once play has begun. An automatic item has already done its work by then, so a setUp
    // cannot influence it.
    std::function<void(PlayScene&, Scene&)> setUp;
    std::function<void(PlayScene&, const Scene&)> check;
    // The account before the battle is built; may be empty.
    std::function<void(GGGameData&)> prepare;
};

// setUp is called without a test for emptiness, and calling an empty std::function throws, so rows
// with nothing to arrange pass this. A null prepare is fine, as StartWithItems tests it.
void NoSetUp(PlayScene&, Scene&) {}

// One battle per item: what each does to the field, the cannon or the battle's values.
const ItemCase kCases[] = {
    {"goat pushes and damages once, then hands the slot back", kGoat, false, 420,
     [](PlayScene&, Scene& s) {
         s.target = EnemyAt(600);
         s.target->SetLife(kTough);
     },
     [](PlayScene& l, const Scene& s) {
         // One hit leaves 99900; a second would leave 99800 and fail.
         EXPECT_FLOAT_EQ(kTough - 100, s.target->GetLife()) << "the skill's Damage, once";
         EXPECT_EQ(nullptr, l.usedItems[0]) << "the handler let go of the item";
     },
     nullptr},
    {"red card without an enemy X-Man does nothing", kRedCard, false, 30,
     [](PlayScene&, Scene& s) { Spare(s, EnemyAt(600)); },
     [](PlayScene&, const Scene& s) { ExpectSpared(s); }, nullptr},
    {"red card sends off the first enemy X-Man present and no other unit", kRedCard, false, 30,
     [](PlayScene&, Scene& s) {
         // Slot 0 is empty, so slot 1 holds the first X-Man present.
         GGUnitManager::sharedUnitManager()->DisapperAllXman();
         // GiveXmenSkillRows, this row's prepare, has set the enemy X-Men's stamina to 0; with
         // stamina left the card's damage would not reach them.
         s.target = AppearEnemyXman(kAnimChar_Xman_Nina, 1);
         ASSERT_TRUE(s.target);
         Spare(s, AppearEnemyXman(kAnimChar_Xman_Slagter, 2));
         Spare(s, EnemyAt(600));
     },
     [](PlayScene&, const Scene& s) {
         EXPECT_TRUE(Fallen(s.target.get()));
         EXPECT_EQ(1, s.target->GetDamageEffect() & 1) << "the card's damage effect";
         ExpectSpared(s);
         // The other X-Man was spared first, so it is entry 0; the order of the Spare calls in
         // setUp matters here.
         EXPECT_EQ(0, s.spared[0].first->GetDamageEffect());
     },
     GiveXmenSkillRows},
    {"pig sends ten small pigs as allied weapons", kPig, false, 200, NoSetUp,
     [](PlayScene& l, const Scene&) {
         // The pigs must be found twice: as children of the layer here, and in the list of allied
         // weapons below.
         EXPECT_EQ(10, CountTagged(l, 183));
         int weapons = 0;
         for (const auto& weapon : l.allianceWeapons) {
             weapons += weapon->getTag() == 183;
             EXPECT_GE(weapon->getPositionY(), 115);
             EXPECT_LE(weapon->getPositionY(), 139);
         }
         EXPECT_EQ(10, weapons);
     },
     nullptr},
    {"heal fills the cannon's hit points", kHeal, false, 60,
     [](PlayScene&, Scene&) { Data()->SetCannonHP(10); },
     [](PlayScene& l, const Scene&) {
         // The set-up lowered the hit points to 10, so a full cannon here is the item's doing.
         EXPECT_FLOAT_EQ(Data()->GetCannonHPMax(), Data()->GetCannonHP());
         EXPECT_EQ(nullptr, l.usedItems[0]) << "handed over after 0.55 s";
     },
     nullptr},
    {"dice keeps its face in the play values and lets the battle go on", kDice, true, 10, NoSetUp,
     [](PlayScene& l, const Scene&) {
         // The face is drawn at random, so the check is on its range, not on one value.
         EXPECT_GE(Data()->m_PlayInfo.DiceNum, 1);
         EXPECT_LE(Data()->m_PlayInfo.DiceNum, 6);
         EXPECT_FALSE(l.autoItemRunning);
         EXPECT_EQ(0, CountTagged(l, 201)) << "the die left";
         EXPECT_EQ(0, Data()->m_AccountInfo.ItemSlotIndex[0]) << "the slot is spent";
     },
     nullptr},
    {"mana heal fills the mana", kManaHeal, false, 60, [](PlayScene&, Scene&) { Data()->SetCurManaValue(0); },
     [](PlayScene&, const Scene&) { EXPECT_FLOAT_EQ(Data()->GetMaxManaValue(), Data()->GetCurManaValue()); },
     nullptr},
    {"coal tar brings the pile down", kCoaltar, false, 130,
     [](PlayScene&, Scene&) { Data()->m_ClimbHeight = 300; },
     [](PlayScene& l, const Scene&) {
         // The set-up put the height at 300, so the pile has come down by 230.
         EXPECT_FLOAT_EQ(70, Data()->m_ClimbHeight);
         EXPECT_EQ(0, CountTagged(l, 202) + CountTagged(l, 203)) << "both effects left";
     },
     nullptr},
    {"recycle gives a summoned X-Man's button back", kRecycle, false, 10,
     [](PlayScene& l, Scene&) {
         // An index of 0 marks the X-Man as already summoned, the state recycle has to undo. If
         // the board has no button with tag 143, a disabled one is added for the item to enable.
         l.xmanIndexes[1] = 0;
         if (l.xmanMenu && !l.xmanMenu->getChildByTag(143)) {
             eng::MenuItem* button = eng::MenuItem::create(&l, &PlayScene::menuXman01Callback);
             button->setEnabled(false);
             l.xmanMenu->addChild(button, 0, 143);
         }
     },
     [](PlayScene& l, const Scene&) {
         ASSERT_NE(nullptr, l.xmanMenu);
         // The index is back to the X-Man that prepare put into account slot 1.
         EXPECT_EQ(72000101, l.xmanIndexes[1]);
         // The cast gives null for a missing child and for one of another type, so one assertion
         // covers both.
         auto* button = dynamic_cast<eng::MenuItem*>(l.xmanMenu->getChildByTag(143));
         ASSERT_NE(nullptr, button);
         EXPECT_TRUE(button->isEnabled());
     },
     [](GGGameData& data) {
         // The X-Man must be both owned and lined up before the battle is built, as the slot names
         // it by index only.
         data.m_AccountInfo.XmanInfoMap[72000101] = XmanInfo{72000101, 1, 1, 0, 0, 0};
         data.m_AccountInfo.XmanSlotIndex[1] = 72000101;
     }},
    {"shield makes the cannon immortal with its gauge", kShield, false, 32, NoSetUp,
     [](PlayScene& l, const Scene&) {
         EXPECT_TRUE(l.cannon->IsImmortal());
         EXPECT_EQ(1, CountTagged(l, 204));
         // At 64 frames a second, 32 frames are half a second, so about 9.5 s should be left.
         EXPECT_GT(l.cannon->GetImmortalTime(), 9) << "10 s from the use, counting down";
     },
     nullptr},
    {"rental cannon is a level-50 cannon for the battle", kRentalCannon, true, 10, NoSetUp,
     [](PlayScene& l, const Scene&) {
         EXPECT_EQ(50, Data()->GetBulletLevel());
         ASSERT_NE(nullptr, l.cannon);
         EXPECT_EQ(eng::Vec2(797, 320), l.cannon->getPosition());
         EXPECT_FLOAT_EQ(Data()->GetCannonHPMax(), Data()->GetCannonHP());
         // The tag follows from the bullet tier: tier 1 would give 19.
         EXPECT_EQ(l.cannon->getTag(), Data()->m_CannonInfo.BulletTier + 18);
         // Counted by class and not by tag, so an old cannon of another tier would be found as
         // well.
         const auto& children = l.getChildren();
         EXPECT_EQ(1, std::count_if(
                          children.begin(), children.end(),
                          [](const eng::Node* n) { return dynamic_cast<const GGUnitKim*>(n) != nullptr; }))
             << "the old cannon left";
         EXPECT_EQ(1, CountTagged(l, 207)) << "the rental cannon's glow";
         EXPECT_FALSE(l.autoItemRunning);
     },
     nullptr},
    {"sneeze blows the walkers away and leaves climbers, dragons and X-Men", kSneeze, false, 60,
     [](PlayScene&, Scene& s) {
         s.target = EnemyAt(500);
         GGUnit* climber = EnemyAt(780);
         // The same kind of enemy as the walker, changed to climbing before its life is noted.
         climber->ChangeAnim(kAnimState_Climb, true);
         Spare(s, climber);
         GGUnitManager* units = GGUnitManager::sharedUnitManager();
         for (_kAnimChar dragon :
              {kAnimChar_Enemy_G, kAnimChar_Enemy_H, kAnimChar_Enemy_I, kAnimChar_Enemy_J}) {
             Spare(s, units->AddEnemy(dragon, kAnimState_Run, true, 0, 0, false));
         }
         // Clears the field of X-Men first, so that slot 0 is free for the one that must withstand
         // the sneeze.
         units->DisapperAllXman();
         Spare(s, AppearEnemyXman(kAnimChar_Xman_Slagter, 0));
     },
     [](PlayScene&, const Scene& s) {
         EXPECT_TRUE(Fallen(s.target.get())) << "the walker fell";
         ExpectSpared(s);
     },
     GiveXmenSkillRows},
};

} // namespace

// ItemBattleTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ItemEffectTest : public ItemBattleTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemEffectTest, DoesWhatItIsFor) {
    const ItemCase& c = GetParam();
    PlayScene* layer = StartWithItems({c.itemId}, 1234, c.prepare);
    ASSERT_NE(nullptr, layer);
    // A local, so the units it holds are released before TearDown clears the battle.
    Scene scene;
    c.setUp(*layer, scene);
    if (c.automatic) {
        Frames(c.frames);
    } else {
        UseSlot(0, c.frames);
    }
    // The battle must still run on the same layer; otherwise the pointer handed to check could
    // refer to a destroyed one.
    ASSERT_EQ(layer, testing_support::BattleReplay::Layer());
    c.check(*layer, scene);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ItemEffectTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ItemCase>& info) {
                             // Test names may hold no spaces and must be unique, so the first word
                             // is joined with the row number: the two red card rows become "red1"
                             // and "red2". A name without a space is kept whole.
                             std::string name = info.param.name;
                             name = name.substr(0, name.find(' '));
                             return name + std::to_string(info.index);
                         });
