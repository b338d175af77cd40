/*
 * Builds a framed popup over a dimmed layer, takes input away from whatever opened it, and gives
 * that input back on closing. SetParentType registers the popup with its opener by raising a
 * counter; ClosePopup undoes this through ReleaseParent and then detaches the popup. The answer
 * buttons go through CloseWithResult, which stores the result and tells the delegate before the
 * same closing path runs. Registration and release must pair up, since the opener's menus and
 * touch come back only when its counter runs out.
 */
#include "app/BasePopup.h"

#include "actions/ActionScale.h"
#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/PopupDelegate.h"
#include "base/Director.h"
#include "base/RefPtr.h"
#include "data/TutorialManager.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItemSprite.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <new>

namespace {

const char* const kButtonSheets[] = {"BasicUI/common_button_packing.plist",
                                     "BasicUI/popup_button_packing.plist"};

// The frame of a plain popup made by create(size): the common small one.
const char kPlainFrame[] = "popup_small_01.png";

constexpr int kButtonZOrder = 61;
constexpr float kStandardButtonY = 47;
constexpr float kSpawnScale = 0.05f;
constexpr float kSpawnSeconds = 0.2f;

// The caption of each layout's standard button; -1 for layouts without one.
int StandardButtonCaption(_kPopupBtn layout) {
    switch (layout) {
    case kPopupBtn1:
    case kPopupBtn6:
        // Zero is a real caption here: initWithSize tests for caption >= 0, so these layouts still
        // get a button, and only -1 means none.
        return 0;
    case kPopupBtn2:
        return 33010306;
    case kPopupBtn3:
        return 33010307;
    case kPopupBtn8:
        return 33010248;
    case kPopupBtn9:
        return 33010308;
    default:
        return -1;
    }
}

bool IsTutorialShowing() {
    // Without a tutorial manager the answer is false, so the back key keeps working.
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

void SetLayerTouch(eng::Node* node, bool enabled) {
    if (auto* layer = dynamic_cast<eng::Layer*>(node)) {
        layer->setTouchEnabled(enabled);
    }
}

// Popups still counted on the opener; while one is open the opener must stay without input.
int CountedChildPopups(eng::Node* parent) {
    if (auto* scene = dynamic_cast<BaseScene*>(parent)) {
        return scene->m_nChildPopupCount;
    }
    if (auto* popup = dynamic_cast<BasePopup*>(parent)) {
        return popup->GetChildPopupCount();
    }
    return 0;
}

} // namespace

BasePopup::BasePopup(const eng::Size& size) : m_size(size) {}

BasePopup* BasePopup::create(const eng::Size& size) {
    auto* popup = new (std::nothrow) BasePopup(size);
    // kPopupBtn10 has neither a close button nor a standard button, so a popup made this way has
    // no menu until one is added.
    if (popup && popup->initWithSize(size, kPlainFrame, kPopupBtn10, false)) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

BasePopup::~BasePopup() {
    // The qualified name fixes the base version: in a destructor the derived part is already gone.
    // After Detach the members are null and this call finds nothing left to remove.
    BasePopup::destroy();
}

bool BasePopup::initWithSize(const eng::Size& size, const char* frameName, _kPopupBtn layout,
                             bool closeButton) {
    m_busy = false;
    // The sheets are loaded first because the buttons below are made from frame names, which are
    // found only once the sheets are in the cache.
    for (const char* sheet : kButtonSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!eng::LayerColor::init()) {
        return false;
    }
    setTag(kTagPopup);

    m_dimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170});
    addChild(m_dimLayer, -1);

    m_size = size;
    const std::string frame = frameName ? frameName : "";
    // The name is tried as a cached sprite frame first and as a file path second, so both kinds of
    // name work. A null name becomes an empty string.
    if (eng::SpriteFrameCache::instance().spriteFrameByName(frame)) {
        m_frame = eng::NineSliceSprite::createWithSpriteFrameName(frame);
    } else {
        m_frame = eng::NineSliceSprite::create(GGCommonUtil::FilePath_Smart(frame));
    }
    if (!m_frame) {
        // Keep an empty frame so that the popup's items still have their holder.
        GGCommonUtil::LOG("Error : popup frame [%s] not found", frame.c_str());
        m_frame = eng::NineSliceSprite::create();
    }
    m_frame->setPreferredSize(size);
    m_position = eng::Vec2(0, 0);
    m_frame->setPosition(m_position);
    addChild(m_frame, 0);

    std::vector<eng::MenuItem*> items;
    // kPopupBtn10 suppresses the close button even when the caller asks for one.
    if (layout != kPopupBtn10 && closeButton) {
        items.push_back(AddCloseButton());
    }
    const int caption = StandardButtonCaption(layout);
    if (caption >= 0) {
        eng::MenuItem* button = CreateMenuItem(caption, &BasePopup::ClosePopupWithYES);
        if (button) {
            button->setTag(kTagPopupStandardButton);
            button->setPosition(size.width * 0.5f, kStandardButtonY);
        }
        // The button may be null here; AddButtonMenu drops null entries, so a missing image costs
        // one button and not the whole popup.
        items.push_back(button);
    }
    AddButtonMenu(items);

    m_result = POPUP_RESULT_NONE;
    setKeypadEnabled(true);
    return true;
}

eng::MenuItem* BasePopup::AddCloseButton() {
    // The point is measured in the frame, 14 in from the right and 13 down from the top: a 600 x
    // 400 popup puts it at (586, 387). The mold and the item share it because the menu sits at the
    // frame's origin.
    const eng::Vec2 point(m_size.width - 14, m_size.height - 13);
    if (eng::Sprite* mold = eng::Sprite::createWithSpriteFrameName("popup_xbutton_mold.png")) {
        mold->setPosition(point);
        m_frame->addChild(mold, kButtonZOrder);
    }
    eng::MenuItem* item = nullptr;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_xbutton_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("common_xbutton_c.png");
    if (normal) {
        item = eng::MenuItemSprite::create(normal, pressed, this, &BasePopup::ClosePopup);
    }
    if (!item) {
        GGCommonUtil::LOG("Error : popup close button frames not found");
        return nullptr;
    }
    item->setPosition(point);
    item->setTag(kTagPopupCloseButton);
    return item;
}

void BasePopup::AddButtonMenu(const std::vector<eng::MenuItem*>& items) {
    std::vector<eng::MenuItem*> made;
    for (eng::MenuItem* item : items) {
        if (item) {
            made.push_back(item);
        }
    }
    if (made.empty()) {
        // m_menu is left as it was, which is null for a new popup; SetMenuActive allows for that.
        return;
    }
    m_menu = GGMenu::createWithArray(made);
    m_menu->setPosition(0, 0);
    m_frame->addChild(m_menu, kButtonZOrder);
}

void BasePopup::destroy() {
    removeAllChildren(true);
    m_menu = nullptr;
    m_frame = nullptr;
    m_dimLayer = nullptr;
}

void BasePopup::spawnPopup() {
    if (!m_popIn || !m_frame) {
        return;
    }
    m_frame->setScale(kSpawnScale);
    m_frame->runAction(eng::ScaleTo::create(kSpawnSeconds, 1.0f));
}

void BasePopup::Update(float) {}

void BasePopup::setPosition(const eng::Vec2& position) {
    // The position moves the frame and not the layer, so the dimming stays where it is while the
    // box shifts.
    m_position = position;
    if (m_frame) {
        m_frame->setPosition(position);
    }
}

void BasePopup::SetParentType(eng::Node* layer, PopupParentType type) {
    m_parentType = type;
    // ClosePopup tests the same flag before releasing, so m_manageParent must not change while the
    // popup is open, or the opener's counter would no longer balance.
    if (!m_manageParent || !layer) {
        return;
    }
    if (type == POPUP_PARENT_SCENE) {
        if (auto* scene = dynamic_cast<BaseScene*>(layer)) {
            scene->SetMenuActive(false);
            ++scene->m_nChildPopupCount;
        }
    } else if (type == POPUP_PARENT_POPUP) {
        if (auto* popup = dynamic_cast<BasePopup*>(layer)) {
            popup->SetMenuActive(false);
            ++popup->m_childPopupCount;
        }
    }
    SetLayerTouch(layer, false);
}

void BasePopup::SetEnableDimLayer(bool enable) {
    if (m_dimLayer) {
        m_dimLayer->setVisible(enable);
    }
}

void BasePopup::SetEnableParentTouch(bool enable) {
    SetLayerTouch(getParent(), enable);
}

void BasePopup::SetMenuActive(bool active) {
    m_menuActive = active;
    if (m_menu) {
        m_menu->setEnabled(active);
    }
}

void BasePopup::onBackKey() {
    // Returns before the press is taken, so the dispatcher is not told that this popup used it.
    if (IsTutorialShowing() || m_childPopupCount > 0) {
        return;
    }
    // The topmost popup has the press: the popups and the scene below must not act on it as well.
    eng::Director::instance().getKeypadDispatcher().takeBackKey();
    ClosePopup(this);
}

void BasePopup::ClosePopup(eng::Ref* sender) {
    if (m_busy || !sender) {
        return;
    }
    // Detaching may drop the last reference while this call still runs.
    eng::RefPtr<BasePopup> keepAlive(this);
    // Key input goes off before the delegate or scene is called, so that a back press cannot start
    // a second close.
    setKeypadEnabled(false);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    // Read before Detach, which clears the link to the parent. ReleaseParent also has to run
    // first, while the popup's children still exist for the scene to look at.
    eng::Node* parent = getParent();
    if (m_manageParent) {
        ReleaseParent(parent, sender);
    }
    Detach();
}

void BasePopup::Detach() {
    removeAllChildren(true);
    m_menu = nullptr;
    m_frame = nullptr;
    m_dimLayer = nullptr;
    removeFromParent(true);
}

void BasePopup::ReleaseParent(eng::Node* parent, eng::Ref* sender) {
    // Menus come back only with the last counted popup, so that a popup opened from a delegate
    // answer (before this one has gone) keeps its opener without input.
    if (m_parentType == POPUP_PARENT_POPUP) {
        if (auto* popup = dynamic_cast<BasePopup*>(parent)) {
            // The test comes before the decrement, so 1 means that this is the last popup. If an
            // answer opens a second popup, the count is 2: the first one to close leaves the menu
            // off and the count at 1, and the second turns the menu on and leaves 0.
            if (popup->m_childPopupCount <= 1) {
                popup->SetMenuActive(true);
            }
            --popup->m_childPopupCount;
        }
    } else if (m_parentType == POPUP_PARENT_DELEGATE) {
        if (m_delegate) {
            m_delegate->DelegateClosePopup(sender);
        }
    } else if (m_parentType == POPUP_PARENT_SCENE) {
        if (auto* scene = dynamic_cast<BaseScene*>(parent)) {
            // The notification runs scene code that may drop the scene's last reference, and the
            // counter is still written afterwards.
            eng::RefPtr<BaseScene> keepScene(scene);
            if (scene->m_nChildPopupCount <= 1) {
                scene->SetMenuActive(true);
            }
            // The scene is told while this popup is still counted, so a handler that reads the
            // counter sees it included.
            scene->NotifyFromChildPopup(this);
            --scene->m_nChildPopupCount;
        }
    }
    // Touch follows the counter after the decrement and applies to all parent types. An opener
    // that keeps no counter reads as 0 and gets its touch back at once.
    if (parent && CountedChildPopups(parent) <= 0) {
        SetLayerTouch(parent, true);
    }
}

void BasePopup::CloseWithResult(PopupResult result, eng::Ref* sender) {
    eng::RefPtr<BasePopup> keepAlive(this);
    // Stored before the delegate is called, so a handler that reads the result already sees this
    // answer.
    m_result = result;
    if (m_delegate) {
        switch (result) {
        case POPUP_RESULT_OK:
            m_delegate->DelegateClosePopupWithOK(sender);
            break;
        case POPUP_RESULT_CANCEL:
            m_delegate->DelegateClosePopupWithCANCEL(sender);
            break;
        case POPUP_RESULT_YES:
            m_delegate->DelegateClosePopupWithYES(sender);
            break;
        case POPUP_RESULT_NO:
            m_delegate->DelegateClosePopupWithNO(sender);
            break;
        case POPUP_RESULT_NONE:
            break;
        }
    }
    // Runs for each result, with or without a delegate. With POPUP_PARENT_DELEGATE the delegate
    // therefore gets a second call, DelegateClosePopup, after the specific answer. A null sender
    // makes ClosePopup return early, so the popup stays open.
    ClosePopup(sender);
}

void BasePopup::ClosePopupWithOK(eng::Ref* sender) {
    CloseWithResult(POPUP_RESULT_OK, sender);
}

void BasePopup::ClosePopupWithCANCEL(eng::Ref* sender) {
    CloseWithResult(POPUP_RESULT_CANCEL, sender);
}

void BasePopup::ClosePopupWithYES(eng::Ref* sender) {
    CloseWithResult(POPUP_RESULT_YES, sender);
}

void BasePopup::ClosePopupWithNO(eng::Ref* sender) {
    CloseWithResult(POPUP_RESULT_NO, sender);
}
