#include "ItemBattleTest.h"

#include "BattleFixtureData.h"
#include "actions/Delay.h"
#include "base/RefPtr.h"
#include "battle/GGItem.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/ItemDice.h"
#include "battle/ItemGoat.h"
#include "battle/ItemRentalCannon.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <algorithm>

using testing_support::BattleReplay;

namespace {

constexpr int kGoat = 52010001;
constexpr int kPig = 52010003;
constexpr int kDice = 52010005;
constexpr int kShield = 52010009;
constexpr int kFramesPerSecond = 64;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

} // namespace

// A goat that meets the same enemy again does nothing more, and one at x 915 or more is out of reach.
TEST_F(ItemBattleTest, GoatHitsEachEnemyOnceAndNotBehindTheGate) {
    PlayScene* layer = StartWithItems({});
    ASSERT_NE(nullptr, layer);
    ItemGoat* goat = ItemGoat::create();
    goat->SetInfo(kAnimEff_Fx_attack_goat, 0, 100, 0);
    goat->setTag(254);
    GGUnit* near = EnemyAt(600);
    GGUnit* far = EnemyAt(915);
    ASSERT_TRUE(near && far);
    near->SetLife(1000);
    far->SetLife(1000);
    GGUnitManager* units = GGUnitManager::sharedUnitManager();

    EXPECT_TRUE(units->CollisionItem(goat, near));
    EXPECT_FALSE(units->CollisionItem(goat, near)) << "already hit";
    EXPECT_FLOAT_EQ(900, near->GetLife());
    EXPECT_FALSE(units->CollisionItem(goat, far));
    EXPECT_FLOAT_EQ(1000, far->GetLife());
    EXPECT_FALSE(far->IsPushing());
}

// The push flag lasts for the push move only, so the enemy can be knocked back again afterwards.
TEST_F(ItemBattleTest, GoatsPushFlagEndsWithThePush) {
    PlayScene* layer = StartWithItems({});
    ASSERT_NE(nullptr, layer);
    ItemGoat* goat = ItemGoat::create();
    goat->setTag(254);
    GGUnit* enemy = EnemyAt(600);
    ASSERT_NE(nullptr, enemy);
    enemy->SetLife(1000);
    const int id = enemy->GetID();
    ASSERT_TRUE(GGUnitManager::sharedUnitManager()->CollisionItem(goat, enemy));
    EXPECT_TRUE(enemy->IsPushing());
    Frames(kFramesPerSecond + 8);
    ASSERT_NE(nullptr, GGUnitManager::sharedUnitManager()->GetUnitByID(id));
    EXPECT_FALSE(enemy->IsPushing());
}

// The pig removes itself only after its handler has run: the gate comes back, the slot lets go of the
// item and the loop goes on without it.
TEST_F(ItemBattleTest, PigHandsOverBeforeItLeaves) {
    PlayScene* layer = StartWithItems({kPig});
    ASSERT_NE(nullptr, layer);
    UseSlot(0, 1);
    eng::RefPtr<GGItem> pig(layer->usedItems[0]);
    ASSERT_TRUE(pig);
    Frames(6 * kFramesPerSecond);
    EXPECT_EQ(nullptr, layer->usedItems[0]);
    EXPECT_TRUE(pig->IsFinished()) << "the finish ran";
    EXPECT_EQ(nullptr, pig->getParent()) << "and the clean-up after it";
    eng::Node* gate = layer->getChildByTag(GGStageManager::kCastleGateTag);
    ASSERT_NE(nullptr, gate);
    EXPECT_TRUE(gate->isVisible()) << "shown again by the handler";
    Frames(8 * kFramesPerSecond);
    EXPECT_EQ(0, std::count_if(layer->allianceWeapons.begin(), layer->allianceWeapons.end(),
                               [](const eng::RefPtr<eng::Node>& n) { return n->getTag() == 183; }))
        << "every small pig ran out";
}

// A face of 4 plays sound 92; the battle waits for the bar (2 s) before its countdown goes on.
TEST_F(ItemBattleTest, DiceFaceFourPlaysItsSoundAndHoldsTheBattleForTheBar) {
    PlayScene* layer = StartWithItems({kDice}, 1234, [](GGGameData& data) {
        data.m_mapItemDiceRate = {{4, 10000}};
    });
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(4, Data()->m_PlayInfo.DiceNum);
    const std::vector<std::string> sounds = SoundsSince(0);
    EXPECT_EQ(1, Count(sounds, SoundPath(92)));
    EXPECT_EQ(0, Count(sounds, SoundPath(91)) + Count(sounds, SoundPath(93)));
    // Drop 0.25 s, roll 1.3 s, bar 2 s, countdown 3 s: play cannot start before 6.5 s.
    EXPECT_GE(replay.Frame(), static_cast<int>(6.5 * kFramesPerSecond));
}

// The rental cannon's end step takes its node off the battle layer and lets the battle go on, as the
// dice's does; without a node it only lets the battle go on.
TEST_F(ItemBattleTest, RentalCannonEndStepRemovesItsNodeAndLetsTheBattleGoOn) {
    PlayScene* layer = StartWithItems({});
    ASSERT_NE(nullptr, layer);
    eng::RefPtr<ItemRentalCannon> cannon(ItemRentalCannon::create());
    ASSERT_NE(nullptr, cannon.get());
    eng::Node* bar = eng::Node::create();
    bar->runAction(eng::Delay::create(5));
    layer->addChild(bar);
    eng::RefPtr<eng::Node> watched(bar);
    layer->autoItemRunning = true;
    cannon->EndAutoUsing(bar);
    EXPECT_EQ(nullptr, watched->getParent());
    EXPECT_EQ(0u, watched->getNumberOfRunningActions());
    EXPECT_FALSE(layer->autoItemRunning);

    layer->autoItemRunning = true;
    cannon->EndAutoUsing(nullptr);
    EXPECT_FALSE(layer->autoItemRunning);
}

// The table's dice text takes the face in place of its "%d"; nothing else in it is read as a format.
TEST(ItemDiceText, FaceTakesThePlaceOfTheNumber) {
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"Dice x%d!", "Dice x4!"}, {"%d %d", "4 %d"}, {"Dice", "Dice"}, {"%s%n", "%s%n"}, {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, ItemDice::FaceText(c.text, 4)) << (c.text ? c.text : "(null)");
    }
}

// A second shield while the first is up: immortal for 10 s from the second use, not 20; one sound.
TEST_F(ItemBattleTest, SecondShieldRestartsTheTenSeconds) {
    PlayScene* layer = StartWithItems({kShield, kShield});
    ASSERT_NE(nullptr, layer);
    const std::size_t from = replay.Digest().size();
    UseSlot(0, 5 * kFramesPerSecond);
    UseSlot(1, 1);
    EXPECT_EQ(1, std::count_if(layer->getChildren().begin(), layer->getChildren().end(),
                               [](const eng::Node* n) { return n->getTag() == 204; }));
    Frames(9 * kFramesPerSecond);
    EXPECT_TRUE(layer->cannon->IsImmortal()) << "14 s after the first use";
    Frames(kFramesPerSecond + 8);
    EXPECT_FALSE(layer->cannon->IsImmortal()) << "just past 10 s after the second";
    EXPECT_EQ(nullptr, layer->getChildByTag(204));
    EXPECT_EQ(1, Count(SoundsSince(from), SoundPath(95)));
}
