// The card faces, the inventory grid and the choice of target and materials.
#include "popups/cards_shop/CardUpgradePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// The grid, the strip and RemoveCostCard share this pitch. The fusion and plan code carry their
// own kStripPitch with the same 76, so a change here has to be made there too, or the strip would
// close up by the wrong distance.
constexpr float kCardPitch = 76;
constexpr float kRowPitch = 89;
constexpr int kColumns = 6;
constexpr float kInventoryTop = 906;
constexpr float kStripY = 57;
constexpr float kSmallCardScale = 0.42f;
const eng::Vec2 kTargetPosition(113, 437);
constexpr int kTargetZOrder = 1;
constexpr int kFirstPortraitBase = 72000000;
constexpr int kNameStyle = 33010141;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// A name longer than 47 characters is cut by snprintf rather than written past the buffer.
std::string Frame(const char* format, int value) {
    char name[48];
    std::snprintf(name, sizeof name, format, value);
    return name;
}

// Fills rows from the left and goes downwards. Index 8 is column 2 of row 1, so x is 76 * 2 + 40 =
// 192 and y is 906 - 89 = 817.
eng::Vec2 InventoryPosition(std::size_t index) {
    return eng::Vec2(kCardPitch * static_cast<float>(index % kColumns) + 40,
                     kInventoryTop - kRowPitch * static_cast<float>(index / kColumns));
}

eng::Vec2 StripPosition(std::size_t index) {
    return eng::Vec2(kCardPitch * static_cast<float>(index) + 40, kStripY);
}

// A small face's experience gauge: full at the top level, else the experience gathered towards the next.
float GaugePercent(const XmanCardInfo& card) {
    // The top level has no next row to measure against, so it is answered before the lookup. Below
    // it, the gauge divides by the NeedExp of the following level, and a missing row gives an
    // empty gauge.
    if (card.XManLevel > FusionPlan::kMaxLevel - 1) {
        return 100;
    }
    const XManMixInfo* next = FusionPlan::Row(card.XManBaseIdx, card.XManLevel + 1);
    return next ? FusionPlan::Percent(card.XManExp, next->NeedExp) : 0;
}

} // namespace

// Builds a face but neither places nor attaches it; that is left to the caller, which must also
// expect null. The kind decides the tap callback, the scale and the ornaments, while the mark only
// chooses the overlay. Two members change on the way: m_targetBlink for a target face and
// m_selectFrame for a target mark.
eng::MenuItem* CardUpgradePopup::CreateCard(kCardType kind, const XmanCardInfo& card, kCardType mark,
                                            bool showNew) {
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName(Frame("herocard_0%d.png", card.XManLevel));
    if (!frame) {
        return nullptr;
    }
    // The portrait number is the card's distance from the first base in steps of 100: a base index
    // of 72000500 gives 5 and so herocard_hero_05.png. It lies at z -1, behind the frame's own
    // picture.
    PopupParts::AddFrame(frame,
                         Frame("herocard_hero_%02d.png", (card.XManBaseIdx - kFirstPortraitBase) / 100),
                         eng::Vec2(89, 103), -1);
    eng::MenuItemSprite* face = nullptr;
    // Any other kind leaves the face null and ends in the null return below.
    switch (kind) {
    case kCardTypeMaterial:
        face = eng::MenuItemSprite::create(frame, nullptr, this, &CardUpgradePopup::removeCostCardCallBack);
        break;
    case kCardTypeInventory:
        face = eng::MenuItemSprite::create(frame, nullptr, this, &CardUpgradePopup::SelectInvCardCallBack);
        break;
    case kCardTypeTarget:
        face = eng::MenuItemSprite::create(frame, nullptr, this, &CardUpgradePopup::removeTargetCallBack);
        break;
    }
    if (!face) {
        return nullptr;
    }
    frame->setPosition(0, -15);
    frame->setTag(kTagCardFrame);
    face->setScale(kind == kCardTypeTarget ? 1.0f : kSmallCardScale);
    if (kind == kCardTypeInventory && card.IsNew && showNew && mark != kCardTypeTarget) {
        if (eng::Sprite* marker =
                PopupParts::AddFrame(face, "common_new.png", eng::Vec2(158, 178), 2, 1.3f)) {
            marker->setTag(kTagNewMarker);
        }
    }
    // The row is looked up by base index plus level, so a card's name can differ from level to
    // level. Without a row the face gets no name, gauge or cross, but it still works as a button.
    if (const ListEnemyData* row = Data()->GetEnemyData(card.XManBaseIdx + card.XManLevel)) {
        if (kind == kCardTypeTarget) {
            PopupParts::AddStyled(face, kNameStyle, Data()->GetStringData(row->NameStrIndex),
                                  eng::Size(317, 22), eng::Vec2(88, 14), 3, 15);
        } else if (eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("herocard_guage.png")) {
            if (eng::ProgressTimer* gauge = eng::ProgressTimer::create(fill)) {
                gauge->setType(eng::ProgressTimer::Type::Bar);
                // With this midpoint and a change rate along x only, the bar grows from its left
                // edge to the right at full height.
                gauge->setMidpoint(eng::Vec2(0, 0));
                gauge->setBarChangeRate(eng::Vec2(1, 0));
                gauge->setPercentage(GaugePercent(card));
                gauge->setPosition(88, 14);
                face->addChild(gauge, 3, kTagCardGauge);
            }
            PopupParts::AddFrame(face, "herocard_cylinder.png", eng::Vec2(88, 12), 4);
        }
        if (kind != kCardTypeInventory) {
            PopupParts::AddFrame(face, "herocard_x.png", eng::Vec2(158, 178), 3);
        }
    }
    if (kind == kCardTypeMaterial) {
        // Stays hidden while the card lies in the strip. TakeNextMaterial finds it by its tag and
        // shows it when the card flies to the target.
        if (eng::Sprite* speed =
                PopupParts::AddFrame(face, "xman_upgrade_speed_ef.png", eng::Vec2(88, -17), 5, 2.2f)) {
            speed->setTag(kTagSpeedEffect);
            speed->setVisible(false);
        }
    } else if (kind == kCardTypeTarget) {
        // Assigned even when the sprite can't be made, so the member is then null and onScale and
        // onFinishScale skip the blink.
        if ((m_targetBlink =
                 PopupParts::AddFrame(face, "xman_upgrade_blinki_ef.png", eng::Vec2(88, 89), 5))) {
            m_targetBlink->setTag(kTagBlinkEffect);
            m_targetBlink->setVisible(false);
        }
    }
    if (mark == kCardTypeTarget) {
        m_selectFrame = AddMark(face, mark);
    } else {
        AddMark(face, mark);
    }
    return face;
}

// Gives null for kCardTypeInventory, which callers pass to mean "no mark". The tag lets
// RefreshInventory find the mark again on a face it has just built.
eng::Sprite* CardUpgradePopup::AddMark(eng::Node* face, kCardType mark) {
    eng::Sprite* sprite = nullptr;
    if (!face) {
        return nullptr;
    }
    if (mark == kCardTypeMaterial) {
        sprite = PopupParts::AddFrame(face, "heroupgrade_check.png", eng::Vec2(88, 88), 4, 2.3f);
    } else if (mark == kCardTypeTarget) {
        sprite = PopupParts::AddFrame(face, "heroupgrade_select.png", eng::Vec2(89, 88), 4, 2.3f);
    }
    if (sprite) {
        sprite->setTag(kTagCardMark);
    }
    return sprite;
}

// The flag is cleared in the caller's record even when the face has no marker. Hiding the sprite
// alone would not be enough, as CreateCard reads the flag again at the next rebuild.
void CardUpgradePopup::ClearNew(eng::Node* face, XmanCardInfo& card) {
    if (card.IsNew && face) {
        if (eng::Node* marker = face->getChildByTag(kTagNewMarker)) {
            marker->setVisible(false);
        }
    }
    card.IsNew = 0;
}

// Rebuilds the grid from the account. With keep, the choice of target and materials survives: old
// faces are taken away, the target face is made anew and the marks are put on the new grid faces.
// Without keep nothing is removed first, so the call suits a grid that is still empty.
void CardUpgradePopup::RefreshInventory(bool keep) {
    std::set<int> marked;
    if (keep) {
        // A card the replies took out of the account leaves the screen as well.
        if (m_target && !Data()->GetAccountXmanCardInfo(*m_target)) {
            DropTarget();
        }
        // Runs backwards since RemoveCostCard erases from the vector. After DropTarget the list is
        // already empty and the loop does nothing.
        for (std::size_t i = m_materials.size(); i-- > 0;) {
            if (!Data()->GetAccountXmanCardInfo(m_materials[i].DBIdx)) {
                RemoveCostCard(m_materials[i].DBIdx);
            }
        }
        for (const CardItem& item : m_inventory) {
            item.node->removeFromParent();
        }
        m_inventory.clear();
        if (m_targetCard) {
            m_targetCard->removeFromParent();
            m_targetCard = nullptr;
            m_targetBlink = nullptr;
        }
        // The frame was a child of an inventory face removed above, so the pointer must not
        // outlive it. CreateCard sets it again when it draws the target's grid face.
        m_selectFrame = nullptr;
        for (CardItem& material : m_materials) {
            if (material.checkMark) {
                marked.insert(material.DBIdx);
            }
            // It went with its inventory face; the new face carries a new one.
            material.checkMark = nullptr;
        }
    }
    for (auto& [number, card] : Data()->m_AccountInfo.XmanCardInfoMap) {
        kCardType mark = kCardTypeInventory;
        if (keep && m_target == number) {
            // The large face itself carries no mark; the selection frame belongs to the same
            // card's small face in the grid, made further down with kCardTypeTarget.
            if ((m_targetCard = CreateCard(kCardTypeTarget, card, kCardTypeInventory, false)) && m_menu) {
                m_targetCard->setPosition(kTargetPosition);
                m_menu->addChild(m_targetCard, kTargetZOrder);
            }
            mark = kCardTypeTarget;
        } else if (keep && marked.count(number)) {
            mark = kCardTypeMaterial;
        }
        eng::MenuItem* face = CreateCard(kCardTypeInventory, card, mark, true);
        if (!face) {
            continue;
        }
        // The position counts the faces made so far, not the cards visited, so a card whose face
        // fails leaves no gap.
        face->setPosition(InventoryPosition(m_inventory.size()));
        m_inventoryMenu->addChild(face);
        for (CardItem& material : m_materials) {
            if (mark == kCardTypeMaterial && material.DBIdx == number) {
                material.checkMark = dynamic_cast<eng::Sprite*>(face->getChildByTag(kTagCardMark));
            }
        }
        CardItem item;
        item.node = face;
        item.DBIdx = number;
        item.level = card.XManLevel;
        item.slot = GGGameData::GetXmanSlotNumByIndex(card.XManBaseIdx);
        item.exp = card.XManExp;
        m_inventory.push_back(item);
    }
    // This order matters: RefreshResource fills m_ownedItems, which RefreshTargetInfo then
    // compares with the plan's costs.
    SortInventory();
    RefreshResource();
    RefreshTargetInfo();
}

void CardUpgradePopup::SortInventory() {
    if (m_inventory.empty()) {
        return;
    }
    // The sort is stable, so cards that compare as equal keep the order they had before. Only
    // positions change afterwards; the nodes stay attached to their menu.
    std::stable_sort(m_inventory.begin(), m_inventory.end(),
                     m_sortDescending ? &CardItem::DownComp : &CardItem::UpComp);
    for (std::size_t n = 0; n < m_inventory.size(); ++n) {
        m_inventory[n].node->setPosition(InventoryPosition(n));
    }
}

void CardUpgradePopup::sortCallBack(eng::Ref*) {
    PopupParts::PlayClick();
    if (!m_sortUp || !m_sortDown) {
        return;
    }
    // The visible button tells the current order: a hidden m_sortUp means descending, so the tap
    // turns to ascending. Visibility and enabling change together, which leaves one of the two
    // buttons showing and tappable.
    const bool ascending = !m_sortUp->isVisible();
    m_sortUp->setVisible(ascending);
    m_sortUp->setEnabled(ascending);
    m_sortDown->setVisible(!ascending);
    m_sortDown->setEnabled(!ascending);
    m_sortDescending = !ascending;
    SortInventory();
}

// The result points into m_inventory and is valid only until that vector changes.
const CardItem* CardUpgradePopup::InventoryItemOf(eng::Ref* sender) const {
    for (const CardItem& item : m_inventory) {
        if (item.node == sender) {
            return &item;
        }
    }
    return nullptr;
}

// What a tap does depends on the choice so far. Without a target the card becomes the target,
// unless it is at the top level. Tapping the target again drops it, tapping a chosen material
// gives it back, and any other card is offered as a material.
void CardUpgradePopup::SelectInvCardCallBack(eng::Ref* sender) {
    PopupParts::PlayClick();
    const CardItem* item = InventoryItemOf(sender);
    XmanCardInfo* card = item ? Data()->GetAccountXmanCardInfo(item->DBIdx) : nullptr;
    if (!card) {
        GGCommonUtil::LOG("CardUpgradePopup: a tapped card that the account does not hold");
        return;
    }
    eng::MenuItem* face = item->node;
    if (!m_target) {
        if (card->XManLevel <= FusionPlan::kMaxLevel - 1) {
            ChooseTarget(face, *card);
        }
        return;
    }
    if (*m_target == card->DBIdx) {
        removeTargetCallBack(nullptr);
        return;
    }
    if (IsCostCard(card->DBIdx)) {
        RemoveCostCard(card->DBIdx);
        return;
    }
    const XmanCardInfo* target = Data()->GetAccountXmanCardInfo(*m_target);
    // A plan without its fusion row takes no material: nothing could say what it would cost.
    if (m_materials.size() >= static_cast<std::size_t>(kMaxMaterials) || !target ||
        target->XManLevel >= FusionPlan::kMaxLevel || !m_plan.IsValid() ||
        m_plan.plannedLevel >= FusionPlan::kMaxLevel) {
        return;
    }
    TakeMaterial(face, *card);
}

void CardUpgradePopup::ChooseTarget(eng::MenuItem* face, XmanCardInfo& card) {
    ClearNew(face, card);
    m_selectFrame = AddMark(face, kCardTypeTarget);
    if ((m_targetCard = CreateCard(kCardTypeTarget, card, kCardTypeInventory, false)) && m_menu) {
        m_targetCard->setPosition(kTargetPosition);
        m_menu->addChild(m_targetCard, kTargetZOrder);
    }
    // Set before RefreshTargetInfo, which looks the target up by this number. It is set even if
    // the large face could not be made, so other methods check m_targetCard separately.
    m_target = card.DBIdx;
    RefreshTargetInfo();
}

void CardUpgradePopup::TakeMaterial(eng::MenuItem* face, XmanCardInfo& card) {
    // The row of the card's own level supplies the experience it gives. Row and face are both
    // settled before anything changes, so a failure leaves the choice as it was.
    const XManMixInfo* row = FusionPlan::Row(card.XManBaseIdx, card.XManLevel);
    eng::MenuItem* strip = row ? CreateCard(kCardTypeMaterial, card, kCardTypeInventory, false) : nullptr;
    if (!strip) {
        return;
    }
    // The size is read before the push, so the third material gets index 2 and x 192.
    strip->setPosition(StripPosition(m_materials.size()));
    m_materialMenu->addChild(strip);
    CardItem material;
    material.node = strip;
    material.DBIdx = card.DBIdx;
    // Remembered so that RemoveCostCard can take the check off the grid face without searching for
    // it.
    material.checkMark = AddMark(face, kCardTypeMaterial);
    material.addExp = row->AddExp;
    material.level = card.XManLevel;
    material.exp = card.XManExp;
    m_materials.push_back(material);
    ClearNew(face, card);
    RefreshTargetInfo();
}

bool CardUpgradePopup::IsCostCard(int dbIdx) const {
    return std::any_of(m_materials.begin(), m_materials.end(),
                       [dbIdx](const CardItem& material) { return material.DBIdx == dbIdx; });
}

void CardUpgradePopup::removeTargetCallBack(eng::Ref* sender) {
    // SelectInvCardCallBack passes null here, which the cast turns into a null button.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) {
        button->setEnabled(false);
    }
    PopupParts::PlayClick();
    DropTarget();
}

void CardUpgradePopup::DropTarget() {
    if (!m_target) {
        return;
    }
    // Cleared first, so that the refresh at the end of RemoveAllCostCard finds no target and shows
    // an empty plan.
    m_target.reset();
    if (m_targetCard) {
        m_targetCard->setEnabled(false);
        m_targetCard->removeFromParent();
        m_targetCard = nullptr;
        m_targetBlink = nullptr;
    }
    if (m_selectFrame) {
        m_selectFrame->removeFromParent();
        m_selectFrame = nullptr;
    }
    RemoveAllCostCard();
}

void CardUpgradePopup::removeCostCardCallBack(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (button) {
        button->setEnabled(false);
    }
    PopupParts::PlayClick();
    for (const CardItem& material : m_materials) {
        if (material.node == button) {
            // The loop must end here, because RemoveCostCard erases from the vector being walked.
            RemoveCostCard(material.DBIdx);
            return;
        }
    }
}

void CardUpgradePopup::RemoveCostCard(int dbIdx) {
    const auto found = std::find_if(m_materials.begin(), m_materials.end(),
                                    [dbIdx](const CardItem& material) { return material.DBIdx == dbIdx; });
    if (found == m_materials.end()) {
        return;
    }
    if (found->checkMark) {
        found->checkMark->removeFromParent();
    }
    found->node->removeFromParent();
    // The cards behind the gap move one pitch to the left: when the second of three goes, the
    // third moves from x 192 to 116, the place StripPosition gives its new index.
    for (auto after = m_materials.erase(found); after != m_materials.end(); ++after) {
        after->node->setPositionX(after->node->getPositionX() - kCardPitch);
    }
    RefreshTargetInfo();
}

// Refreshes once for the whole list instead of once per card, and also when the list is already
// empty; DropTarget relies on that for its own update.
void CardUpgradePopup::RemoveAllCostCard() {
    for (const CardItem& material : m_materials) {
        if (material.checkMark) {
            material.checkMark->removeFromParent();
        }
        material.node->removeFromParent();
    }
    m_materials.clear();
    RefreshTargetInfo();
}
