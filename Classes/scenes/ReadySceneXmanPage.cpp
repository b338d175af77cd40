/*
 * Shows the twenty X-Men in a scrolling grid, with details of the selected one and a line-up of up
 * to three below. Tiles carry the X-Man slot as their tag, line-up buttons their entry number, and
 * the callbacks work from these tags. The state is m_nSelected together with the account's X-Man
 * map and line-up entries. RefreshUI redraws everything, RefreshXmanSelect only what a new
 * selection changes and RefreshXmanSlot only the line-up. Popup answers go through
 * RequestContents, which checks the money before it sends a request; the replies change the
 * account first and then redraw.
 */
#include "scenes/ReadySceneXmanPage.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/CardUpgradePopup.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/cards_shop/XmanReplyStore.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ReadyScene.h"
#include "scenes/ReadySceneUi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace ready_ui;

namespace {

constexpr int kSoundClick = 0;
constexpr int kSoundEmploy = 6;
constexpr int kSoundSlot = 11;
constexpr int kSlotTrackEvent = 40236;
constexpr int kEmployButtonStyle = 2;
// The X-Man a new account is given before its first battle (slot 6).
constexpr int kNewAccountXman = 72000700;
// Must be the slot of kNewAccountXman, because it becomes the selection when that X-Man is
// granted.
constexpr int kNewAccountSlot = 6;
// Bounds the level frames built for each tile and marks the level at which the experience bar
// simply shows full.
constexpr int kMaxLevel = 5;
// An X-Man without its fusion row is offered at these prices.
constexpr int kUnknownXmanGold = 999999;
constexpr int kUnknownXmanGem = 999;

// Grid position -> X-Man slot.
const int kDisplayOrder[ReadySceneXmanPage::kXmanCount] = {6,  5,  14, 15, 7,  19, 0, 4,  3,  1,
                                                           11, 17, 13, 8,  10, 9,  2, 12, 16, 18};
// Twenty tiles at five in a row make four rows, the rows 0 to 3 that the scroll position in
// BuildGrid tells apart.
constexpr int kTilesPerRow = 5;
const eng::Vec2 kGridOrigin(423, 245);
constexpr float kGridWidth = 500;
constexpr float kGridHeight = 255;
constexpr float kContainerHeight = 450;

constexpr int kTagNotOwnedLook = 100;
constexpr int kTagSelectFrame = 103;
constexpr int kTagStamp = 104;
constexpr int kTagExpHolder = 106;
constexpr int kTagExpBar = 107;
constexpr int kTagGainEffect = 108;
constexpr int kTagNewBadge = 109;
// The level frames take the tags 110 to 115 and the owned look follows at 116. A higher kMaxLevel
// would run into that tag, so the two have to move together.
constexpr int kTagLevelFrame = 110; // 110 + level, 0 (not owned) to 5
constexpr int kTagOwnedLook = 116;

// Gives null for an X-Man that the account does not own; callers use this as their ownership test.
const XmanInfo* OwnedXman(int slot) {
    return Data()->GetOwnedXmanInfoByBaseIndex(GGGameData::GetAllienceXmanBaseIndexBySlot(slot));
}

// The line-up entries stand at x = 464, 541 and 618. Buttons, covers, pictures and the unlock
// effect share these points and so lie over each other.
eng::Vec2 LineUpPoint(int entry) {
    return eng::Vec2(464.0f + 77.0f * static_cast<float>(entry), 181);
}

// The attribute line "<name> <value>" without its ".0" endings (10.0 shows as 10).
std::string AttributeLine(int type, float value) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %.1f ", Data()->GetSkillAttrString(type), value);
    std::string line = text;
    // Each pass shortens the text by two characters, so the loop ends. A value of 10.0 is printed
    // as "10.0 " and becomes "10 ", while 2.5 has no such ending and stays.
    for (std::size_t at = line.find(".0"); at != std::string::npos; at = line.find(".0")) {
        line.erase(at, 2);
    }
    return line;
}

} // namespace

// Converts a place in the grid to an X-Man slot: position 2 gives slot 14. A position outside the
// grid gives -1 instead of reading past the table.
int ReadySceneXmanPage::SlotAtPosition(int position) {
    return position >= 0 && position < kXmanCount ? kDisplayOrder[position] : -1;
}

// An account without stage information for castle 1 counts as new. Both the granted X-Man and the
// local line-up depend on this one test.
bool ReadySceneXmanPage::IsNewAccount() {
    return Data()->GetStageInfoWithCastleNum(1) == nullptr;
}

bool ReadySceneXmanPage::init() {
    if (!InitPage()) {
        return false;
    }
    // The card frames must be loaded before BuildGrid, which creates its tiles from them by name
    // and leaves out a tile whose frame is not found.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("BasicUI/herocard_packing.plist"));
    const int saved = Account().XmanIndex;
    // A saved index outside 0 to 19 is logged and m_nSelected keeps the value it already had.
    if (saved < 0 || saved >= kXmanCount) {
        GGCommonUtil::LOG("ReadySceneXmanPage: saved X-Man index %d outside 0..%d, ignored", saved,
                          kXmanCount - 1);
    } else {
        m_nSelected = saved;
    }
    // Comes after the saved index was read, since it may replace the selection, and before
    // BuildGrid, which looks at ownership and new marks to choose the selected tile.
    GrantNewAccountXman();
    if (eng::Sprite* background =
            eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI2/Ready/ready_bg_02.png"))) {
        background->setAnchorPoint(eng::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background, 0);
    }
    BuildDetail();
    BuildGrid();
    BuildButtons();
    return true;
}

void ReadySceneXmanPage::GrantNewAccountXman() {
    GGGameData* data = Data();
    // The second test keeps an X-Man already in the account from being overwritten with a level 1
    // record each time the page is built.
    if (!IsNewAccount() || data->IsAccountXMan(kNewAccountXman)) {
        return;
    }
    XmanInfo granted;
    granted.XManBaseIdx = kNewAccountXman;
    granted.XManLevel = 1;
    granted.IsNew = 1;
    Account().XmanInfoMap[kNewAccountXman] = granted;
    Account().XmanIndex = kNewAccountSlot;
    m_nSelected = kNewAccountSlot;
}

void ReadySceneXmanPage::BuildDetail() {
    AddFrame(this, "xman_info_01.png", eng::Vec2(205, 407));
    m_pName = AddStyledLabel(this, 33010141, eng::Size(317, 22), eng::Vec2(205, 487));
    m_pDescription = AddStyledLabel(this, 33010142, eng::Size(317, 75), eng::Vec2(205, 426), false);
    // The order is down the left column and then down the right one, so attributes 0 and 1 stand
    // left and 2 and 3 right. ShowSelected walks them with HeroSkillInfo::kAttributeCount, so that
    // count and this layout belong together.
    const eng::Vec2 attributes[4] = {{130, 396}, {130, 377}, {298, 396}, {298, 377}};
    for (int k = 0; k < 4; ++k) {
        m_pAttributes[k] = AddStyledLabel(this, 33010142, eng::Size(168, 16), attributes[k], false);
    }
    const eng::Vec2 properties[2] = {{309, 330}, {351, 330}};
    for (int k = 0; k < 2; ++k) {
        if ((m_pProperties[k] = AddFrame(this, "xman_properties_01.png", properties[k]))) {
            m_pProperties[k]->setVisible(false);
        }
    }
    // Holds the level stars. ShowSelected clears and fills it without a null check, so it must
    // exist before the first refresh.
    m_pStars = eng::Node::create();
    addChild(m_pStars);
    // The floor, the picture and the preview start hidden; ShowSelected decides which of them
    // belong to the selected X-Man.
    if ((m_pFloor = AddLoopedEffect(this, "Fx_floor_01", 0.5f, eng::Vec2(199, 107)))) {
        m_pFloor->setScale(2.0f);
        m_pFloor->setVisible(false);
    }
    if ((m_pFullPicture = AddFrame(this, "xman_full_01.png", eng::Vec2(199, 177)))) {
        m_pFullPicture->setVisible(false);
    }
    // Only X-Man slot 0 has a moving preview instead of a still picture.
    if ((m_pPreview = AddLoopedEffect(this, "xman_preview_00", 1.04f, eng::Vec2(150, 157)))) {
        m_pPreview->setVisible(false);
    }
    m_pQuestionMark = AddLoopedEffect(this, "Fx_qmark_01", 1.0f, eng::Vec2(196, 139));
}

void ReadySceneXmanPage::BuildButtons() {
    std::vector<eng::MenuItem*> items;
    for (int entry = 0; entry < kLineUpCount; ++entry) {
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("xman_button_n.png");
        if (!normal) {
            continue;
        }
        m_pLineUpButtons[entry] =
            eng::MenuItemSprite::create(normal, eng::Sprite::createWithSpriteFrameName("xman_button_c.png"),
                                        this, &ReadySceneXmanPage::menuXmanUnEmployCallback);
        m_pLineUpButtons[entry]->setPosition(LineUpPoint(entry));
        // menuXmanUnEmployCallback reads the entry back from this tag.
        m_pLineUpButtons[entry]->setTag(entry);
        items.push_back(m_pLineUpButtons[entry]);
    }
    if ((m_pEmployButton = GGButtonItem::create(kEmployButtonStyle, 0, this,
                                                &ReadySceneXmanPage::menuXmanEmployCallback))) {
        m_pEmployButton->setPosition(708, 181);
        items.push_back(m_pEmployButton);
    }
    // Read once while the buttons are built; if the answer changes later, these two buttons keep
    // their state until the page is built again.
    const bool fusionOpen = Data()->CanUseXManUpgradePopup();
    m_pUpgradeButton = GGButtonItem::NewCreate(
        this, "common01_button_09", &ReadySceneXmanPage::menuXmanUpgradeCallback, 33010279, 0, eng::Vec2());
    m_pBuyButton = GGButtonItem::NewCreate(
        this, "common01_button_09", &ReadySceneXmanPage::menuXmanUpgradeCallback, 33010269, 0, eng::Vec2());
    // Both buttons share one place and one callback, and ShowSelected hides the buy button. A
    // button that could not be created is left out of the menu list.
    for (GGButtonItem* button : {m_pUpgradeButton, m_pBuyButton}) {
        if (button) {
            button->setPosition(841, 181);
            button->setEnabled(fusionOpen);
            items.push_back(button);
        }
    }
    if ((m_pButtonMenu = GGMenu::createWithArray(items))) {
        m_pButtonMenu->setPosition(0, 0);
        addChild(m_pButtonMenu, 1);
    }
    AddFrame(this, "xman_cover_01.png", eng::Vec2(540, 182), 1);
    // Slots not bought yet are covered; a later purchase lets the line-up picture lie above the cover.
    const int owned = Account().XManSlotCount;
    // Entry 0 is never covered. With a slot count of 2, entry 1 is open and only entry 2 gets a
    // cover; with 1, both are covered.
    for (int entry = 1; entry < kLineUpCount; ++entry) {
        if (owned > entry) {
            continue;
        }
        if (eng::Sprite* cover =
                AddFrame(this, entry == 1 ? "xman_slotbuy_02_n.png" : "xman_slotbuy_01_n.png",
                         LineUpPoint(entry), 1)) {
            const eng::Size& size = cover->getContentSize();
            AddFrame(cover, "xman_button_n.png", eng::Vec2(size.width / 2, size.height / 2));
        }
    }
}

// Builds a tile for each X-Man with all the looks it can have, and ShowTile later picks the ones
// to show. It also settles the first selection, because a new X-Man takes it over from the saved
// one.
void ReadySceneXmanPage::BuildGrid() {
    eng::Layer* container = eng::Layer::create();
    container->setContentSize(eng::Size(kGridWidth, kContainerHeight));
    int selectedRow = -1;
    for (int position = 0; position < kXmanCount; ++position) {
        const int slot = kDisplayOrder[position];
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("herocard_00.png");
        eng::MenuItemSprite* tile =
            normal ? eng::MenuItemSprite::create(normal,
                                                 eng::Sprite::createWithSpriteFrameName("herocard_00.png"),
                                                 this, &ReadySceneXmanPage::menuXmanSelectCallback)
                   : nullptr;
        if (!tile) {
            continue;
        }
        // The tile is drawn at half size, while its children are placed in its unscaled
        // coordinates; that is why the frame, stamp and badge are enlarged again.
        tile->setScale(0.5f);
        // The tag is the X-Man slot, not the grid position, as selection, ownership and pictures
        // all go by slot.
        tile->setTag(slot);
        // Columns are 95 apart and rows 110 going down. Position 7 is column 2 of row 1, so it
        // stands at x = 252 and y = 280.
        tile->setPosition(static_cast<float>(position % kTilesPerRow) * 95 + 62,
                          390 - static_cast<float>(position / kTilesPerRow) * 110);
        const eng::Size& size = tile->getContentSize();
        const eng::Vec2 centre(size.width / 2, size.height / 2);
        if (eng::Sprite* look =
                AddFrame(tile, Frame("herocard_hero_%02d.png", slot + 1), eng::Vec2(88, 119))) {
            look->setTag(kTagOwnedLook);
        }
        if (eng::Sprite* look =
                AddFrame(tile, Frame("herocard_hero_%02d_d.png", slot + 1), eng::Vec2(88, 119))) {
            look->setTag(kTagNotOwnedLook);
        }
        // Six frames are laid over each other, for not owned and for levels 1 to 5; ShowTile
        // leaves one visible.
        for (int level = 0; level <= kMaxLevel; ++level) {
            if (eng::Sprite* frame = AddFrame(tile, Frame("herocard_%02d.png", level), centre)) {
                frame->setTag(kTagLevelFrame + level);
            }
        }
        // The bar and the cylinder over it share this holder, so one call shows or hides the whole
        // experience gauge.
        eng::Node* holder = eng::Node::create();
        holder->setPosition(88, 28);
        tile->addChild(holder, 0, kTagExpHolder);
        if (eng::Sprite* gauge = eng::Sprite::createWithSpriteFrameName("herocard_guage.png")) {
            if (eng::ProgressTimer* bar = eng::ProgressTimer::create(gauge)) {
                bar->setType(eng::ProgressTimer::Type::Bar);
                // With the midpoint at the left edge and change along x only, the bar grows from
                // left to right.
                bar->setMidpoint(eng::Vec2(0, 0.5f));
                bar->setBarChangeRate(eng::Vec2(1, 0));
                bar->setPercentage(0);
                holder->addChild(bar, 0, kTagExpBar);
            }
        }
        AddFrame(holder, "herocard_cylinder.png", eng::Vec2());
        if (eng::Sprite* frame =
                AddFrame(tile, "xman_select_01.png", eng::Vec2(centre.x, centre.y - 10), 99)) {
            frame->setScale(2.0f);
            frame->setTag(kTagSelectFrame);
        }
        if (eng::Sprite* stamp = AddFrame(tile, "common_stamp_01.png", centre, 100)) {
            stamp->setScale(2.0f);
            stamp->setTag(kTagStamp);
        }
        if (eng::Sprite* badge =
                AddFrame(tile, "common_new.png", eng::Vec2(size.width - 10, size.height - 10), 101)) {
            badge->setScale(1.5f);
            badge->setTag(kTagNewBadge);
        }
        const XmanInfo* owned = OwnedXman(slot);
        // A new X-Man takes the selection and its row. With several new ones the last in display
        // order wins, as each replaces the one before. Without a new one the row of the saved
        // selection is used.
        if (owned && owned->IsNew) {
            m_nSelected = slot;
            selectedRow = position / kTilesPerRow;
        } else if (slot == m_nSelected && selectedRow < 0) {
            selectedRow = position / kTilesPerRow;
        }
        m_tiles.push_back(tile);
    }
    m_pGrid = AddGrid(container, m_tiles, eng::Size(kGridWidth, kGridHeight),
                      eng::Rect(kGridOrigin.x, kGridOrigin.y, 488, kGridHeight), this, m_pGridMenu);
    // Without a grid there is nothing to scroll, but the tiles stay listed in m_tiles.
    if (!m_pGrid) {
        return;
    }
    // The selected X-Man's row in view: rows 1 and 2 move down a little, row 3 shows the bottom.
    eng::Vec2 offset(0, m_pGrid->minContainerOffset().y);
    if (selectedRow == 1) {
        offset.y += 40;
    } else if (selectedRow == 2) {
        offset.y += 150;
    } else if (selectedRow == 3) {
        offset.y = 0;
    }
    m_pGrid->setContentOffset(offset);
}

// Searches by tag because m_tiles is in display order and lacks tiles that could not be created,
// so a slot is no index into it. The null for an unknown slot is accepted by SetChildVisible.
eng::MenuItem* ReadySceneXmanPage::GetTile(int xmanSlot) const {
    for (eng::MenuItem* tile : m_tiles) {
        if (tile->getTag() == xmanSlot) {
            return tile;
        }
    }
    return nullptr;
}

// The grid's tiles and the page's buttons are in separate menus, so both have to be switched for
// the page to be locked.
void ReadySceneXmanPage::ApplyTouch(bool enable) {
    if (m_pButtonMenu) {
        m_pButtonMenu->setTouchEnabled(enable);
    }
    if (m_pGridMenu) {
        m_pGridMenu->setTouchEnabled(enable);
    }
}

void ReadySceneXmanPage::scrollViewDidScroll(eng::ScrollView*) {
    // m_pGrid is set only when AddGrid returns, so a scroll notice arriving while the grid is
    // being built is ignored.
    if (m_pGrid) {
        m_pGrid->ClampContentOffset();
    }
}

// Fills the detail area for m_nSelected and sets the buttons by ownership. It enables the employ
// button for any owned X-Man; ShowLineUp may disable it again, which is why RefreshUI calls that
// one later.
void ReadySceneXmanPage::ShowSelected() {
    for (eng::Sprite* node : {m_pPreview, m_pQuestionMark}) {
        if (node) {
            node->setVisible(false);
        }
    }
    const XmanInfo* owned = OwnedXman(m_nSelected);
    const int base = GGGameData::GetAllienceXmanBaseIndexBySlot(m_nSelected);
    // The data row is the base plus the level, and an X-Man not owned is described by its level 1
    // row. Base 72000700 at level 3 reads row 72000703.
    const int index = base + (owned ? owned->XManLevel : 1);
    if (m_pBuyButton) {
        m_pBuyButton->setVisible(false);
    }
    if (m_pUpgradeButton) {
        m_pUpgradeButton->setVisible(true);
    }
    if (m_pEmployButton) {
        m_pEmployButton->setEnabled(owned != nullptr);
    }
    if (m_pFullPicture) {
        // Slot 0 hides the still picture, and the preview is shown in its place below.
        m_pFullPicture->setVisible(m_nSelected != 0);
        SetFrame(m_pFullPicture, Frame("xman_full_%02d.png", m_nSelected));
    }
    if (m_pPreview && m_nSelected == 0) {
        m_pPreview->setVisible(true);
    }
    if (m_pFloor) {
        m_pFloor->setVisible(true);
    }
    GGGameData* data = Data();
    if (const ListEnemyData* row = data->GetEnemyData(index)) {
        ShowText(m_pName, row->NameStrIndex);
        ShowText(m_pDescription, row->DescStrIndex, true);
        // The second icon comes first, so StateIcon02 stands at the left place and StateIcon01 at
        // the right. A value of 0 hides its place.
        const int icons[2] = {static_cast<int>(row->StateIcon02), static_cast<int>(row->StateIcon01)};
        for (int k = 0; k < 2; ++k) {
            if (m_pProperties[k]) {
                m_pProperties[k]->setVisible(icons[k] >= 1);
                SetFrame(m_pProperties[k], Frame("xman_properties_%02d.png", icons[k]));
            }
        }
    }
    // An X-Man without its attribute row shows no attribute lines.
    const HeroSkillInfo* attributes = data->GetSkillAttr(index);
    for (int k = 0; k < HeroSkillInfo::kAttributeCount; ++k) {
        if (!m_pAttributes[k]) {
            continue;
        }
        // An attribute type below 1 means an unused entry, whose label is hidden.
        const bool shown = attributes && attributes->AttributeType[k] >= 1;
        m_pAttributes[k]->setVisible(shown);
        if (shown) {
            m_pAttributes[k]->setString(
                AttributeLine(attributes->AttributeType[k], attributes->AttributeValue[k]));
        }
    }
    m_pStars->removeAllChildren();
    // One star for each level, 40 apart: level 3 puts them at x = 58.5, 98.5 and 138.5. An X-Man
    // not owned gets none.
    for (int star = 0; owned && star < owned->XManLevel; ++star) {
        AddFrame(m_pStars, "xman_star_02.png", eng::Vec2(40.0f * static_cast<float>(star) + 58.5f, 332));
    }
}

// Draws one tile from the account. With fullRefresh it sets the look, level frame and gauge and
// hides the stamp; without it only the selection frame and the new badge change, which is enough
// after a tap.
void ReadySceneXmanPage::ShowTile(eng::MenuItem* tile, bool fullRefresh) {
    const int slot = tile->getTag();
    XmanInfo* owned = Data()->GetOwnedXmanInfoByBaseIndex(GGGameData::GetAllienceXmanBaseIndexBySlot(slot));
    const bool selected = slot == m_nSelected;
    SetChildVisible(tile, kTagSelectFrame, false);
    SetChildVisible(tile, kTagNewBadge, false);
    if (fullRefresh) {
        // The stamp is hidden here but not shown again in this method. ShowLineUp puts it back, so
        // a full refresh must be followed by that call.
        for (const int tag : {kTagNotOwnedLook, kTagOwnedLook, kTagExpHolder, kTagStamp}) {
            SetChildVisible(tile, tag, false);
        }
        for (int level = 0; level <= kMaxLevel; ++level) {
            SetChildVisible(tile, kTagLevelFrame + level, false);
        }
        SetChildVisible(tile, owned ? kTagOwnedLook : kTagNotOwnedLook, true);
        // The level is capped at 5, as no frame was built for a higher one; 0 is the frame of an
        // X-Man not owned.
        SetChildVisible(tile, kTagLevelFrame + (owned ? std::min(owned->XManLevel, kMaxLevel) : 0), true);
        if (owned) {
            SetChildVisible(tile, kTagExpHolder, true);
            eng::Node* holder = tile->getChildByTag(kTagExpHolder);
            auto* bar =
                holder ? dynamic_cast<eng::ProgressTimer*>(holder->getChildByTag(kTagExpBar)) : nullptr;
            // The gauge measures progress to the next level, so the required experience comes from
            // the row of level + 1.
            const XManMixInfo* next = Data()->GetXManMixInfo(owned->XManBaseIdx, owned->XManLevel + 1);
            if (bar && owned->XManLevel >= kMaxLevel) {
                bar->setPercentage(100);
            } else if (bar && next) {
                // With 30 experience of 120 needed the bar shows 25 percent. A need of 0 shows it
                // full and avoids dividing by zero.
                bar->setPercentage(next->NeedExp == 0 ? 100.0f
                                                      : static_cast<float>(owned->XManExp) * 100.0f /
                                                            static_cast<float>(next->NeedExp));
            }
        }
    }
    if (owned && owned->IsNew) {
        // The gain effect starts only with a full refresh and only if the tile does not already
        // have one, so repeated refreshes do not stack it.
        if (fullRefresh && !tile->getChildByTag(kTagGainEffect)) {
            const eng::Size& size = tile->getContentSize();
            PlayEffectOnce(tile, "Fx_gain_04", 1.0f, 4.0f, eng::Vec2(size.width / 2, size.height / 2),
                           kTagGainEffect, true);
        }
        if (selected) {
            // The badge of the full refresh stays until the next one; the mark goes now.
            SetChildVisible(tile, kTagNewBadge, fullRefresh);
            Data()->SetAllNewAccountXmanCardInfo(owned->XManBaseIdx, false);
            owned->IsNew = 0;
        } else {
            // The badge was hidden at the start of the method, so an X-Man still marked new needs
            // it switched on again at each refresh.
            SetChildVisible(tile, kTagNewBadge, true);
        }
    }
    SetChildVisible(tile, kTagSelectFrame, selected);
}

void ReadySceneXmanPage::PlayUnlockEffectWhenDue() {
    // Taken by reference, so setting it to 0 clears the account's own flag and the next refresh
    // does not repeat the effect.
    std::uint8_t& due = Account().XManSlotUnlockEffect;
    if (due) {
        PlayEffectOnce(this, "Fx_unlock_02", 0.8f, 2.0f, LineUpPoint(1));
        due = 0;
    }
}

// Matches stamps and line-up pictures to the account's entries. It only adds stamps, so callers
// must have hidden the old ones. With employRule it also disables the employ button when the
// selected X-Man is already in the line-up.
void ReadySceneXmanPage::ShowLineUp(bool employRule) {
    AccountInfo& account = Account();
    for (int entry = 0; entry < kLineUpCount; ++entry) {
        // An entry may carry a level in its last two digits: 72000703 / 100 * 100 gives the base
        // 72000700, by which the account is searched. An empty entry stays 0.
        const int base = account.XmanSlotIndex[entry] / 100 * 100;
        const XmanInfo* owned = base > 0 ? Data()->GetOwnedXmanInfoByBaseIndex(base) : nullptr;
        // An entry whose X-Man the account does not own is treated like an empty one and is reset
        // to 0. Its picture is removed only for an open slot.
        if (!owned) {
            if (entry < account.XManSlotCount && m_pLineUpPictures[entry]) {
                m_pLineUpPictures[entry]->removeFromParent();
                m_pLineUpPictures[entry] = nullptr;
            }
            account.XmanSlotIndex[entry] = 0;
            continue;
        }
        const int slot = GGGameData::GetXmanSlotNumByIndex(base);
        SetChildVisible(GetTile(slot), kTagStamp, true);
        if (employRule && slot == m_nSelected && m_pEmployButton) {
            m_pEmployButton->setEnabled(false);
        }
        const std::string thumb = Frame("xman_thumb_%02d_a.png", slot);
        if (m_pLineUpPictures[entry]) {
            // An existing picture just changes its frame. A new one is created once, with the
            // button rim as its child, so the rim goes away with it.
            SetFrame(m_pLineUpPictures[entry], thumb);
        } else if ((m_pLineUpPictures[entry] = AddFrame(this, thumb, LineUpPoint(entry), 1))) {
            const eng::Size& size = m_pLineUpPictures[entry]->getContentSize();
            AddFrame(m_pLineUpPictures[entry], "xman_button_n.png",
                     eng::Vec2(size.width / 2, size.height / 2));
        }
    }
}

// The order counts: ShowSelected enables the employ button and ShowTile hides the stamps, and
// ShowLineUp then corrects both for the X-Men in the line-up. ShowSelected also comes before the
// tiles clear a new mark.
void ReadySceneXmanPage::RefreshUI() {
    PlayUnlockEffectWhenDue();
    ShowSelected();
    for (eng::MenuItem* tile : m_tiles) {
        ShowTile(tile, true);
    }
    ShowLineUp(true);
}

void ReadySceneXmanPage::RefreshXmanSlot() {
    PlayUnlockEffectWhenDue();
    // Stamps are cleared on all tiles first, because ShowLineUp does not take one away from an
    // X-Man that has left the line-up.
    for (eng::MenuItem* tile : m_tiles) {
        SetChildVisible(tile, kTagStamp, false);
    }
    ShowLineUp(false);
}

// Leaves line-up and stamps alone, so the employ button is enabled here even for an X-Man already
// employed; menuXmanEmployCallback catches that case itself.
void ReadySceneXmanPage::RefreshXmanSelect() {
    ShowSelected();
    for (eng::MenuItem* tile : m_tiles) {
        ShowTile(tile, false);
    }
}

void ReadySceneXmanPage::menuXmanSelectCallback(eng::Ref* sender) {
    PlayUi(kSoundClick);
    auto* tile = dynamic_cast<eng::Node*>(sender);
    // While a tutorial is showing a tap makes its sound but does not move the selection.
    if (IsTutorialShowing() || !tile) {
        return;
    }
    m_nSelected = tile->getTag();
    RefreshXmanSelect();
    Account().XmanIndex = m_nSelected;
    Data()->SaveClientConfigFile();
}

void ReadySceneXmanPage::menuXmanEmployCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    RemoveTakenByTaps();
    const XmanInfo* owned = OwnedXman(m_nSelected);
    if (!owned) {
        return;
    }
    const AccountInfo& account = Account();
    // Keeps an X-Man from being employed twice. Entries are reduced to their base first, so one
    // stored with a level still matches.
    for (const int entry : account.XmanSlotIndex) {
        if (entry / 100 * 100 == owned->XManBaseIdx) {
            return;
        }
    }
    // Only bought slots are offered, and never more than the line-up holds. With a count of 2 and
    // entries 72000700, 0, 0 the request goes out for entry 1; when the open entries are all taken
    // nothing is sent.
    const int open = std::min(kLineUpCount, account.XManSlotCount);
    for (int entry = 0; entry < open; ++entry) {
        if (account.XmanSlotIndex[entry] == 0) {
            Request_EmployXMan(owned->XManBaseIdx, entry);
            return;
        }
    }
}

// Emptying is a local change kept in the client configuration, without a request. The entry is
// cleared before the refresh, which then removes the picture and the stamp.
void ReadySceneXmanPage::EmptyEntry(int entry) {
    Account().XmanSlotIndex[entry] = 0;
    Data()->SaveClientConfigFile();
    RefreshXmanSlot();
    RemoveTakenByTaps();
}

void ReadySceneXmanPage::menuXmanUnEmployCallback(eng::Ref* sender) {
    PlayUi(kSoundClick);
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int entry = button ? button->getTag() : -1;
    const int owned = Account().XManSlotCount;
    // A tap on an open entry empties it. A tap on the third entry with two slots bought offers
    // that slot for sale, and every other case, such as a sender that is no node, does nothing.
    if (entry == 0 || (entry == 1 && owned >= 2) || (entry == 2 && owned >= 3)) {
        EmptyEntry(entry);
    } else if (entry == 2 && owned == 2) {
        if (BuyPopup* popup = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                               kPopupContentsXmanSlot, owned)) {
            OpenOnScene(popup);
            SetTouchEnable(false);
        }
    }
}

void ReadySceneXmanPage::menuXmanUpgradeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    // The popup gets the slot, not a base index, and opens for an X-Man that is not owned as well.
    // Touch is switched off only if it was created, as its answer is what switches touch on again.
    if (CardUpgradePopup* popup = CardUpgradePopup::create(m_nSelected)) {
        OpenOnScene(popup);
        SetTouchEnable(false);
    }
    RemoveTakenByTaps();
}

void ReadySceneXmanPage::menuXmanBuyCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    if (OwnedXman(m_nSelected)) {
        return;
    }
    // The X-Man's level-1 row, which prices it.
    const int index = GGGameData::GetAllienceXmanBaseIndexBySlot(m_nSelected) + 1;
    if (BuyPopup* popup = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                           kPopupContentsXman, index)) {
        OpenOnScene(popup);
        SetTouchEnable(false);
    }
}

// Tells whether the balance covers the price, and opens the shortage popup when it does not. With
// 1000 gold and a price of 1500 the balance is -500 and the popup is told that 500 are missing. A
// rest of exactly 0 is enough.
bool ReadySceneXmanPage::Affords(int price, bool withGold) {
    const int balance = (withGold ? Account().Gold : Account().Gem) - price;
    if (balance < 0) {
        m_shortage->Open(Scene(), withGold ? kNotEnoughGold : kNotEnoughGem, 0, -balance,
                         ShortageRoad::kDelegateDelay);
    }
    return balance >= 0;
}

// Works out the price of what a popup has confirmed and sends the request if the money is there.
// The currency flag matters only for buying an X-Man; a slot and an upgrade are paid in gems
// either way.
void ReadySceneXmanPage::RequestContents(_kPopupContents contents, int index, bool withGold) {
    GGGameData* data = Data();
    // The index may be a level row such as 72000701; dropping the last two digits gives the base
    // that ownership and prices go by.
    const int base = index / 100 * 100;
    if (contents == kPopupContentsXman) {
        const XManMixInfo* mix = data->GetXManMixInfo(base, 1);
        const int gold = mix ? mix->NeedGold : kUnknownXmanGold;
        const int gem = mix ? mix->NeedGem : kUnknownXmanGem;
        if (Affords(withGold ? gold : gem, withGold)) {
            Request_BuyXMan();
        }
    } else if (contents == kPopupContentsXmanSlot && Account().XManSlotCount <= 2) {
        if (Affords(kSlotPrice, false)) {
            Request_BuyXManSlot();
        }
    } else if (contents == kPopupContentsXmanUpgrade) {
        // The X-Man's own row at its level prices each tenth of its experience.
        const XmanInfo* owned = data->GetOwnedXmanInfoByBaseIndex(base);
        const ListEnemyData* row = owned ? data->GetEnemyData(base + owned->XManLevel) : nullptr;
        if (!row) {
            return;
        }
        const int tenths = row->NeedExp / 10;
        // With less than 10 experience needed the tenth is 0 and could not be divided by, so the
        // upgrade is given up with a log line.
        if (tenths <= 0) {
            GGCommonUtil::LOG("RequestContents: X-Man %d needs %d experience, no gem price", base,
                              row->NeedExp);
            return;
        }
        // With a price of 100 gems, 200 experience needed and 50 collected there are 20 tenths at
        // 5 gems each. The missing 150 make 15 of them, so 75 gems. The divisions are
        // whole-numbered and drop remainders, so their order affects the price.
        if (Affords(row->UpgradeGem / tenths * ((row->NeedExp - owned->XManExp) / 10), false)) {
            Request_UpgradeXMan();
        }
    }
}

// The button pressed decides the currency: YES asks for gold here, OK in the next method for gems.
void ReadySceneXmanPage::DelegateClosePopupWithYES(eng::Ref* sender) {
    AnswerPopup(sender,
                [this](_kPopupContents contents, int index) { RequestContents(contents, index, true); });
}

void ReadySceneXmanPage::DelegateClosePopupWithOK(eng::Ref* sender) {
    AnswerPopup(sender,
                [this](_kPopupContents contents, int index) { RequestContents(contents, index, false); });
}

// Only a popup of parent type 3 calls it, which the page does not open: its close button redraws the page
// and gives the touch back.
void ReadySceneXmanPage::DelegateClosePopup(eng::Ref* sender) {
    if (TagOf(sender) == kTagPopupCloseButton) {
        RefreshUI();
        SetTouchEnable(true);
    }
}

void ReadySceneXmanPage::DelegateClosePopupWithNO(eng::Ref*) {
    SetTouchEnable(true);
}

// A new account's first line-up is local until its first battle: no request, nothing saved.
void ReadySceneXmanPage::Request_EmployXMan(int xmanidx, int slot) {
    if (IsNewAccount()) {
        // Both arguments are passed over: a new account gets the granted X-Man in entry 0,
        // whatever was chosen.
        Account().XmanSlotIndex[0] = kNewAccountXman;
        RefreshXmanSlot();
        return;
    }
    // The server's protocol has no login key on this operation.
    ServerQuery query = ServerQuery::ForAccount("employ_xman", Account(), false);
    query.Int("xmanidx", xmanidx).Int("slot", slot);
    Send(API_EMPLOY_XMAN, query, &ReadySceneXmanPage::Response_EmployXMan);
}

void ReadySceneXmanPage::Request_BuyXManSlot() {
    ServerQuery query = ServerQuery::ForAccount("buy_xmanslot2", Account(), true);
    // Sends the number of slots the account has now, before the purchase, not the number wanted.
    query.Int("xmanslot", Account().XManSlotCount);
    Send(API_BUY_XMANSLOT2, query, &ReadySceneXmanPage::Response_BuyXManSlot);
}

void ReadySceneXmanPage::Response_EmployXMan(eng::HttpClient*, eng::HttpResponse* response) {
    PlayUi(kSoundEmploy);
    Json::Value json;
    if (!TakeReply(API_EMPLOY_XMAN, response, json)) {
        return;
    }
    // The entry is the one the reply names. If the field is missing it reads as -1, and the check
    // below rejects it before it can index the line-up.
    const int entry = JsonRead::Int(json, "Slot", -1);
    if (entry < 0 || entry >= kLineUpCount) {
        GGCommonUtil::LOG("Response_EmployXMan: line-up slot %d outside the three slots, ignored", entry);
        return;
    }
    Account().XmanSlotIndex[entry] = JsonRead::Int(json, "XManBaseIdx");
    Data()->SaveClientConfigFile();
    RefreshXmanSlot();
}

void ReadySceneXmanPage::Response_BuyXManSlot(eng::HttpClient*, eng::HttpResponse* response) {
    PlayUi(kSoundSlot);
    Json::Value json;
    if (!TakeReply(API_BUY_XMANSLOT2, response, json)) {
        return;
    }
    PlatformManager::sharedPlatformManager()->SendTrackEvent(kSlotTrackEvent);
    AccountInfo& account = Account();
    account.SetGemFromReply(json);
    // A reply without the field leaves the count as it was, and a larger number is cut to the size
    // of the line-up, since the count bounds the loops over its entries.
    account.XManSlotCount =
        std::min(JsonRead::Int(json, "XManSlotCount", account.XManSlotCount), kLineUpCount);
    RefreshTopBar();
    RefreshXmanSlot();
    PlayEffectOnce(this, "Fx_unlock_02", 0.8f, 2.0f,
                   eng::Vec2(77.0f * static_cast<float>(account.XManSlotCount) + 387, 181));
}

// Shared by the purchase and the upgrade, whose replies have the same fields. X-Man and balances
// go into the account before the counts, the top bar and the page are refreshed from it.
void ReadySceneXmanPage::StoreXman(kHTTPSendAPI id, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(id, response, json)) {
        return;
    }
    GGGameData* data = Data();
    XmanInfo xman;
    xman.XManBaseIdx = JsonRead::Int(json, "XManBaseIdx");
    xman.XManLevel = JsonRead::Int(json, "XManLevel");
    data->SetAccountXmanInfo(xman);
    // The experience is written into the stored record after it was handed over, so the lookup has
    // to follow SetAccountXmanInfo; if it finds nothing, the value is dropped.
    if (XmanInfo* stored = data->GetOwnedXmanInfoByBaseIndex(xman.XManBaseIdx)) {
        stored->XManExp = JsonRead::Int(json, "XManExp");
    }
    AccountInfo& account = Account();
    account.SetGoldFromReply(json);
    account.SetGemFromReply(json);
    XmanReplyStore::ReportXmanCounts();
    RefreshTopBar();
    RefreshUI();
}

void ReadySceneXmanPage::Response_BuyXMan(eng::HttpClient*, eng::HttpResponse* response) {
    StoreXman(API_BUY_XMAN, response);
}

void ReadySceneXmanPage::Response_UpgradeXMan(eng::HttpClient*, eng::HttpResponse* response) {
    StoreXman(API_UPGRADE_XMAN, response);
}
