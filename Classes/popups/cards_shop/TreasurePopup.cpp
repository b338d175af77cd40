/*
 * Shows the shop as a framed popup with four tabs, each holding a horizontally scrolling row of
 * item tiles. init builds all four pages up front, and tabCallback merely switches which one is
 * visible and live. Touch handling goes through SetMenuActive, which splits the work between
 * SetTouchEnable for the button menu and SetPageActive for the open page; m_busy overrides both.
 * Confirmations and offers opened over the shop answer through the Delegate methods, where a YES
 * starts the matching request before the touches are given back.
 */
#include "popups/cards_shop/TreasurePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/RunningGameScene.h"
#include "app/ScrollMenu.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ReadyScene.h"

#include <cstdio>

namespace {

const eng::Size kSize(906, 357);
const char kSheet[] = "UI1/Popup/newtreasure_packing.plist";
const char kFrame[] = "UI1/Popup/popup_newtreasure.png";
// The frame pops in from the top bar's shop button.
const eng::Vec2 kPopInStart(903, 597);
const eng::Vec2 kClosePosition(883, 334);
constexpr int kCaptions[TreasurePopup::kTabCount] = {33010357, 34010022, 40030025, 34010021};
constexpr int kCaptionStyle = 40030025;
constexpr float kCaptionFont = 18;
constexpr float kOpenCaptionFont = 23;
constexpr int kCaptionZOrder = 2;
constexpr int kPageZOrder = 1;
constexpr float kTabPitch = 154;
const eng::Size kTabArea(150, 30);
const eng::Size kCaptionBox(150, 26);
const eng::Size kViewSize(867, 290);
const eng::Rect kViewTouchArea(0, 0, 850, 450);
constexpr float kUpdateSeconds = 5.0f;
constexpr int kAdRateKind = 2;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

bool TutorialRunning() {
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

// The first frame of the names that the sheet holds.
eng::Sprite* FirstFrame(const std::string& name, const std::string& fallback) {
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::instance().spriteFrameByName(name)) {
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    }
    return sprite ? sprite : eng::Sprite::createWithSpriteFrameName(fallback);
}

} // namespace

TreasurePopup* TreasurePopup::create(kTreasureType tab) {
    return eng::createAutoreleased<TreasurePopup>(tab);
}

bool TreasurePopup::init(kTreasureType tab) {
    // The sheet has to be loaded before the frames below are looked up by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kSheet));
    if (!initWithSize(kSize, kFrame, kPopupBtn10, true)) {
        return false;
    }
    setTag(kTagTreasurePopup);
    // Set before the tabs are built: AddTab compares against it to pick the visible page and the
    // larger caption.
    m_tab = tab;
    if (eng::Sprite* tabs = FirstFrame("newtreasure_smalltap.png", "newtreasure_smalltap_EN.png")) {
        tabs->setAnchorPoint(eng::Vec2(0, 0));
        tabs->setPosition(10, 313);
        m_frame->addChild(tabs);
    }
    m_closeButton = PopupParts::Button("common_xbutton_n.png", "common_xbutton_c.png", "", this,
                                       &TreasurePopup::closeCallBack);
    std::vector<eng::MenuItem*> items;
    if (m_closeButton) {
        m_closeButton->setPosition(kClosePosition);
        m_closeButton->setTag(kTagPopupCloseButton);
        const eng::Size& size = m_closeButton->getContentSize();
        PopupParts::AddFrame(m_closeButton, "popup_xbutton_mold.png",
                             eng::Vec2(size.width / 2, size.height / 2), -1);
        items.push_back(m_closeButton);
    }
    for (int page = 0; page < kTabCount; ++page) {
        AddTab(page);
        items.push_back(m_tabAreas[page]);
    }
    AddButtonMenu(items);
    ShowFreeOffers();
    m_shortage = ShortageRoad::create(nullptr);
    addChild(m_shortage);
    UpdateTime(0);
    schedule(&TreasurePopup::UpdateTime, kUpdateSeconds);
    return true;
}

// The highlight picture and the scroll view hang on the page and vanish with it, while the caption
// and the touch area sit outside it, so a closed tab can still be read and tapped.
void TreasurePopup::AddTab(int tab) {
    eng::Layer* page = eng::Layer::create();
    page->setPosition(0, 0);
    m_pages[tab] = page;
    if ((m_tabAreas[tab] = eng::MenuItem::create(this, &TreasurePopup::tabCallback))) {
        m_tabAreas[tab]->setContentSize(kTabArea);
        m_tabAreas[tab]->setPosition(93 + kTabPitch * tab, 324);
        m_tabAreas[tab]->setTag(tab);
    }
    m_captions[tab] = PopupParts::AddStyled(m_frame, kCaptionStyle, Data()->GetStringData(kCaptions[tab]),
                                            kCaptionBox, eng::Vec2(84 + kTabPitch * tab, 326), kCaptionZOrder,
                                            tab == m_tab ? kOpenCaptionFont : kCaptionFont);
    char highlight[48];
    std::snprintf(highlight, sizeof highlight, "newtreasure_tap_EN_0%d.png", tab + 1);
    if (eng::Sprite* tabPicture =
            FirstFrame(tab == 0 ? "newtreasure_tap__01.png" : "newtreasure_tap_02.png", highlight)) {
        tabPicture->setPosition(96.5f + kTabPitch * tab, 325.5f);
        page->addChild(tabPicture);
    }

    // One row per tab, in tab order, filled up with zeros to six places. The ids 51010006 to
    // 51010010 in the second row are the packs whose first purchase StorePurchase.cpp flags on the
    // account.
    static constexpr int kTileIds[kTabCount][6] = {
        {51010020, 51010021, 51010022, 0, 0, 0},
        {51010018, 51010006, 51010007, 51010008, 51010009, 51010010},
        {51010019, 51010001, 51010002, 51010003, 51010004, 51010005},
        {51010011, 51010012, 51010013, 0, 0, 0},
    };
    std::vector<eng::MenuItem*> tiles;
    for (int position = 0; position < 6; ++position) {
        if (eng::MenuItem* tile = CreateTreasureItem(tab, position, kTileIds[tab][position])) {
            // Tiles that are not offered leave no gap: the row closes up.
            tile->setPosition(96 + kTilePitch * static_cast<float>(tiles.size()), 156);
            tiles.push_back(tile);
        }
    }
    eng::Layer* container = eng::Layer::create();
    // The width follows the tiles actually made: three of them give three pitches plus 10. Skipped
    // positions therefore leave no empty stretch to scroll into.
    container->setContentSize(eng::Size(kTilePitch * static_cast<float>(tiles.size()) + 10, kSize.height));
    m_tileMenus[tab] = ScrollMenu::createWithArray(tiles);
    container->addChild(m_tileMenus[tab]);
    if ((m_scrollViews[tab] = GGScrollView::create(kViewSize, container))) {
        m_scrollViews[tab]->setAnchorPoint(eng::Vec2(0, 0));
        m_scrollViews[tab]->setPosition(20, 0);
        m_scrollViews[tab]->setDirection(eng::ScrollView::Direction::Horizontal);
        m_scrollViews[tab]->setScrollMenu(m_tileMenus[tab]);
        m_scrollViews[tab]->EnableTouchArea(kViewTouchArea);
        page->addChild(m_scrollViews[tab], 0, kScrollViewTag);
    }
    page->setVisible(tab == m_tab);
    m_frame->addChild(page, kPageZOrder);
}

// Searches the menus of all tabs, open or not, for a tile tagged with the item index; null when no
// tab offers it.
eng::MenuItem* TreasurePopup::GetTile(int itemIndex) const {
    for (const ScrollMenu* menu : m_tileMenus) {
        if (eng::Node* tile = menu ? menu->getChildByTag(itemIndex) : nullptr) {
            return dynamic_cast<eng::MenuItem*>(tile);
        }
    }
    return nullptr;
}

// Placing the popup is also what starts its pop-in, from kPopInStart to the new position, so each
// call asks for the animation again.
void TreasurePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

void TreasurePopup::SetTouchEnable(bool enable) {
    if (m_menu) {
        m_menu->setTouchEnabled(enable);
    }
}

// Callers may pass true without looking at m_busy: a busy shop stays off whatever is asked for.
void TreasurePopup::SetMenuActive(bool active) {
    SetTouchEnable(active && !m_busy);
    SetPageActive(active);
}

// Touches just the open tab's page and view, so whoever changes m_tab has to call this again, as
// tabCallback does through SetMenuActive.
void TreasurePopup::SetPageActive(bool active) {
    const bool on = active && !m_busy;
    if (eng::Layer* page = m_pages[m_tab]) {
        page->setTouchEnabled(on);
    }
    if (GGScrollView* view = m_scrollViews[m_tab]) {
        view->setTouchEnabled(on);
    }
    // The base version is named outright: SetMenuActive of this class calls SetPageActive, and a
    // plain call here would recurse without end.
    BasePopup::SetMenuActive(on);
}

void TreasurePopup::Reactivate() {
    // A popup still open on the shop gives the menus back itself when it closes.
    if (m_childPopupCount == 0) {
        SetMenuActive(true);
    }
}

void TreasurePopup::tabCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    PopupParts::PlayClick();
    const int tab = PopupParts::TagOf(sender);
    if (tab < 0 || tab >= kTabCount || tab == m_tab) {
        return;
    }
    if (m_captions[m_tab]) {
        m_captions[m_tab]->setFontSize(kCaptionFont);
    }
    // The old page is hidden before m_tab is overwritten, as m_tab is what tells which page is
    // open.
    m_pages[m_tab]->setVisible(false);
    m_tab = static_cast<kTreasureType>(tab);
    m_pages[m_tab]->setVisible(true);
    if (m_captions[m_tab]) {
        m_captions[m_tab]->setFontSize(kOpenCaptionFont);
    }
    SetMenuActive(true);
}

void TreasurePopup::closeCallBack(eng::Ref* sender) {
    if (auto* ready = dynamic_cast<ReadyScene*>(RunningGameScene())) {
        ready->RefreshXManPage();
    }
    PlatformManager* platform = PlatformManager::sharedPlatformManager();
    platform->CheckReward();
    const int draw = static_cast<int>(GGCommonUtil::fgRangeRand(0, 100));
    // With a rate of 30, draws from 0 to 29 show an ad; a rate of 0 shows none. A running tutorial
    // keeps the ad away whatever the draw.
    if (draw < Data()->GetAdmobRate(kAdRateKind) && !TutorialRunning()) {
        platform->ShowAd();
    }
    // The opener hears of a close only when it happens.
    if (m_busy) {
        return;
    }
    if (m_delegate) {
        m_delegate->DelegateClosePopup(this);
    }
    BasePopup::ClosePopup(sender);
}

void TreasurePopup::onBackKey() {
    if (m_busy) {
        // Taken, so nothing under the shop acts on it while the shop cannot close.
        eng::Director::instance().getKeypadDispatcher().takeBackKey();
        return;
    }
    // With a popup open over the shop or a tutorial running, the opener hears nothing from here
    // and the key goes straight to the base class.
    if (m_childPopupCount == 0 && !TutorialRunning()) {
        SetMenuActive(true);
        if (m_delegate) {
            m_delegate->DelegateClosePopup(this);
        }
    }
    BasePopup::onBackKey();
}

// The sender may be a button deep inside a popup, so the walk goes up until it reaches a node
// whose parent is the shop. The result is null for a sender that is not a node or does not sit
// under the shop.
eng::Node* TreasurePopup::AnsweringChild(eng::Ref* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    while (node && node->getParent() != this) {
        node = node->getParent();
    }
    return node;
}

void TreasurePopup::DelegateClosePopupWithYES(eng::Ref* sender) {
    eng::Node* child = AnsweringChild(sender);
    const int tag = child ? child->getTag() : eng::Node::kInvalidTag;
    if (tag == kTagBuyPopup) {
        if (auto* confirmation = dynamic_cast<BuyPopup*>(child)) {
            RequestContents(confirmation->GetContents(), confirmation->GetIndex());
        }
    } else if (tag == kTagFreeCardOffer) {
        Request_FreeXManCard();
    } else if (tag == kTagFreeGemOffer) {
        Request_FreeGem(kOfferedGemReward);
    }
    // If a request above has set m_busy, this call leaves the touches off rather than on.
    SetMenuActive(true);
}

void TreasurePopup::DelegateClosePopup(eng::Ref* sender) {
    const int tag = PopupParts::TagOf(sender);
    eng::Node* opener = getParent();
    // True when the shop's parent holds a not-enough popup but neither a purchase confirmation nor
    // an upgrade popup. A standard button then gives the button menu back as the close button
    // does; with a confirmation also present, only the page is switched on here.
    const bool shortageOnly = opener && opener->getChildByTag(kTagNotEnoughPopup) &&
                              !opener->getChildByTag(kTagBuyPopup) &&
                              !opener->getChildByTag(kTagUpgradePopup);
    SetPageActive(true);
    if (tag == kTagPopupCloseButton || (tag == kTagPopupStandardButton && shortageOnly)) {
        SetTouchEnable(!m_busy);
    }
}

// OK, CANCEL and NO have no request attached: the three answers simply give the touches back,
// unless m_busy is set.
void TreasurePopup::DelegateClosePopupWithOK(eng::Ref*) {
    SetMenuActive(true);
}

void TreasurePopup::DelegateClosePopupWithCANCEL(eng::Ref*) {
    SetMenuActive(true);
}

void TreasurePopup::DelegateClosePopupWithNO(eng::Ref*) {
    SetMenuActive(true);
}
