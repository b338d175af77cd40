/*
 * Checks where X-Men stand, which table row they are built from, which pictures they ask for and
 * what a teardown leaves behind. Most tests walk a table of kinds inside one battle and empty the
 * manager between cases, because a slot or the allied place that is still taken would refuse the
 * next X-Man. Expected spots and rows are computed from the kind's number, so the order of the
 * kinds has to match the order of the spots and the rows.
 */
#include "XmanBattleTest.h"

#include "base/Log.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/UnitPos.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

GGUnitManager* Units() {
    return GGUnitManager::sharedUnitManager();
}

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Spots follow the order of the kinds: Slagter, kind 56, is four after PumpkinHead, kind 52, and
// so stands at kUnitPos_XmanFirst + 4.
int SpotOf(int kind) {
    return kUnitPos_XmanFirst + (kind - kAnimChar_Xman_PumpkinHead);
}

// The first log line holding `part`, to show what asked for it.
std::string LineWith(const std::string& part) {
    for (const std::string& line : eng::Log::lines()) {
        if (line.find(part) != std::string::npos) {
            return line;
        }
    }
    // An empty string means that no line matched; the picture test compares against it.
    return {};
}

bool InList(const GGUnit* unit) {
    const auto& list = Units()->GetUnitList();
    return std::find(list.begin(), list.end(), unit) != list.end();
}

// Only the first two Z-Uzi have sheets among the fixtures, so only they can show their state.
constexpr int kNoSheet = -1;

} // namespace

TEST_F(XmanBattleTest, EveryAlliedKindStandsAtItsPointLayerAndScale) {
    GiveXmenSkills(7);
    const struct {
        _kAnimChar kind;
        float x, y;
        int layer;
        float scale;
    } cases[] = {
        {kAnimChar_Xman_PumpkinHead, 764, 262, 8, 0.8f}, {kAnimChar_Xman_Minimi, 661, 195, 47, 1},
        {kAnimChar_Xman_Donguus, 812, 136, 49, 1},       {kAnimChar_Xman_Slagter, 772, 254, 8, 1},
        {kAnimChar_Xman_Firebug, 766, 267, 8, 1},        {kAnimChar_Xman_Nina, 765, 256, 8, 1},
        {kAnimChar_Xman_Ghost, 818, 158, 47, 1},         {kAnimChar_Xman_Firstborn, 815, 143, 47, 1},
        {kAnimChar_Xman_Secondborn, 815, 143, 47, 1},    {kAnimChar_Xman_Thirdborn, 815, 143, 47, 1},
        {kAnimChar_Xman_Chichi, 760, 303, 8, 0.7f},      {kAnimChar_Xman_Bolt, 750, 315, 8, 0.7f},
        {kAnimChar_Xman_Onhodrim, 793, 173, 47, 1},      {kAnimChar_Xman_Ravensark, 786, 189, 47, 1},
        {kAnimChar_Xman_Victor, 811, 135, 47, 1},        {kAnimChar_Xman_Vizen, 811, 136, 47, 1},
        {kAnimChar_Xman_Sleeper, 826, 139, 47, 1},       {kAnimChar_Xman_Agrius, 797, 151, 47, 1},
        {kAnimChar_Xman_Noton, 802, 250, 8, 0.8f},
    };
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Removes the ally of the previous case, since a second one is refused while the first is
        // there.
        Units()->Clear();
        ASSERT_TRUE(Units()->SetAllianceXman(c.kind, false));
        GGUnitXBase* xman = Units()->GetAllianceXman();
        EXPECT_EQ(xman->getPosition(), eng::Vec2(c.x, c.y));
        EXPECT_EQ(xman->getZOrder(), c.layer);
        EXPECT_FLOAT_EQ(xman->getScale(), c.scale);
        // The spot is the number that belongs to the kind, even though the table above gives the
        // ally's position in its own coordinates.
        EXPECT_EQ(xman->GetUnitPos(), SpotOf(c.kind));
        EXPECT_TRUE(xman->isVisible());
        // The state can only be checked for a kind whose sheet is among the fixtures.
        if (c.kind == kAnimChar_Xman_PumpkinHead) {
            EXPECT_EQ(xman->GetAnimState(), kAnimState_XmanAppear);
        }
    }
}

TEST_F(XmanBattleTest, TheAlliedRowFollowsTheOwnedLevelAndItsLifeFallsBackToStamina) {
    GiveXmenSkills(7);
    // Allied rows lie at base + level, so the base serves both as the key of the account's record
    // and as the start of the row lookup.
    const int base =
        GGGameData::GetAllienceXmanBaseIndexBySlot(kAnimChar_Xman_Nina - kAnimChar_Xman_PumpkinHead);
    const struct {
        const char* name;
        int ownedLevel; // 0: the account has no record of it
        bool rowWithoutHP;
        int level;
    } cases[] = {
        {"not owned", 0, false, 1},
        {"owned at level 3", 3, false, 3},
        {"a row without HP", 3, true, 3},
    };
    ASSERT_NE(StartBattle(kStageKind_FirstArea, 1), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Units()->Clear();
        // Starts each case without a record, so that the first one really tests an X-Man the
        // account does not own and no level is left over from the case before.
        Data()->m_AccountInfo.XmanInfoMap.erase(base);
        if (c.ownedLevel > 0) {
            XmanInfo owned;
            owned.XManBaseIdx = base;
            owned.XManLevel = c.ownedLevel;
            Data()->m_AccountInfo.XmanInfoMap[base] = owned;
        }
        // A reference into the shared table: setting HP to 0 here changes the row the manager
        // reads, which is why the old value is kept and written back at the end of the case.
        ListEnemyData& row = Data()->m_mapEnemyData[base + c.level];
        const int hp = row.HP;
        if (c.rowWithoutHP) {
            row.HP = 0;
        }
        ASSERT_TRUE(Units()->SetAllianceXman(kAnimChar_Xman_Nina, false));
        GGUnitXBase* xman = Units()->GetAllianceXman();
        // Compares addresses, so the X-Man has to point at the table's own row and not at a copy.
        EXPECT_EQ(xman->GetEnemyData(), &row);
        // With HP at 0 the row's Stamina becomes the life; otherwise HP is used. The X-Man starts
        // with full life, so both values are the same.
        const float life = static_cast<float>(c.rowWithoutHP ? row.Stamina : row.HP);
        EXPECT_FLOAT_EQ(xman->GetMaxLife(), life);
        EXPECT_FLOAT_EQ(xman->GetLife(), life);
        row.HP = hp;
    }
    Data()->m_AccountInfo.XmanInfoMap.erase(base);
}

TEST_F(XmanBattleTest, AnEnemyXmanEntersAtItsSpotOnItsLayerInItsFirstState) {
    GiveXmenSkills(12);
    const struct {
        _kAnimChar kind;
        int layer;
        int state;
    } cases[] = {
        {kAnimChar_Xman_PumpkinHead, 45, kAnimState_XmanAppear},
        {kAnimChar_Xman_Minimi, 45, kAnimState_XmanMove},
        {kAnimChar_Xman_Pina, 46, kNoSheet},
        {kAnimChar_Xman_Chichi, 46, kNoSheet},
        {kAnimChar_Xman_Bolt, 46, kNoSheet},
        {kAnimChar_Xman_Sleeper, 45, kNoSheet},
        {kAnimChar_Xman_Noton, 45, kNoSheet},
    };
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Units()->Clear();
        Units()->AddXmanAsync(c.kind, 0);
        eng::TextureCache::instance().waitForAsyncLoads();
        // Completions come one a frame and Pina has five pictures, so six frames see them all in
        // before she is built.
        frames(6);
        GGUnitXBase* xman = Units()->AppearXman(0);
        ASSERT_NE(xman, nullptr);
        // In an extreme battle the level comes from the stage manager and not from a table row, so
        // the expected row is the kind's enemy base plus that level.
        EXPECT_EQ(xman->GetEnemyData()->Index,
                  static_cast<unsigned>(GGGameData::GetEnemyXmanBaseIndexByAnimChar(c.kind) +
                                        GGStageManager::sharedStageManager()->GetNewExtreamXmanLevel()));
        EXPECT_EQ(xman->GetUnitPos(), SpotOf(c.kind));
        // An enemy stands exactly on the point of its spot, unlike the allies above, whose
        // positions are listed one by one.
        EXPECT_EQ(xman->getPosition(), GetUnitPosPoint(SpotOf(c.kind)));
        EXPECT_EQ(xman->getZOrder(), c.layer);
        EXPECT_TRUE(xman->isVisible());
        EXPECT_TRUE(InList(xman));
        // Kinds without a sheet are still checked for place, layer and row; only their state is
        // passed over.
        if (c.state != kNoSheet) {
            EXPECT_EQ(xman->GetAnimState(), c.state);
        }
    }
}

TEST_F(XmanBattleTest, PicturesAreAskedForUnderTheGroupAndNumberOfTheKind) {
    const struct {
        _kAnimChar kind;
        std::vector<std::string> asked;
        std::vector<std::string> notAsked;
    } cases[] = {
        {kAnimChar_Xman_Pina,
         {"XmanGroup1/2/Ch_pina_disappear.png", "XmanGroup1/2/Ch_pina_idle.png",
          "XmanGroup1/2/Ch_pina_attack_a.png", "XmanGroup1/2/Ch_pina_attack_b.png",
          "XmanGroup1/2/Ch_pina_die.png"},
         {"XmanGroup1/2/Ch_pina_appear.png"}},
        {kAnimChar_Xman_Sleeper,
         {"XmanGroup2/17/Ch_sleeper_idle.png", "XmanGroup2/17/Ch_sleeper_attack.png",
          "XmanGroup2/17/Ch_sleeper_die.png"},
         {"XmanGroup2/17/Ch_sleeper_attack_a.png", "XmanGroup2/17/Ch_sleeper_attack_b.png"}},
        {kAnimChar_Xman_Noton,
         {"XmanGroup2/19/Ch_noton_idle.png", "XmanGroup2/19/Ch_noton_attack_a.png",
          "XmanGroup2/19/Ch_noton_attack_b.png", "XmanGroup2/19/Ch_noton_die.png"},
         {"XmanGroup2/19/Ch_noton_attack.png"}},
    };
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Units()->AddXmanAsync(c.kind, 2);
        eng::TextureCache::instance().waitForAsyncLoads();
        // One frame for each expected picture and one more, so the next case does not start with
        // completions of this one still on their way.
        frames(static_cast<int>(c.asked.size()) + 1);
        for (const std::string& path : c.asked) {
            EXPECT_TRUE(eng::Log::contains("BasicUI/" + path)) << path;
        }
        for (const std::string& path : c.notAsked) {
            // Comparing the line itself makes a failure print the request that should not have
            // been made. The name ends in .png, so attack.png is not found inside attack_a.png.
            EXPECT_EQ(LineWith(path), "");
        }
        Units()->DisapperAllXman();
    }
}

TEST_F(XmanBattleTest, TheTeardownFreesEverySlotAndItsXmenLoadNoSuccessor) {
    GiveXmenSkills(12);
    ASSERT_NE(StartBattle(kStageKind_Extreme, 10001), nullptr);
    Units()->AddXmanAsync(kAnimChar_Xman_Nina, 0);
    Units()->AddXmanAsync(kAnimChar_Xman_Slagter, 1);
    // Victor is only loading and never appears, so the teardown has to clear both kinds of slot:
    // two with a unit and one with pictures still outstanding.
    Units()->AddXmanAsync(kAnimChar_Xman_Victor, 2);
    GGUnitXBase* first = Units()->AppearXman(0);
    GGUnitXBase* second = Units()->AppearXman(1);
    ASSERT_TRUE(first && second);
    // Hides the two units and marks them for removal but leaves them in the unit list; the updates
    // below take them out.
    Units()->DisapperAllXman();
    for (GGUnitXBase* xman : {first, second}) {
        EXPECT_FALSE(xman->isVisible());
        EXPECT_TRUE(xman->IsRemove());
    }
    // Read after the teardown and before the updates, so any kind selected while the two leave
    // would show as a shorter list. In extreme, an X-Man leaving from a slot takes one off.
    const size_t appear = Units()->GetXmanAppearList().size();
    // One leaves the list a frame; neither is in a slot any more, so none selects the next X-Man.
    Units()->update(kDt);
    Units()->update(kDt);
    EXPECT_FALSE(InList(first));
    EXPECT_FALSE(InList(second));
    EXPECT_EQ(Units()->GetXmanAppearList().size(), appear);
    for (int slot = 0; slot < GGUnitManager::kXmanSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Units()->GetXmanKind(slot), kAnimChar_UnDefined);
        EXPECT_EQ(Units()->GetXmanUnit(slot), nullptr);
        // The count of slot 2 must be 0 although no frame has delivered Victor's pictures: the
        // teardown resets it and does not wait for them.
        EXPECT_EQ(Units()->GetXmanLoadingCount(slot), 0);
    }
}
