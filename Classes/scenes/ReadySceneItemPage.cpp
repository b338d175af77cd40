/*
 * Runs the battle item tab: cannon and storage upgrades, a scrolling grid of items with a detail
 * panel, and three slots for the items taken into battle. Purchases and upgrades share one path: a
 * tap leads to RequestContents, which compares price and gold and then opens the shortage popup or
 * sends a request. The button used stays off until the reply, which updates the account and
 * redraws the part concerned. Picking an item goes to the server without a price check, while
 * emptying a slot is done locally. The drawing code reads the account afresh, so account data must
 * be changed before a refresh.
 */
#include "scenes/ReadySceneItemPage.h"

#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/ScrollMenu.h"
#include "app/TextFormat.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ReadyScene.h"
#include "scenes/ReadySceneUi.h"

#include <cstdint>
#include <cstdio>

using namespace ready_ui;

namespace {

constexpr int kSoundClick = 0;
constexpr int kSoundPick = 6;
constexpr int kSoundBuy = 11;
constexpr int kSoundUpgrade = 12;
constexpr int kCannonPriceText = 33010211;
constexpr int kItemPriceText = 33010212;
constexpr int kUpgradeCaption = 33010279;
constexpr int kBuyCaption = 33010269;
constexpr int kPickButtonStyle = 2;
constexpr int kButtonMenuZOrder = 1;
// The slot pictures are added at 0, the button menu at 1, and the cover and the two upgrade
// pictures at 2. The cover therefore lies over the slots, and a halo at 1 stays beneath its
// picture.
constexpr int kPictureZOrder = 2;

constexpr float kTileWidth = 74;
constexpr float kTileHeight = 79;
constexpr float kGridWidth = 316;
constexpr float kGridHeight = 257;
const eng::Vec2 kGridOrigin(433, 246);
// ShowTile finds a tile's parts again by these tags, so they have to be unique among the children
// of one tile.
constexpr int kTileFrameTag = 100;
constexpr int kTileBadgeTag = 101;
constexpr int kTileCountTag = 102;
constexpr int kTileNewTag = 103;
constexpr int kTileEffectTag = 104;
const eng::Vec2 kSlotPositions[ReadySceneItemPage::kSlotCount] = {{460, 181}, {536, 181}, {612, 181}};
const eng::Vec2 kCannonPicture(127, 424);
const eng::Vec2 kStoragePicture(119, 211);
// Cannon pictures: one per pair of levels up to 40, then one per level.
constexpr int kPairedCannonPictures = 20;
constexpr int kCannonPictureOffset = 20;

// "<description> <value>" of a row's attribute line; a line without a description keeps its text.
void ShowLine(eng::LabelTTF* label, unsigned stringId, float value) {
    if (!label || stringId == 0) {
        return;
    }
    // Holds 255 characters and the terminator; snprintf cuts a longer line instead of overrunning
    // it. The value keeps one decimal, so 12.34 is shown as 12.3.
    char text[256];
    std::snprintf(text, sizeof text, "%s %.1f", Data()->GetStringData(static_cast<int>(stringId)), value);
    label->setString(text);
}

// The map is ordered, so its last entry is the row with the highest key. An empty table gives 0,
// which makes the level test in the upgrade callbacks fail and no upgrade is asked for.
int LastLevel(const std::map<int, CannonData>& table) {
    return table.empty() ? 0 : table.rbegin()->second.Level;
}
int LastLevel(const std::map<int, StorageData>& table) {
    return table.empty() ? 0 : table.rbegin()->second.Level;
}

} // namespace

bool ReadySceneItemPage::init() {
    if (!InitPage()) {
        return false;
    }
    if (eng::Sprite* background =
            eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI2/Ready/ready_bg_05.png"))) {
        background->setAnchorPoint(eng::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background, 0);
    }
    // Restores the tile that menuItemSelectCallback stored in the account, so the page reopens on
    // the item last looked at.
    m_nSelectedTile = Account().ItemIndex;
    BuildSection(m_cannon, 31010083, 35010001, 485, kCannonPicture, "item_cannon_01.png");
    BuildSection(m_storage, 31010113, 35010006, 285, kStoragePicture, "item_storage_01.png");
    BuildItemDetail();
    AddFrame(this, "item_cover_01.png", eng::Vec2(536, 182), kPictureZOrder);
    BuildGrid();
    BuildButtons();
    return true;
}

// The cannon and the storage share one layout and differ in height, text styles and picture. The
// lines are placed relative to top: with 485 for the cannon they sit at 487 and 467 and the price
// at 440. The texts are filled in later by ShowSection.
void ReadySceneItemPage::BuildSection(UpgradeSection& section, int nameStyle, int lineStyle, float top,
                                      const eng::Vec2& picture, const char* pictureFrame) {
    section.name = AddStyledLabel(this, nameStyle, eng::Size(145, 22), eng::Vec2(119, top));
    section.line1 = AddStyledLabel(this, lineStyle, eng::Size(142, 18), eng::Vec2(292, top + 2), false);
    section.line2 = AddStyledLabel(this, lineStyle, eng::Size(142, 18), eng::Vec2(292, top - 18), false);
    section.price = AddStyledLabel(this, kCannonPriceText, eng::Size(154, 16), eng::Vec2(292, top - 45));
    section.picture = AddFrame(this, pictureFrame, picture, kPictureZOrder);
}

void ReadySceneItemPage::BuildItemDetail() {
    m_pItemName = AddStyledLabel(this, 33010159, eng::Size(155, 19), eng::Vec2(841, 485));
    m_pItemDesc = AddStyledLabel(this, 36010001, eng::Size(145, 86), eng::Vec2(841, 315), false);
    m_pItemPrice = AddStyledLabel(this, kItemPriceText, eng::Size(154, 16), eng::Vec2(841, 258));
    m_pItemPicture = AddFrame(this, "item_detailview_01.png", eng::Vec2(841, 423));
}

void ReadySceneItemPage::BuildButtons() {
    std::vector<eng::MenuItem*> items;
    if ((m_pPickButton =
             GGButtonItem::create(kPickButtonStyle, 0, this, &ReadySceneItemPage::menuPickItemCallback))) {
        m_pPickButton->setPosition(708, 181);
        items.push_back(m_pPickButton);
    }
    // Builds either upgrade button and stores it in its section, where the request, the reply and
    // ShowSection look for it. If creation fails the section's button stays null, which those
    // users check for.
    const auto upgradeButton = [&](UpgradeSection& section, float y,
                                   void (ReadySceneItemPage::*handler)(eng::Ref*)) {
        section.button =
            GGButtonItem::NewCreate(this, "common01_button_09", handler, kUpgradeCaption, 0, eng::Vec2());
        if (!section.button) {
            return;
        }
        section.button->setPosition(292, y);
        items.push_back(section.button);
        const int sale = Account().SalePercent;
        // Only the upgrade buttons carry the sale mark, for example 30%. The buy button gets none,
        // because RequestContents charges items at their full PriceGold.
        if (sale > 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%d%%", sale);
            GGGameData* data = Data();
            if (eng::LabelTTF* label = data->CreateTTF(
                    text, data->m_AccountInfo.BoldFontName, 18, eng::Color4B{255, 255, 255, 255},
                    eng::TextHAlignment::Center, eng::TextVAlignment::Center, true, eng::Size(38, 20))) {
                label->setPosition(133, 45);
                section.button->addChild(label);
            }
        }
    };
    upgradeButton(m_cannon, 380, &ReadySceneItemPage::menuCannonUpgradeCallback);
    upgradeButton(m_storage, 180, &ReadySceneItemPage::menuStorageUpgradeCallback);
    if ((m_pBuyButton =
             GGButtonItem::NewCreate(this, "common01_button_09", &ReadySceneItemPage::menuBuyItemCallback,
                                     kBuyCaption, 0, eng::Vec2()))) {
        m_pBuyButton->setPosition(841, 181);
        items.push_back(m_pBuyButton);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("item_button_n.png");
        if (!normal) {
            continue;
        }
        m_pSlotButtons[slot] =
            eng::MenuItemSprite::create(normal, eng::Sprite::createWithSpriteFrameName("item_button_c.png"),
                                        eng::Sprite::createWithSpriteFrameName("item_button_d.png"), this,
                                        &ReadySceneItemPage::menuUnPickItemCallback);
        m_pSlotButtons[slot]->setPosition(kSlotPositions[slot]);
        // The tag is the slot number, and it is all menuUnPickItemCallback has to tell which slot
        // was tapped.
        m_pSlotButtons[slot]->setTag(slot);
        items.push_back(m_pSlotButtons[slot]);
    }
    if ((m_pButtonMenu = GGMenu::createWithArray(items))) {
        m_pButtonMenu->setPosition(0, 0);
        addChild(m_pButtonMenu, kButtonMenuZOrder);
    }
}

void ReadySceneItemPage::BuildGrid() {
    const int count = Data()->GetItemCount();
    // A partial last row still needs its height inside the container.
    const int rows = (count + kTilesPerRow - 1) / kTilesPerRow;
    // Every row adds 79 and the edges 39. With three rows the container is 276 high, the first row
    // is centred at 227 and the last at 69; the last row stays at 69 for any number of rows.
    const float height = static_cast<float>(rows) * kTileHeight + 39;
    eng::Layer* container = eng::Layer::create();
    container->setContentSize(eng::Size(kGridWidth, height));
    for (int tile = 0; tile < count; ++tile) {
        // The picture number runs from 1 to 11 and then starts again, so tile 10 shows number 11
        // and tile 11 shows number 1.
        const std::string thumb = Frame("item_thumb_%02d.png", tile % 11 + 1);
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(thumb);
        eng::MenuItemSprite* item =
            normal ? eng::MenuItemSprite::create(normal, eng::Sprite::createWithSpriteFrameName(thumb), this,
                                                 &ReadySceneItemPage::menuItemSelectCallback)
                   : nullptr;
        if (!item) {
            // A tile without its picture is left out, so positions in m_tiles can differ from tile
            // numbers. The tag set below is the number that counts.
            continue;
        }
        item->setTag(tile);
        item->setPosition(static_cast<float>(tile % kTilesPerRow) * kTileWidth + 39,
                          height - static_cast<float>(tile / kTilesPerRow) * kTileHeight - 49);
        const eng::Size& size = item->getContentSize();
        if (eng::Sprite* frame =
                AddFrame(item, "item_select_01.png", eng::Vec2(size.width / 2, size.height / 2))) {
            frame->setTag(kTileFrameTag);
            frame->setVisible(false);
        }
        if (eng::Sprite* badge = AddFrame(item, "common_numbering.png", eng::Vec2(size.width - 10, 10), 1)) {
            badge->setTag(kTileBadgeTag);
        }
        GGGameData* data = Data();
        if (eng::LabelTTF* label = data->CreateTTF(
                "", data->m_AccountInfo.BoldFontName, 14, eng::Color4B{255, 255, 255, 255},
                eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, eng::Size(19, 16))) {
            label->setPosition(size.width - 10, 13);
            item->addChild(label, 1, kTileCountTag);
        }
        if (eng::Sprite* fresh =
                AddFrame(item, "common_new.png", eng::Vec2(size.width - 10, size.height - 10), 2)) {
            fresh->setTag(kTileNewTag);
            fresh->setVisible(false);
        }
        m_tiles.push_back(item);
    }
    m_pGrid = AddGrid(container, m_tiles, eng::Size(kGridWidth, kGridHeight),
                      eng::Rect(kGridOrigin.x, kGridOrigin.y, kGridWidth, kGridHeight), this, m_pGridMenu);
}

// Searches by tag instead of indexing, because BuildGrid may have skipped tiles. Null means there
// is no such tile; ShowTile does not test for it, as RefreshItemUI passes it only tags taken from
// m_tiles.
eng::MenuItem* ReadySceneItemPage::GetTile(int tile) const {
    for (eng::MenuItem* item : m_tiles) {
        if (item->getTag() == tile) {
            return item;
        }
    }
    return nullptr;
}

void ReadySceneItemPage::ApplyTouch(bool enable) {
    if (m_pButtonMenu) {
        m_pButtonMenu->setTouchEnabled(enable);
    }
    if (m_pGridMenu) {
        m_pGridMenu->setTouchEnabled(enable);
    }
}

void ReadySceneItemPage::scrollViewDidScroll(eng::ScrollView*) {
    // A scroll call before the grid has been stored does nothing. After that each movement is
    // clamped, which keeps the container within its scroll limits.
    if (m_pGrid) {
        m_pGrid->ClampContentOffset();
    }
}

void ReadySceneItemPage::RefreshUI() {
    RefreshCannonUI();
    RefreshManaStorageUI();
    RefreshItemUI();
}

long ReadySceneItemPage::DiscountedPrice(unsigned upgradeGold) {
    // Multiplies before dividing, so the percentage is not lost to whole-number division, and in
    // 64 bits, so a large price does not overflow. The result is rounded down: 999 gold at a 30
    // percent sale gives 70 * 999 = 69930, and so 699. The price label and RequestContents both
    // use it, so the player pays what is shown.
    return static_cast<long>((100 - static_cast<std::int64_t>(Account().SalePercent)) * upgradeGold / 100);
}

// Shows the present level's attributes beside the price of the next one. A null next means the
// last level is reached: the price disappears and the button is switched off. A null row leaves
// the attribute lines as they were.
template <class Row>
void ReadySceneItemPage::ShowSection(UpgradeSection& section, const Row* row, const Row* next,
                                     int pictureNumber) {
    if (row) {
        ShowLine(section.line1, row->SubDesc01Index, row->SubDesc01Value);
        ShowLine(section.line2, row->SubDesc02Index, row->SubDesc02Value);
    }
    if (next && section.price) {
        section.price->setString(TextFormat::Format(
            Data()->GetStringData(kCannonPriceText),
            {GGCommonUtil::AddComma(static_cast<double>(DiscountedPrice(next->UpgradeGold)))}));
        section.price->setVisible(true);
    } else if (section.price) {
        section.price->setVisible(false);
    }
    if (section.button) {
        section.button->setEnabled(next != nullptr);
    }
    // The section is passed by reference, so comparing its address with m_cannon tells which set
    // of pictures to use.
    SetFrame(section.picture,
             Frame(&section == &m_cannon ? "item_cannon_%02d.png" : "item_storage_%02d.png", pictureNumber));
}

void ReadySceneItemPage::RefreshCannonUI() {
    const int level = Account().CanonLevel;
    const CannonData* row = Data()->GetCannonTable(level);
    if (row) {
        ShowText(m_cannon.name, row->NameStrIndex);
    }
    // Levels 1 and 2 give picture 1, and levels 39 and 40 give picture 20. Level 41 would give 21
    // by halving, which is past the paired range, so it takes 41 - 20 = 21, and level 42 takes 22.
    // The numbering thus runs on without a gap.
    const int paired = (level + 1) / 2;
    ShowSection(m_cannon, row, Data()->GetCannonTable(level + 1),
                paired <= kPairedCannonPictures ? paired : level - kCannonPictureOffset);
}

void ReadySceneItemPage::RefreshManaStorageUI() {
    const int level = Account().StorageLevel;
    const StorageData* row = Data()->GetStorageTable(level);
    if (row && m_storage.name) {
        // The storage name is a pattern that takes the level, whereas the cannon's name is shown
        // as its row gives it. Storage pictures change every second level throughout: 1 and 2 show
        // the first, 3 and 4 the second.
        m_storage.name->setString(
            TextFormat::Format(Data()->GetStringData(static_cast<int>(row->NameStrIndex)), {level}));
    }
    ShowSection(m_storage, row, Data()->GetStorageTable(level + 1), (level + 1) / 2);
}

// Counts slots, not different items: an item lying in two slots gives 2. ShowTile subtracts the
// result from the number owned, and CanPickSelected compares it with the pick limit.
int ReadySceneItemPage::SlotsHolding(int itemIndex) {
    int count = 0;
    for (const int slot : Account().ItemSlotIndex) {
        count += slot == itemIndex ? 1 : 0;
    }
    return count;
}

void ReadySceneItemPage::RefreshItemUI() {
    for (eng::Node* node : {static_cast<eng::Node*>(m_pItemName), static_cast<eng::Node*>(m_pItemDesc),
                            static_cast<eng::Node*>(m_pItemPrice), static_cast<eng::Node*>(m_pItemPicture)}) {
        if (node) {
            node->setVisible(true);
        }
    }
    // Switched on before ShowItemDetail, which switches it off again when nothing is selected. In
    // the reverse order the button would stay usable without an item.
    if (m_pBuyButton) {
        m_pBuyButton->setEnabled(true);
    }
    ShowItemDetail();
    for (eng::MenuItem* tile : m_tiles) {
        ShowTile(tile->getTag());
    }
    ShowSlotPictures();
    if (m_pPickButton) {
        m_pPickButton->setEnabled(CanPickSelected());
    }
}

void ReadySceneItemPage::ShowItemDetail() {
    // A negative tile means no selection: the texts are emptied and buying is disabled.
    if (m_nSelectedTile < 0) {
        for (eng::LabelTTF* label : {m_pItemName, m_pItemDesc, m_pItemPrice}) {
            if (label) {
                label->setString("");
            }
        }
        if (m_pBuyButton) {
            m_pBuyButton->setEnabled(false);
        }
        return;
    }
    const ListItemData* item = Data()->GetItemData(GGGameData::GetItemIndexBySlotNum(m_nSelectedTile));
    // An item without a table row leaves the panel as it was.
    if (!item) {
        return;
    }
    ShowText(m_pItemName, item->NameStrIndex);
    ShowText(m_pItemDesc, item->DescStrIndex, true);
    if (m_pItemPrice) {
        m_pItemPrice->setString(TextFormat::Format(Data()->GetStringData(kItemPriceText),
                                                   {GGCommonUtil::AddComma(item->PriceGold)}));
    }
    SetFrame(m_pItemPicture, Frame("item_detailview_%02d.png", m_nSelectedTile + 1));
}

void ReadySceneItemPage::ShowTile(int tile) {
    eng::MenuItem* item = GetTile(tile);
    const int itemIndex = GGGameData::GetItemIndexBySlotNum(tile);
    if (eng::Node* frame = item->getChildByTag(kTileFrameTag)) {
        frame->setVisible(tile == m_nSelectedTile);
    }
    eng::Node* badge = item->getChildByTag(kTileBadgeTag);
    auto* count = dynamic_cast<eng::LabelTTF*>(item->getChildByTag(kTileCountTag));
    eng::Node* fresh = item->getChildByTag(kTileNewTag);
    ItemInfo* owned = Data()->GetItemInfoByItemIndex(itemIndex);
    int remaining = 0;
    if (owned) {
        if (owned->IsNew) {
            // Cleared at the first drawing, so the gain effect plays once for a new item. The mark
            // in the corner lasts until the next refresh, which finds IsNew at 0 and hides it; on
            // the selected tile it is not shown at all.
            owned->IsNew = 0;
            // The effect carries this tag while it is attached to the tile, so a refresh in the
            // meantime does not put a second one on top.
            if (!item->getChildByTag(kTileEffectTag)) {
                const eng::Size& size = item->getContentSize();
                PlayEffectOnce(item, "Fx_gain_03", 1.0f, 2.0f, eng::Vec2(size.width / 2, size.height / 2),
                               kTileEffectTag);
            }
            if (fresh) {
                fresh->setVisible(tile != m_nSelectedTile);
            }
        } else if (fresh) {
            fresh->setVisible(false);
        }
        // The badge shows what is left to pick, not what is owned: five owned with one in a slot
        // shows 4. At 0 or below, both badge and number are hidden.
        remaining = owned->ItemNum - SlotsHolding(itemIndex);
    }
    if (badge) {
        badge->setVisible(remaining > 0);
    }
    if (count) {
        count->setVisible(remaining > 0);
        count->setString(std::to_string(remaining));
    }
}

void ReadySceneItemPage::ShowSlotPictures() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int itemIndex = Account().ItemSlotIndex[slot];
        // An index below 1 marks an empty slot; menuUnPickItemCallback writes 0 for it. The
        // pointer is cleared along with the picture, so the next refresh neither uses a removed
        // sprite nor fails to create a new one.
        if (itemIndex < 1) {
            if (m_pSlotPictures[slot]) {
                m_pSlotPictures[slot]->removeFromParent();
                m_pSlotPictures[slot] = nullptr;
            }
            continue;
        }
        const std::string thumb =
            Frame("item_thumb_%02d.png", GGGameData::GetShopItemSlotByIndex(itemIndex) + 1);
        if (m_pSlotPictures[slot]) {
            // A slot the server filled anew shows its new item.
            SetFrame(m_pSlotPictures[slot], thumb);
        } else {
            // Placed at 0, below the slot buttons and the cover.
            m_pSlotPictures[slot] = AddFrame(this, thumb, kSlotPositions[slot], 0);
        }
    }
}

// Decides whether the pick button is on: a copy must be left over, the item's PickLimit must not
// be reached and a slot must be free. With three owned, one in a slot and a limit of 1, the test 1
// <= 1 blocks the pick. An item without a table row has no limit.
bool ReadySceneItemPage::CanPickSelected() const {
    const int itemIndex = GGGameData::GetItemIndexBySlotNum(m_nSelectedTile);
    const ItemInfo* owned = Data()->GetItemInfoByItemIndex(itemIndex);
    const ListItemData* row = Data()->GetItemData(itemIndex);
    const int held = SlotsHolding(itemIndex);
    int full = 0;
    for (const int slot : Account().ItemSlotIndex) {
        full += slot > 52010000 ? 1 : 0;
    }
    return owned && owned->ItemNum != 0 && owned->ItemNum > held && !(row && row->PickLimit <= held) &&
           full < kSlotCount;
}

void ReadySceneItemPage::menuItemSelectCallback(eng::Ref* sender) {
    auto* tile = dynamic_cast<eng::Node*>(sender);
    // Selection is frozen while a tutorial is showing, so the tile the tutorial found selected
    // stays selected.
    if (IsTutorialShowing() || !tile) {
        return;
    }
    PlayUi(kSoundClick);
    m_nSelectedTile = tile->getTag();
    RefreshItemUI();
    // Saved in the client configuration, from which the selection can be taken up again when the
    // page is next built.
    Account().ItemIndex = m_nSelectedTile;
    Data()->SaveClientConfigFile();
}

void ReadySceneItemPage::menuPickItemCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    RemoveTakenByTaps();
    const int itemIndex = GGGameData::GetItemIndexBySlotNum(m_nSelectedTile);
    // An item already lying in a slot is not requested again.
    if (SlotsHolding(itemIndex) > 0) {
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Takes the first empty slot from the left and stops there. The slot is not filled here:
        // Response_PickItem does that with the slot and item the server names.
        if (Account().ItemSlotIndex[slot] < 1) {
            if (m_pPickButton) {
                const eng::Size& size = m_pPickButton->getContentSize();
                PlayEffectOnce(m_pPickButton, "Fx_click_02", 0.5f, 2.0f,
                               eng::Vec2(size.width / 2, size.height / 2));
            }
            Request_PickItem(itemIndex, slot);
            return;
        }
    }
}

void ReadySceneItemPage::menuUnPickItemCallback(eng::Ref* sender) {
    PlayUi(kSoundClick);
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int slot = button ? button->getTag() : -1;
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    // Needs no server request. The slot is emptied in the account first, since the refresh counts
    // the item as available again from there.
    Account().ItemSlotIndex[slot] = 0;
    Data()->SaveClientConfigFile();
    RefreshItemUI();
}

void ReadySceneItemPage::menuBuyItemCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    const int itemIndex = GGGameData::GetItemIndexBySlotNum(m_nSelectedTile);
    if (Data()->GetItemData(itemIndex)) {
        RequestContents(kPopupContentsItem, itemIndex);
        RemoveTakenByTaps();
    }
}

void ReadySceneItemPage::menuCannonUpgradeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    // At the last level nothing is requested. RequestContents looks for the next row once more,
    // because a popup's answer can reach it without passing here.
    if (Account().CanonLevel < LastLevel(Data()->m_mapCannonData)) {
        RemoveTakenByTaps();
        RequestContents(kPopupContentsCannonUpgrade, 0);
    }
}

void ReadySceneItemPage::menuStorageUpgradeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    if (Account().StorageLevel < LastLevel(Data()->m_mapStorageData)) {
        RemoveTakenByTaps();
        RequestContents(kPopupContentsStorageUpgrade, 0);
    }
}

// The one gate for everything bought on this page. It works out the price, compares it with the
// gold and then sends the matching request. An unknown item, a missing next level or any other
// contents value returns before a price is set, so nothing goes out at a price of 0.
void ReadySceneItemPage::RequestContents(_kPopupContents contents, int index) {
    GGGameData* data = Data();
    long price = 0;
    if (contents == kPopupContentsItem) {
        const ListItemData* item = data->GetItemData(index);
        if (!item) {
            return;
        }
        price = static_cast<long>(item->PriceGold);
    } else if (contents == kPopupContentsCannonUpgrade) {
        const CannonData* next = data->GetCannonTable(Account().CanonLevel + 1);
        if (!next) {
            return;
        }
        price = DiscountedPrice(next->UpgradeGold);
    } else if (contents == kPopupContentsStorageUpgrade) {
        const StorageData* next = data->GetStorageTable(Account().StorageLevel + 1);
        if (!next) {
            return;
        }
        price = DiscountedPrice(next->UpgradeGold);
    } else {
        return;
    }
    // The gold is only compared here, not reduced; the account takes its new balance from the
    // reply. With 500 gold and a price of 699 the balance is -199, and the popup is told that 199
    // are missing.
    const long balance = static_cast<long>(Account().Gold) - price;
    if (balance < 0) {
        m_shortage->Open(Scene(), kNotEnoughGold, 0, static_cast<int>(-balance), 0);
        return;
    }
    if (contents == kPopupContentsItem) {
        Request_BuyItem(index, 1);
    } else if (contents == kPopupContentsCannonUpgrade) {
        Request_UpgradeCanon();
    } else {
        Request_UpgradeManaStorage();
    }
}

// The page opens no confirmation itself; one opened for it would buy what it offers.
void ReadySceneItemPage::DelegateClosePopupWithYES(eng::Ref* sender) {
    // Passes through RequestContents again, so price and gold are checked at the moment of the
    // answer and not when the popup opened.
    AnswerPopup(sender, [this](_kPopupContents contents, int index) { RequestContents(contents, index); });
}

// Only a popup of parent type 3 calls it, which the page does not open. Its standard button gives the
// touch back unless another of the page's popups is still open; then the scene's menus stay off.
void ReadySceneItemPage::DelegateClosePopup(eng::Ref* sender) {
    const int tag = TagOf(sender);
    if (tag == kTagPopupCloseButton) {
        SetTouchEnable(true);
    } else if (tag == kTagPopupStandardButton) {
        const bool popupOpen = SceneHolds(kTagNotEnoughPopup) || SceneHolds(kTagBuyPopup) ||
                               SceneHolds(kTagUpgradePopup) || SceneHolds(kTagTreasurePopup);
        if (!popupOpen) {
            SetTouchEnable(true);
        } else if (ReadyScene* scene = Scene()) {
            scene->SetMenuActive(false);
        }
    }
}

void ReadySceneItemPage::DelegateClosePopupWithNO(eng::Ref*) {
    SetTouchEnable(true);
}

void ReadySceneItemPage::SendRequest(kHTTPSendAPI id, const ServerQuery& query, GGButtonItem* button,
                                     void (ReadySceneItemPage::*handler)(eng::HttpClient*,
                                                                         eng::HttpResponse*)) {
    // Off until TakeReplyOf turns it on again, so one button cannot have two requests out. A
    // missing button does not stop the request.
    if (button) {
        button->setEnabled(false);
    }
    Send(id, query, handler);
}

bool ReadySceneItemPage::TakeReplyOf(kHTTPSendAPI id, eng::HttpResponse* response, GGButtonItem* button,
                                     int sound, Json::Value& json) {
    if (button) {
        // Enabled before the reply is checked, so a failed request does not leave the button dead.
        // After a good reply the refresh in the handler decides anew whether it should be on.
        button->setEnabled(true);
    }
    PlayUi(sound);
    return TakeReply(id, response, json);
}

void ReadySceneItemPage::Request_BuyItem(int itemidx, int itemnum) {
    ServerQuery query = ServerQuery::ForAccount("buy_item", Account(), true);
    query.Int("itemidx", itemidx).Int("itemnum", itemnum);
    SendRequest(API_BUY_ITEM, query, m_pBuyButton, &ReadySceneItemPage::Response_BuyItem);
}

// The server's protocol has no login key on this operation.
void ReadySceneItemPage::Request_PickItem(int itemidx, int itemslot) {
    ServerQuery query = ServerQuery::ForAccount("pick_item", Account(), false);
    query.Int("itemidx", itemidx).Int("itemslot", itemslot);
    SendRequest(API_PICK_ITEM, query, m_pPickButton, &ReadySceneItemPage::Response_PickItem);
}

void ReadySceneItemPage::Request_UpgradeCanon() {
    SendRequest(API_UPGRADE_CANON, ServerQuery::ForAccount("upgrade_canon", Account(), true), m_cannon.button,
                &ReadySceneItemPage::Response_UpgradeCanon);
}

void ReadySceneItemPage::Request_UpgradeManaStorage() {
    SendRequest(API_UPGRADE_MANASTORAGE, ServerQuery::ForAccount("upgrade_manastorage", Account(), true),
                m_storage.button, &ReadySceneItemPage::Response_UpgradeManaStorage);
}

void ReadySceneItemPage::Response_BuyItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReplyOf(API_BUY_ITEM, response, m_pBuyButton, kSoundBuy, json)) {
        return;
    }
    Account().SetGoldFromReply(json);
    ItemInfo bought;
    bought.ItemIdx = JsonRead::Int(json, "ItemIdx");
    bought.ItemNum = JsonRead::Int(json, "ItemNum");
    // Marks the item as new, which is what makes ShowTile play the gain effect during the refresh
    // at the end. The item therefore has to be stored before that refresh.
    bought.IsNew = 1;
    Data()->SetAccountItemInfo(bought);
    AchieveManager::sharedAchieveManager()->SetTotalItemCount(JsonRead::Int(json, "TotalItemCount"));
    RefreshTopBar();
    RefreshItemUI();
}

void ReadySceneItemPage::Response_PickItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReplyOf(API_PICK_ITEM, response, m_pPickButton, kSoundPick, json)) {
        return;
    }
    // A reply without a slot reads as -1 and is caught by the range test, so nothing is written
    // outside ItemSlotIndex.
    const int slot = JsonRead::Int(json, "ItemSlot", -1);
    if (slot < 0 || slot >= kSlotCount) {
        GGCommonUtil::LOG("Response_PickItem: item slot %d outside the three slots, ignored", slot);
        // Still needed although no slot changed: TakeReplyOf has just enabled the pick button, and
        // the refresh sets it back to what CanPickSelected says.
        RefreshItemUI();
        return;
    }
    Account().ItemSlotIndex[slot] = JsonRead::Int(json, "ItemIdx");
    RefreshItemUI();
    Data()->SaveClientConfigFile();
}

void ReadySceneItemPage::Response_UpgradeCanon(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReplyOf(API_UPGRADE_CANON, response, m_cannon.button, kSoundUpgrade, json)) {
        return;
    }
    AccountInfo& account = Account();
    account.SetGoldFromReply(json);
    // The present level is the default, so a reply without the field does not reset the cannon.
    // The achievement and level calls below then get the value stored here.
    account.CanonLevel = JsonRead::Int(json, "CanonLevel", account.CanonLevel);
    RefreshTopBar();
    AchieveManager::sharedAchieveManager()->SetCanonLevel(account.CanonLevel);
    // The cannon level takes the new row's hit points and attack power as well.
    Data()->SetBulletLevel(account.CanonLevel);
    Data()->SetCannonLevel(account.CanonLevel);
    if (m_cannon.picture) {
        UpgradeEffect(kCannonPicture, kPictureZOrder - 1, m_cannon.picture);
    }
    // Comes after the level is stored, so it shows the new attributes and the price of the level
    // after it. If the last level was just reached, it also switches off the button that
    // TakeReplyOf enabled.
    RefreshCannonUI();
}

void ReadySceneItemPage::Response_UpgradeManaStorage(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReplyOf(API_UPGRADE_MANASTORAGE, response, m_storage.button, kSoundUpgrade, json)) {
        return;
    }
    AccountInfo& account = Account();
    account.SetGoldFromReply(json);
    // Handled like the cannon level: a reply that lacks the field keeps the level as it is.
    account.StorageLevel = JsonRead::Int(json, "StorageLevel", account.StorageLevel);
    RefreshTopBar();
    AchieveManager::sharedAchieveManager()->SetStorageLevel(account.StorageLevel);
    if (m_storage.picture) {
        UpgradeEffect(kStoragePicture, kPictureZOrder - 1, m_storage.picture);
    }
    RefreshManaStorageUI();
}

// A halo turning under the picture while the picture pulses. The engine layer has no additive blending,
// so the halo is drawn plain.
void ReadySceneItemPage::UpgradeEffect(const eng::Vec2& point, int zOrder, eng::Sprite* picture) {
    if (eng::Sprite* halo = AddFrame(this, "item_cannonhalo_01.png", point, zOrder)) {
        halo->setScale(0.5f);
        // Turning and scaling run side by side for 0.9 seconds. The halo grows from 0.5 to 1.5 in
        // the first 0.3, holds that size for the next 0.3 because the second step has the same
        // target, and shrinks back in the last. It then removes itself, so repeated upgrades leave
        // no halos behind.
        halo->runAction(eng::Spawn::create(
            eng::RotateBy::create(0.9f, 180),
            eng::Sequence::create(
                eng::ScaleTo::create(0.3f, 1.5f), eng::ScaleTo::create(0.3f, 1.5f),
                eng::ScaleTo::create(0.3f, 0.5f),
                eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(); }))));
    }
    // Grows to 1.3 and returns to 1.0 within 0.4 seconds. Both are target sizes, not factors, so
    // upgrades in quick succession do not enlarge the picture for good.
    picture->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.2f, 1.0f)));
}
