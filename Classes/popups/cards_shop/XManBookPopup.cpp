/*
 * Shows a board of X-Man slots and animates those whose level has changed since they were last
 * drawn. initWithSize loads the sheets, builds the buttons and one touch item for each slot, then
 * has RefreashUI draw every slot from the account data. A changed level runs from DrawSlot to
 * PlayLevelChange and, once the effect has ended, to onFinishAnim; the slot number travels as the
 * effect node's tag. Closing has two steps as well: ClosePopup starts the slide-out, and
 * FinishAnimCallback lets the base close. Answers from child popups go through AnswerPopup, which
 * checks a price or opens the shop.
 */
#include "popups/cards_shop/XManBookPopup.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/EaseElastic.h"
#include "actions/EaseRate.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/PopupCreate.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

const char* const kSheets[] = {"UI1/Popup/xman_showcase_packing_01.plist",
                               "UI1/Popup/xman_showcase_packing_02.plist"};
const char kBoard[] = "UI1/Popup/pub_boss_showcase.png";
const eng::Size kBoardSize(960, 640);
const eng::Vec2 kAboveTheScreen(480, 960);
const eng::Vec2 kCentre(480, 320);
constexpr float kSlideInPeriod = 1.0f;
constexpr float kSlideOutRate = 3.0f;

const eng::Vec2 kClosePosition(45, 40);
const eng::Vec2 kUpgradePosition(857, 40);
constexpr GGButtonType kUpgradeButtonType = 1;
const eng::Size kSlotTouch(100, 100);

// The old picture lies under the current one, so in a cross-fade the new picture appears over it,
// with the unlock effect above both.
constexpr int kPreviousZOrder = 1;
constexpr int kStarZOrder = 1;
constexpr int kPictureZOrder = 2;
constexpr int kEffectZOrder = 3;
constexpr int kUnlockSound = 88;
const char kUnlockEffect[] = "Fx_unlock_04";
constexpr float kUnlockSeconds = 1.0f;
constexpr float kCrossFadeSeconds = 1.5f;

// An X-Man without a level-1 fusion row is priced out of reach.
constexpr int kUnknownXmanGold = 999999;
constexpr int kUnknownXmanGem = 999;

struct SlotPlace {
    eng::Vec2 picture;
    eng::Vec2 star;
};

// The index is the slot number, which also picks the X-Man's base index and forms part of the
// picture's file name. Reordering the rows would put pictures in the wrong places.
const SlotPlace kPlaces[XManBookPopup::kSlotCount] = {
    {{731, 502}, {731, 450}}, {{116, 361}, {102, 280}}, {{609, 508}, {607, 450}}, {{117, 518}, {103, 450}},
    {{235, 515}, {229, 450}}, {{360, 518}, {352, 450}}, {{478, 506}, {477, 450}}, {{588, 339}, {607, 280}},
    {{544, 180}, {544, 96}},  {{414, 179}, {405, 96}},  {{685, 170}, {679, 96}},  {{478, 344}, {477, 280}},
    {{357, 351}, {352, 280}}, {{273, 178}, {268, 96}},  {{143, 186}, {132, 96}},  {{713, 348}, {731, 280}},
    {{833, 359}, {858, 280}}, {{836, 515}, {858, 450}}, {{803, 184}, {820, 96}},  {{240, 350}, {229, 280}},
};

// Slot 3 at level 2 gives xman_showcase_03_02.png. Level 0 is the picture of an X-Man not owned.
std::string PictureFrame(int slot, int level) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "xman_showcase_%02d_%02d.png", slot, level);
    return frame;
}

std::string StarFrame(int level) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "xman_showcase_star_%02d.png", level);
    return frame;
}

void ShowFrame(eng::Sprite* sprite, const std::string& frame) {
    // A missing frame is logged and the sprite keeps the image it had.
    if (eng::SpriteFrame* loaded = eng::SpriteFrameCache::instance().spriteFrameByName(frame)) {
        sprite->setDisplayFrame(loaded);
    } else {
        GGCommonUtil::LOG("XManBookPopup: frame %s is missing", frame.c_str());
    }
}

} // namespace

XManBookPopup* XManBookPopup::create() {
    return CreatePopupWithSize<XManBookPopup>();
}

bool XManBookPopup::initWithSize() {
    for (const char* sheet : kSheets) {
        // ShowFrame looks frames up by name in the cache alone, so the sheets are loaded before
        // anything is drawn.
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(kBoardSize, kBoard, kPopupBtn10, true)) {
        return false;
    }
    m_shortage = ShortageRoad::create(this);
    // Added as a child so that it lives as long as the popup; m_shortage is only a plain pointer
    // to it.
    addChild(m_shortage);

    std::vector<eng::MenuItem*> items;
    m_pCloseButton = PopupParts::Button("common_button_up_n.png", "common_button_up_c.png",
                                        "common_button_up_d.png", this, &XManBookPopup::ClosePopup);
    if (m_pCloseButton) {
        m_pCloseButton->setPosition(kClosePosition);
        items.push_back(m_pCloseButton);
    }
    m_pUpgradeButton =
        GGButtonItem::create(kUpgradeButtonType, 0, this, &XManBookPopup::menuXmanUpgradeCallback);
    if (m_pUpgradeButton) {
        m_pUpgradeButton->setPosition(kUpgradePosition);
        m_pUpgradeButton->setTag(kUpgradeButtonTag);
        const eng::Size& size = m_pUpgradeButton->getContentSize();
        PopupParts::AddFrame(m_pUpgradeButton, "common_slotmachine_symbol.png",
                             eng::Vec2(size.width * 0.5f, size.height * 0.5f));
        m_pUpgradeButton->setVisible(false);
        items.push_back(m_pUpgradeButton);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        eng::MenuItem* item = eng::MenuItem::create(this, &XManBookPopup::menuXmanUpgradeCallback);
        item->setContentSize(kSlotTouch);
        item->setPosition(kPlaces[slot].picture);
        item->setTag(slot);
        // A slot cannot be tapped until DrawSlot finds a picture for it.
        item->setEnabled(false);
        m_slots[slot].item = item;
        items.push_back(item);
    }
    AddButtonMenu(items);
    // Comes last because DrawSlot enables the slot items and adds its sprites to m_frame, both of
    // which must exist by then.
    RefreashUI();
    return true;
}

void XManBookPopup::setPosition(const eng::Vec2&) {
    BasePopup::setPosition(kAboveTheScreen);
    if (m_popIn && m_frame) {
        m_frame->runAction(
            eng::EaseElasticOut::create(eng::MoveTo::create(kSlideInSeconds, kCentre), kSlideInPeriod));
    }
}

void XManBookPopup::ClosePopup(eng::Ref* sender) {
    // The base would refuse these anyway; the slide must not start for them.
    if (m_bClosing || !sender || IsBusy()) {
        return;
    }
    m_bClosing = true;
    m_closeSender = sender;
    GGGameData::sharedGameData()->m_AccountInfo.LobbyXmanBadge = 0;
    SetEnableDimLayer(false);
    // With no frame to slide there would be no action to call back, so the close is finished at
    // once.
    if (!m_frame) {
        FinishAnimCallback();
        return;
    }
    // The slide-in may still be running; left alone, it would go on moving the frame against the
    // slide-out.
    m_frame->stopAllActions();
    m_frame->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::MoveTo::create(kSlideOutSeconds, kAboveTheScreen), kSlideOutRate),
        eng::CallbackAction::create(this, &XManBookPopup::FinishAnimCallback)));
}

void XManBookPopup::FinishAnimCallback() {
    // Must name the base explicitly: a plain ClosePopup call would reach the override above, which
    // returns at once because m_bClosing is set, and the popup would stay open.
    BasePopup::ClosePopup(m_closeSender);
}

void XManBookPopup::RefreashUI() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        DrawSlot(slot);
    }
}

void XManBookPopup::DrawSlot(int slot) {
    GGGameData* data = GGGameData::sharedGameData();
    Slot& drawn = m_slots[slot];
    const int base = GGGameData::GetAllienceXmanBaseIndexBySlot(slot);
    XmanInfo* info = data->GetOwnedXmanInfoByBaseIndex(base);
    std::string picture;
    std::string star;
    // Three cases: an owned X-Man above level 0 gets its level picture and a star, one without a
    // level but with a level-1 fusion row gets the level-0 picture, and one with neither adds no
    // picture and leaves the item disabled.
    if (info && info->XManLevel > 0) {
        picture = PictureFrame(slot, info->XManLevel);
        star = StarFrame(info->XManLevel);
    } else if (data->GetXManMixInfo(base, 1)) {
        picture = PictureFrame(slot, 0);
    }
    if (!picture.empty()) {
        drawn.item->setEnabled(true);
        // Both sprites are made on the first draw and reused afterwards. A redraw changes only the
        // current picture; the previous one gets its frame in PlayLevelChange.
        if (!drawn.picture) {
            drawn.previous = PopupParts::AddFrame(m_frame, picture, kPlaces[slot].picture, kPreviousZOrder);
            drawn.picture = PopupParts::AddFrame(m_frame, picture, kPlaces[slot].picture, kPictureZOrder);
            if (drawn.previous) {
                drawn.previous->setVisible(false);
                drawn.previous->setTag(slot);
            }
        } else {
            ShowFrame(drawn.picture, picture);
        }
    }
    if (info && info->XManLevel != info->XManPrevLevel) {
        const int previousLevel = info->XManPrevLevel;
        // Recorded before the animation starts, so another RefreashUI during the effect does not
        // play it again. If the level went from 1 to 2, previousLevel keeps 1 for the old picture
        // while the account now says 2 was seen.
        info->XManPrevLevel = info->XManLevel;
        PlayLevelChange(slot, previousLevel);
    }
    if (!star.empty()) {
        if (drawn.star) {
            ShowFrame(drawn.star, star);
        } else {
            drawn.star = PopupParts::AddFrame(m_frame, star, kPlaces[slot].star, kStarZOrder);
        }
    }
}

// Puts the slot back to its old look: the current picture, already holding the new level's frame,
// is hidden and the previous sprite shows the old level. The unlock effect plays over it, and
// onFinishAnim then swaps the two.
void XManBookPopup::PlayLevelChange(int slot, int previousLevel) {
    Slot& drawn = m_slots[slot];
    if (drawn.picture) {
        drawn.picture->setVisible(false);
    }
    if (drawn.previous) {
        ShowFrame(drawn.previous, PictureFrame(slot, previousLevel));
        // A fade-out from an earlier change may still be running or have left the sprite
        // transparent, so it is stopped and the opacity restored before the sprite is shown.
        drawn.previous->stopAllActions();
        drawn.previous->setOpacity(255);
        drawn.previous->setVisible(true);
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kUnlockSound, false);
    eng::Sprite* effect = eng::Sprite::create();
    // The tag is how onFinishAnim learns which slot the effect belongs to.
    effect->setTag(slot);
    effect->setPosition(kPlaces[slot].picture);
    m_frame->addChild(effect, kEffectZOrder);
    eng::Animate* unlock =
        GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(kUnlockEffect, kUnlockSeconds);
    // Without the effect's frames the pictures still cross-fade.
    if (!unlock) {
        onFinishAnim(effect);
        return;
    }
    effect->runAction(
        eng::Sequence::create(unlock, eng::CallbackAction::create(this, &XManBookPopup::onFinishAnim)));
}

void XManBookPopup::onFinishAnim(eng::Node* node) {
    // Holds the effect until this method returns: removing it from its parent can drop the last
    // other reference while its own action is still making this call.
    const eng::RefPtr<eng::Node> effect(node);
    const int slot = node->getTag();
    node->stopAllActions();
    node->removeFromParent(true);
    // The tag is about to index m_slots, so a node tagged with anything but a slot is only
    // removed.
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    Slot& drawn = m_slots[slot];
    if (drawn.previous) {
        drawn.previous->runAction(eng::FadeOut::create(kCrossFadeSeconds));
    }
    if (drawn.picture) {
        drawn.picture->setVisible(true);
        drawn.picture->runAction(eng::FadeIn::create(kCrossFadeSeconds));
    }
}

void XManBookPopup::menuXmanUpgradeCallback(eng::Ref*) {}

void XManBookPopup::DelegateClosePopup(eng::Ref*) {
    SetMenuActive(true);
}

void XManBookPopup::DelegateClosePopupWithYES(eng::Ref* sender) {
    AnswerPopup(sender, true, ShortageRoad::kShopDelay);
}

void XManBookPopup::DelegateClosePopupWithOK(eng::Ref* sender) {
    AnswerPopup(sender, false, 0);
}

void XManBookPopup::AnswerPopup(eng::Ref* sender, bool withGold, float shopDelay) {
    // The sender alone does not say which popup answered, so it is looked up among the children.
    // If none is found, the invalid tag leads to the last branch, which gives the menu back.
    eng::Node* popup = AnsweringChild(this, sender);
    const int tag = popup ? popup->getTag() : eng::Node::kInvalidTag;
    if (tag == kTagBuyPopup) {
        if (auto* confirmation = dynamic_cast<BuyPopup*>(popup)) {
            RequestContents(confirmation->GetIndex(), withGold);
        }
    } else if (tag == kTagNotEnoughPopup) {
        m_shortage->OpenShop(this, kTreasureTypeCard, shopDelay);
    } else {
        SetMenuActive(true);
    }
}

// Only the price is checked: the showcase has no purchase request to send when the X-Man is affordable.
void XManBookPopup::RequestContents(int index, bool withGold) {
    GGGameData* data = GGGameData::sharedGameData();
    const XManMixInfo* mix = data->GetXManMixInfo(index, 1);
    const int gold = mix ? mix->NeedGold : kUnknownXmanGold;
    const int gem = mix ? mix->NeedGem : kUnknownXmanGem;
    const int price = withGold ? gold : gem;
    const int balance = withGold ? data->m_AccountInfo.Gold : data->m_AccountInfo.Gem;
    // A balance equal to the price is enough. Otherwise the shortage popup is told the missing
    // amount: a price of 500 against a balance of 120 passes 380.
    if (balance < price) {
        m_shortage->Open(this, withGold ? kNotEnoughGold : kNotEnoughGem, 0, price - balance,
                         ShortageRoad::kDelegateDelay);
    }
}

eng::MenuItem* XManBookPopup::GetSlotItem(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].item : nullptr;
}

eng::Sprite* XManBookPopup::GetPicture(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].picture : nullptr;
}

// Made together with the current picture and kept hidden until the slot's first level change.
eng::Sprite* XManBookPopup::GetPreviousPicture(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].previous : nullptr;
}

// Null for a slot out of range, and also until the slot has been drawn with an owned X-Man above
// level 0.
eng::Sprite* XManBookPopup::GetStar(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].star : nullptr;
}
