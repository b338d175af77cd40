/*
 * Prepares the account, items and attribute tables, runs the ready scene on its X-Man page, and
 * then drives the fusion popup by touch. The popup is looked up afresh from the running scene on
 * each use, so a closed popup shows as null and not as a stale pointer. Helpers that pick a card
 * find it by its DBIdx and report a test failure when it is absent. They need an open popup, so
 * OpenFusion() has to succeed first.
 */
#include "FusionTest.h"

#include "app/BasePopup.h"
#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "data/HeroSkillInfo.h"
#include "input/MenuItem.h"
#include "scenes/ReadySceneXmanPage.h"

namespace fusion_test {

namespace {

const eng::Vec2 kCardButton(559, 597);
// Long enough for the popup to have come to rest, so that later taps hit its buttons where they
// finally stand.
constexpr double kSlideSeconds = 0.6;

// Attack grows by 3 a level from `attack` and defence by 2.5 from 5.5.
void AddAttributeTables(int base, float attack) {
    // From 10 at level 1, attack is 16 at level 3 and 22 at level 5, while defence ends at 15.5.
    auto& tables = GGGameData::sharedGameData()->m_mapHeroSkillInfo;
    for (int level = 1; level <= 5; ++level) {
        HeroSkillInfo table;
        table.XManIdx = base + level;
        table.AttributeType[0] = 1;
        table.AttributeValue[0] = attack + 3.0f * static_cast<float>(level - 1);
        table.AttributeType[1] = 2;
        table.AttributeValue[1] = 5.5f + 2.5f * static_cast<float>(level - 1);
        tables[table.XManIdx] = table;
    }
}

} // namespace

void FusionTest::SetUp() {
    ScreenTest::SetUp();
    // A failed ASSERT inside the helper leaves only the helper. This wrapper makes it end the
    // set-up as well.
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    GGGameData* data = GGGameData::sharedGameData();
    for (const int item : {54010001, 54010002}) {
        data->m_AccountInfo.ItemInfoMap[item] = ItemInfo{item, 10, 0};
    }
    AddAttributeTables(72000100, 10.0f);
    AddAttributeTables(72000200, 11.0f);
    // The stage is chosen before the scene is made, as the ready scene is entered for a stage.
    data->StageKind = 2;
    data->StageKey = 1;
    runScene(ReadyScene::scene());
    // The scene takes input some frames after it starts, and a tap on the tab before that could be
    // lost.
    ASSERT_TRUE(framesUntil([&] { return Ready() && Ready()->isKeypadEnabled(); }));
    tap(Ready()->GetTabButton(ReadyScene::kTabXman));
}

CardUpgradePopup* FusionTest::Fusion() const {
    return Ready() ? dynamic_cast<CardUpgradePopup*>(Ready()->getChildByTag(kTagCardUpgradePopup)) : nullptr;
}

CardUpgradePopup* FusionTest::OpenFusion(bool fromTopBar) {
    if (fromTopBar) {
        tapAt(kCardButton);
    } else if (auto* page = dynamic_cast<ReadySceneXmanPage*>(Ready()->GetPage(ReadyScene::kTabXman))) {
        tap(page->GetUpgradeButton());
    }
    seconds(kSlideSeconds);
    return Fusion();
}

void FusionTest::TapCard(int dbIdx) {
    for (const CardItem& card : Fusion()->GetInventory()) {
        if (card.DBIdx == dbIdx) {
            tap(card.node);
            // Leaves the loop at once, as the tap may have changed the list being walked.
            return;
        }
    }
    ADD_FAILURE() << "no inventory card " << dbIdx;
}

void FusionTest::TapMaterial(int dbIdx) {
    for (const CardItem& card : Fusion()->GetMaterials()) {
        if (card.DBIdx == dbIdx) {
            tap(card.node);
            return;
        }
    }
    ADD_FAILURE() << "no material " << dbIdx;
}

// The order matters: the first card touched becomes the target, the following ones its materials.
void FusionTest::Choose(int target, std::initializer_list<int> materials) {
    TapCard(target);
    for (const int material : materials) {
        TapCard(material);
    }
}

std::string FusionTest::Text(int id) {
    return GGGameData::sharedGameData()->GetStringData(id);
}

// An item the account has no entry for counts as 0.
int FusionTest::Owned(int itemIndex) {
    const ItemInfo* item = GGGameData::sharedGameData()->GetItemInfoByItemIndex(itemIndex);
    return item ? item->ItemNum : 0;
}

} // namespace fusion_test
