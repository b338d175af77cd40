/*
 * Builds the fusion popup, slides it in, and routes the answers of the popups opened on top of it.
 * init loads the sprite sheets, sets up the base frame, attaches the controls and lists to it, and
 * fills them last through RefreshInventory. Child popups report back through the two delegate
 * calls; both end in Answer, where the tag of the answering child picks the next step. Touch goes
 * through SetMenuActive, which refuses to switch anything on while m_busy or m_playing is set.
 */
#include "popups/cards_shop/CardUpgradePopup.h"

#include "actions/ActionEase.h"
#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/EaseElastic.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "nodes/Layer.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace {

const char* const kSheets[] = {"BasicUI/common01_button_packing.plist", "UI1/Popup/heroupgrade_packing.plist",
                               "BasicUI/herocard_packing.plist"};
const eng::Size kSize(901, 589);
const char kFrame[] = "UI1/Popup/popup_heroupgrade.png";
// The frame slides in from the left edge.
const eng::Vec2 kSlideFrom(0, 320);
const eng::Vec2 kSlideTo(480, 320);
constexpr float kSlideSeconds = 0.5f;
// Period of the elastic ease; a smaller value would make the frame swing more often before it
// settles.
constexpr float kSlidePeriod = 1.0f;
const eng::Vec2 kClosePosition(886, 576);
constexpr int kFusionTutorial = 17;
constexpr float kHintPulseSeconds = 0.8f;
const eng::Size kMessageSize(340, 230);

// A fixed text on the frame: the string, the box it is laid out in and the place of that box.
struct Caption {
    int stringId;
    eng::Size box;
    eng::Vec2 at;
};
const Caption kCaptions[] = {
    {33010243, {300, 27}, {180, 557}}, {33010319, {208, 27}, {133, 220}}, {33010244, {300, 27}, {578, 557}}};
constexpr float kCaptionFont = 20;
// Column positions, 96 apart here and 59 apart for the owned items. Both arrays are sized by
// kItemKinds, so if that grows without new entries, the extra columns land at x 0.
constexpr float kItemCostX[FusionPlan::kItemKinds] = {57, 153, 249, 345};
constexpr float kOwnedItemX[FusionPlan::kItemKinds] = {447, 506, 565, 624};
// These are used as string ids, one per attribute row from the top down. AddBars indexes the array
// by row, so it needs at least kRows entries.
constexpr int kAttributeStyles[] = {34010102, 34010090, 34010100, 34010094};

const eng::Vec2 kBarPosition(201, 280);
// The container is 950 high and its view 389, which leaves 561 to scroll.
const eng::Size kInventorySize(462, 950);
const eng::Size kInventoryViewSize(500, 389);
const eng::Vec2 kInventoryViewPosition(420, 106);
const eng::Rect kInventoryTouchArea(420, 106, 482, 389);
const eng::Size kStripSize(200, 200);
const eng::Size kStripViewSize(364, 200);
const eng::Vec2 kStripViewPosition(19, 102);
const eng::Rect kStripTouchArea(21, 102, 364, 200);

eng::LabelTTF* AddNumber(eng::Node* frame, const char* text, const eng::Size& box, const eng::Vec2& at,
                         float fontSize, int zOrder = 0) {
    return PopupParts::AddPlainText(frame, text, true, fontSize, eng::TextHAlignment::Center, box, at,
                                    zOrder);
}

// A horizontal bar that fills from the left, empty.
eng::ProgressTimer* AddBar(eng::Node* frame, const char* picture, const eng::Vec2& at, int zOrder) {
    eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName(picture);
    // A missing picture gives a null bar, which the callers store as it is, so code that uses a
    // bar must check it first, as onResetGauge does.
    eng::ProgressTimer* bar = fill ? eng::ProgressTimer::create(fill) : nullptr;
    if (!bar) {
        return nullptr;
    }
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the left edge, and the change rate (1, 0) lets only the width follow the
    // percentage; the height stays full.
    bar->setMidpoint(eng::Vec2(0, 0));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(at);
    frame->addChild(bar, zOrder);
    return bar;
}

// One pulse takes 1.6 seconds, 0.8 in and 0.8 out, and repeats for as long as the hint runs its
// actions. The text is a child of the picture, so textAt is measured within the picture, not the
// frame.
eng::Sprite* AddPulsingHint(eng::Node* frame, const char* picture, const eng::Vec2& at, int stringId,
                            const eng::Size& box, const eng::Vec2& textAt) {
    eng::Sprite* hint = PopupParts::AddFrame(frame, picture, at);
    if (!hint) {
        return nullptr;
    }
    PopupParts::AddString(hint, stringId, box, textAt, 0, 18);
    hint->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeIn::create(kHintPulseSeconds), eng::FadeOut::create(kHintPulseSeconds))));
    return hint;
}

} // namespace

CardUpgradePopup* CardUpgradePopup::create(int selected) {
    return eng::createAutoreleased<CardUpgradePopup>(selected);
}

bool CardUpgradePopup::init(int) {
    // The builders below look their pictures up by frame name, so the sheets have to be in the
    // cache first.
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!initWithSize(kSize, kFrame, kPopupBtn10, true)) {
        return false;
    }
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    // The tutorial is polled only when it is still open at this point; otherwise the popup runs
    // without the timer.
    if (tutorial && !tutorial->IsTutorialFinish(0, kFusionTutorial)) {
        schedule(&CardUpgradePopup::OnUpdate);
    }
    setTag(kTagCardUpgradePopup);
    m_shortage = ShortageRoad::create(this);
    // m_shortage is a plain pointer; being a child of the popup is what keeps the helper alive for
    // Answer.
    addChild(m_shortage);
    AddButtons();
    AddLabels();
    AddBars();
    AddInventory();
    AddMaterialStrip();
    AddHints();
    // Runs last because it needs the labels, bars and menus built above. False means that no
    // earlier target or materials are kept.
    RefreshInventory(false);
    return true;
}

void CardUpgradePopup::AddButtons() {
    PopupParts::AddFrame(m_frame, "popup_xbutton_mold.png", kClosePosition);
    m_closeButton = PopupParts::Button("common_xbutton_n.png", "common_xbutton_c.png", "", this,
                                       &CardUpgradePopup::ClosePopup);
    if (m_closeButton) {
        m_closeButton->setPosition(kClosePosition);
        m_closeButton->setTag(kTagPopupCloseButton);
    }
    m_cardPackButton = GGButtonItem::NewCreate(
        this, "common01_button_20", &CardUpgradePopup::pickExtraCardCallBack, 33010356, 0, eng::Vec2(-28, 0));
    m_fuseButton = GGButtonItem::NewCreate(this, "common01_button_21", &CardUpgradePopup::upgradeCallBack,
                                           33010358, 0, eng::Vec2(-65, 0));
    m_sortUp = GGButtonItem::NewCreate(this, "common01_button_18", &CardUpgradePopup::sortCallBack, 33010355,
                                       0, eng::Vec2(-12, 0));
    m_sortDown = GGButtonItem::NewCreate(this, "common01_button_19", &CardUpgradePopup::sortCallBack,
                                         33010355, 0, eng::Vec2(-12, 0));
    if (m_cardPackButton) {
        m_cardPackButton->setPosition(520, 54);
    }
    if (m_fuseButton) {
        m_fuseButton->setPosition(761, 54);
    }
    for (eng::MenuItem* sort : {m_sortUp, m_sortDown}) {
        if (sort) {
            sort->setPosition(831, 519);
        }
    }
    // Both sort buttons sit on the same spot, so one of them has to be hidden and disabled.
    // m_sortDescending starts as true, which leaves m_sortDown showing.
    if (m_sortUp) {
        m_sortUp->setVisible(false);
        m_sortUp->setEnabled(false);
    }
    AddButtonMenu({m_closeButton, m_cardPackButton, m_fuseButton, m_sortUp, m_sortDown});
}

// The captions never change and are not kept. The number labels are stored in members and start
// with placeholder texts, since their values depend on the account and on the plan.
void CardUpgradePopup::AddLabels() {
    for (const Caption& caption : kCaptions) {
        if (eng::LabelTTF* label =
                PopupParts::AddString(m_frame, caption.stringId, caption.box, caption.at, 0, kCaptionFont)) {
            label->setHorizontalAlignment(eng::TextHAlignment::Left);
        }
    }
    for (int item = 0; item < FusionPlan::kItemKinds; ++item) {
        m_itemCostLabels[item] =
            AddNumber(m_frame, "0", eng::Size(75, 17), eng::Vec2(kItemCostX[item], 29), 15);
        m_ownedItemLabels[item] =
            AddNumber(m_frame, "0", eng::Size(54, 17), eng::Vec2(kOwnedItemX[item], 507), 15);
    }
    m_materialCountLabel = AddNumber(m_frame, "", eng::Size(110, 27), eng::Vec2(329, 218), 20);
    m_inventoryCountLabel = AddNumber(m_frame, "", eng::Size(110, 27), eng::Vec2(808, 555), 20);
    m_ownedGoldLabel = AddNumber(m_frame, "0", eng::Size(92, 17), eng::Vec2(731, 521), 15);
    m_goldCostLabel = AddNumber(m_frame, "000", eng::Size(102, 30), eng::Vec2(825, 59), 25, 1);
    m_levelLabel = AddNumber(m_frame, "", eng::Size(100, 33), eng::Vec2(290, 492), 30, 1);
}

void CardUpgradePopup::AddBars() {
    // The two bars overlap exactly, with the planned one beneath. It shows only where it is
    // longer: with 40 percent current and 70 planned, the stretch from 40 to 70 appears in the
    // planned picture.
    m_currentBar = AddBar(m_frame, "heroupgrade_guage_big.png", kBarPosition, 2);
    m_plannedBar = AddBar(m_frame, "heroupgrade_guage_big_02.png", kBarPosition, 1);
    PopupParts::AddFrame(m_frame, "heroupgrade_cylinder.png", kBarPosition, 2);
    for (int row = 0; row < kRows; ++row) {
        // Rows run downwards at y 438, 402, 366 and 330, each with its label 15 above the gauge.
        const float y = 438.0f - 36.0f * static_cast<float>(row);
        m_attributeGauges[row] = AddBar(m_frame, "heroupgrade_guage_small.png", eng::Vec2(288, y), 2);
        // Lies under the normal gauge in the same place, so red is seen only where this one
        // reaches further.
        m_attributeRedGauges[row] = AddBar(m_frame, "heroupgrade_guage_small_red.png", eng::Vec2(288, y), 1);
        if ((m_attributeLabels[row] = PopupParts::AddString(
                 m_frame, kAttributeStyles[row], eng::Size(300, 17), eng::Vec2(208, y + 15), 0, 12))) {
            // Anchoring at the left edge makes x 208 the start of the text in every row, rather
            // than its centre.
            m_attributeLabels[row]->setAnchorPoint(eng::Vec2(0, 0.5f));
            m_attributeLabels[row]->setHorizontalAlignment(eng::TextHAlignment::Left);
        }
    }
}

void CardUpgradePopup::AddInventory() {
    m_inventoryContainer = eng::Layer::create();
    m_inventoryContainer->setContentSize(kInventorySize);
    for (int slot = 0; slot < kInventorySlots; ++slot) {
        // Six columns and ten rows, filled from the top left. Slot 13, for example, is column 1 of
        // row 2, so its centre is at (116, 722).
        PopupParts::AddFrame(m_inventoryContainer, "heroupgrade_empty.png",
                             eng::Vec2(40.0f + 76.0f * static_cast<float>(slot % 6),
                                       900.0f - 89.0f * static_cast<float>(slot / 6)));
    }
    m_inventoryMenu = ScrollMenu::create();
    m_inventoryContainer->addChild(m_inventoryMenu);
    if ((m_inventoryView = GGScrollView::create(kInventoryViewSize, m_inventoryContainer))) {
        m_inventoryView->setAnchorPoint(eng::Vec2(0, 0));
        m_inventoryView->setPosition(kInventoryViewPosition);
        m_inventoryView->setDirection(eng::ScrollView::Direction::Vertical);
        m_inventoryView->setScrollMenu(m_inventoryMenu);
        m_inventoryView->EnableTouchArea(kInventoryTouchArea);
        // Offset 0 would show the bottom of the container. The minimum offset, 389 - 950 = -561,
        // brings the first row into view; it depends on the content size set above.
        m_inventoryView->setContentOffset(eng::Vec2(0, m_inventoryView->minContainerOffset().y));
        m_frame->addChild(m_inventoryView, 0, kTagInventoryView);
    }
}

void CardUpgradePopup::AddMaterialStrip() {
    m_materialContainer = eng::Layer::create();
    m_materialContainer->setContentSize(kStripSize);
    m_materialMenu = ScrollMenu::create();
    m_materialContainer->addChild(m_materialMenu);
    if ((m_materialView = GGScrollView::create(kStripViewSize, m_materialContainer))) {
        m_materialView->setAnchorPoint(eng::Vec2(0, 0));
        m_materialView->setPosition(kStripViewPosition);
        m_materialView->setDirection(eng::ScrollView::Direction::Horizontal);
        m_materialView->setScrollMenu(m_materialMenu);
        m_materialView->EnableTouchArea(kStripTouchArea);
        // A horizontal list begins at its left end, which is offset 0, so no minimum offset is
        // needed here as it is for the inventory.
        m_materialView->setContentOffset(eng::Vec2(0, 0));
        m_frame->addChild(m_materialView, 0, kTagMaterialView);
    }
}

void CardUpgradePopup::AddHints() {
    m_targetHint = AddPulsingHint(m_frame, "heroupgrade_dotline_big.png", eng::Vec2(113, 423), 33010092,
                                  eng::Size(148, 100), eng::Vec2(90, 96));
    m_materialHint = AddPulsingHint(m_frame, "heroupgrade_dotline_small.png", eng::Vec2(61, 153), 33010093,
                                    eng::Size(220, 100), eng::Vec2(201, 42));
}

void CardUpgradePopup::setPosition(const eng::Vec2&) {
    // Each call puts the frame back at the left edge and runs the slide again, so this suits
    // opening the popup, not moving it later.
    BasePopup::setPosition(kSlideFrom);
    if (m_frame) {
        m_frame->runAction(
            eng::EaseElasticOut::create(eng::MoveTo::create(kSlideSeconds, kSlideTo), kSlidePeriod));
    }
}

// Asking for true is only a wish: while m_busy or m_playing is set, the same call switches
// everything off. Code that ends a request or the animation must therefore clear its flag before
// calling this.
void CardUpgradePopup::SetMenuActive(bool active) {
    // A closing confirmation hands the menus back while its request is out.
    const bool on = active && !m_busy && !m_playing;
    if (m_menu) {
        m_menu->setTouchEnabled(on);
    }
    for (eng::Layer* container : {m_inventoryContainer, m_materialContainer}) {
        if (container) {
            container->setTouchEnabled(on);
        }
    }
    for (GGScrollView* view : {m_inventoryView, m_materialView}) {
        if (view) {
            view->setTouchEnabled(on);
        }
    }
    // The base receives the gated value, not the requested one, so it cannot turn touch on behind
    // the lists.
    BasePopup::SetMenuActive(on);
}

void CardUpgradePopup::Reactivate() {
    // With a child popup still open this does nothing, which keeps the controls beneath it from
    // being switched on early. The busy and playing checks still apply inside SetMenuActive.
    if (m_childPopupCount == 0) {
        SetMenuActive(true);
    }
}

void CardUpgradePopup::ClosePopup(eng::Ref* sender) {
    // Only a close that goes through clears the badge.
    if (sender && !IsBusy()) {
        GGGameData::sharedGameData()->m_AccountInfo.TopBarCardBadge = 0;
    }
    BasePopup::ClosePopup(sender);
}

// Stops the timers, the tutorial poll among them, before the popup leaves the stage. Clearing the
// new flags here rather than in ClosePopup covers every way of leaving.
void CardUpgradePopup::onExit() {
    unscheduleAllSelectors();
    // Bound by reference so that the write reaches the account's own cards; a copy would lose it.
    for (auto& [number, card] : GGGameData::sharedGameData()->m_AccountInfo.XmanCardInfoMap) {
        card.IsNew = 0;
    }
    BasePopup::onExit();
}

// Asks for the tutorial again on every tick until it counts as finished, then takes itself off the
// schedule. It also stops when there is no tutorial manager.
void CardUpgradePopup::OnUpdate(float) {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    if (!tutorial || tutorial->IsTutorialFinish(0, kFusionTutorial)) {
        unschedule(&CardUpgradePopup::OnUpdate);
        return;
    }
    tutorial->StartPopupTutorial(kFusionTutorial, 0);
}

void CardUpgradePopup::OpenMessage(int stringId, int tag) {
    MessagePopup* message = MessagePopup::create(kMessageSize, kPopupBtn2, stringId);
    if (!message) {
        return;
    }
    // With kInvalidTag the message keeps whatever tag it was created with. A message whose YES
    // must lead to something needs a tag that Answer handles, such as kTagMaterialConfirmation.
    if (tag != eng::Node::kInvalidTag) {
        message->setTag(tag);
    }
    message->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    // Parent type and delegate are set before addChild, so both are in place when the message
    // enters the stage.
    message->SetParentType(this, POPUP_PARENT_POPUP);
    message->SetDelegate(this);
    addChild(message, 0);
}

// Climbs from the pressed button through its parents and returns the node directly below this
// popup, which is the child popup that carries the tag. The result is null when the sender is
// null, is not a node, or does not sit below this popup.
eng::Node* CardUpgradePopup::AnsweringChild(eng::Ref* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    while (node && node->getParent() != this) {
        node = node->getParent();
    }
    return node;
}

void CardUpgradePopup::DelegateClosePopupWithYES(eng::Ref* sender) {
    Answer(sender, true);
}

void CardUpgradePopup::DelegateClosePopup(eng::Ref* sender) {
    Answer(sender, false);
}

void CardUpgradePopup::Answer(eng::Ref* sender, bool yes) {
    eng::Node* child = AnsweringChild(sender);
    const int tag = child ? child->getTag() : eng::Node::kInvalidTag;
    // Handled before the YES check because the shop may have changed the player's money whichever
    // way it was closed, so the amounts and the target's figures are refreshed for both answers.
    if (tag == kTagTreasurePopup) {
        RefreshResource();
        RefreshTargetInfo();
        return;
    }
    // For the other children, a close without YES changes nothing here.
    if (!yes) {
        return;
    }
    switch (tag) {
    case kTagBuyPopup:
        RequestContents();
        break;
    case kTagNotEnoughPopup:
        // The shop opened here reports back to this popup, and its answer arrives in the
        // kTagTreasurePopup branch above.
        m_shortage->OpenShop(this, this);
        break;
    case kTagMaterialConfirmation:
        Request_MixManCard();
        break;
    case kTagCardReveal:
        // Rebuilds the list so that newly bought cards appear, while true keeps the target and
        // materials already chosen.
        RefreshInventory(true);
        break;
    default:
        break;
    }
}

// Only the current bar is emptied. The planned bar beneath keeps its percentage and is then
// visible along its whole length.
void CardUpgradePopup::onResetGauge() {
    if (m_currentBar) {
        m_currentBar->setPercentage(0);
    }
}
