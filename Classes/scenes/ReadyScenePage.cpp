/*
 * Gives the tab pages their shared plumbing: popups on the parent scene, one server request at a
 * time, and builders for sprites, labels, effects and grids. A request turns the page's touch off
 * through RequestSent, and TakeReply lifts that hold before checking the reply. Popup answers come
 * back through AnswerPopup, which finds the popup from the sender and branches on its tag.
 * InitPage must succeed first, since the shortage branch uses m_shortage without a check.
 */
#include "scenes/ReadyScenePage.h"

#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/ScrollMenu.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "net/GGHttpCommunicator.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/ReadyScene.h"

bool ReadyScenePage::InitPage() {
    if (!eng::Layer::init()) {
        return false;
    }
    setContentSize(eng::Director::instance().getWinSize());
    setAnchorPoint(eng::Vec2(0, 0));
    setPosition(0, 0);
    m_shortage = ShortageRoad::create(this);
    if (!m_shortage) {
        return false;
    }
    // As a child of the page the road lives as long as the page does, so the raw pointer in
    // m_shortage needs no release of its own.
    addChild(m_shortage);
    return true;
}

// The cast also yields null for a parent of another type, so callers test the result before
// calling into the scene.
ReadyScene* ReadyScenePage::Scene() const {
    return dynamic_cast<ReadyScene*>(getParent());
}

eng::Node* ReadyScenePage::AnsweringPopup(eng::Ref* sender) const {
    return AnsweringChild(getParent(), sender);
}

// Only the last branch gives touch back here. After a confirmation, `buy` decides what follows,
// usually a request that holds touch off or another popup. A sender that leads to no popup gets
// the invalid tag and so falls through to the last branch.
void ReadyScenePage::AnswerPopup(eng::Ref* sender, const std::function<void(_kPopupContents, int)>& buy) {
    eng::Node* popup = AnsweringPopup(sender);
    const int tag = popup ? popup->getTag() : eng::Node::kInvalidTag;
    if (tag == kTagBuyPopup) {
        if (auto* confirmation = dynamic_cast<BuyPopup*>(popup)) {
            buy(confirmation->GetContents(), confirmation->GetIndex());
        }
    } else if (tag == kTagNotEnoughPopup) {
        m_shortage->OpenShop(Scene());
    } else {
        SetTouchEnable(true);
    }
}

// A null sender, or one that is not a node, gives kInvalidTag, so callers can compare the result
// without a check.
int ReadyScenePage::TagOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : eng::Node::kInvalidTag;
}

bool ReadyScenePage::SceneHolds(int tag) const {
    return getParent() && getParent()->getChildByTag(tag);
}

void ReadyScenePage::RemoveTakenByTaps() {
    if (eng::Node* taken = getParent() ? getParent()->getChildByTag(kTagTakenByTaps) : nullptr) {
        taken->removeFromParent();
    }
}

void ReadyScenePage::OpenOnScene(BasePopup* popup) {
    ReadyScene* scene = Scene();
    if (!popup || !scene) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetDelegate(this);
    // The parent is named before SetEnableParentTouch below, which needs to know whose touch to
    // switch.
    popup->SetParentType(scene, POPUP_PARENT_SCENE);
    scene->addChild(popup, kPopupZOrder);
    popup->SetEnableParentTouch(false);
    popup->SetEnableDimLayer(true);
}

void ReadyScenePage::SetTouchEnable(bool enable) {
    // A popup that closes while a request is out asks for true, but true && !true is false, so the
    // menus stay off. Turning touch off always goes through.
    ApplyTouch(enable && !m_requestOut);
}

void ReadyScenePage::RequestSent() {
    // This is a flag and not a count: the first reply clears it, so a page must not have two
    // requests out together.
    m_requestOut = true;
    ApplyTouch(false);
}

bool ReadyScenePage::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json) {
    // Cleared before anything else, on good and bad replies alike. If it stayed set, the
    // SetTouchEnable(true) below, or the one made when an error popup closes, would leave the page
    // dead to touch.
    m_requestOut = false;
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(id, response, false);
    // A page that has left the scene stands in as the parent itself, so the check still gets a
    // node.
    eng::Node* scene = getParent() ? getParent() : this;
    // CheckResponse returns true when it found an error, hence the inverted result.
    if (server->CheckResponse(reply, json, scene, scene)) {
        return false;
    }
    SetTouchEnable(true);
    return true;
}

void ReadyScenePage::RefreshTopBar() {
    if (ReadyScene* scene = Scene()) {
        scene->UpdateAssetInfo();
    }
}

// With a null parent the sprite is returned unattached and unplaced, and the caller has to add it.
eng::Sprite* ReadyScenePage::AddFrame(eng::Node* parent, const std::string& frame, const eng::Vec2& position,
                                      int zOrder) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite && parent) {
        sprite->setPosition(position);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

eng::LabelTTF* ReadyScenePage::AddStyledLabel(eng::Node* parent, int styleId, const eng::Size& box,
                                              const eng::Vec2& position, bool shadow, int zOrder) {
    eng::LabelTTF* label = GGGameData::sharedGameData()->GetStringLabelTTF(styleId, "", box);
    if (label && parent) {
        // Labels come from the string table's style with their shadow on, so only the case without
        // one needs a call.
        if (!shadow) {
            label->disableShadow();
        }
        label->setPosition(position);
        parent->addChild(label, zOrder);
    }
    return label;
}

// Unless keepHidden is set, the returned sprite is gone once the animation ends, so callers must
// not store the pointer beyond that.
eng::Sprite* ReadyScenePage::PlayEffectOnce(eng::Node* parent, const std::string& name, float seconds,
                                            float scale, const eng::Vec2& position, int tag, bool keepHidden,
                                            int zOrder) {
    eng::Animate* animate = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds);
    eng::Sprite* effect = animate ? eng::Sprite::create() : nullptr;
    if (!effect || !parent) {
        return nullptr;
    }
    effect->setScale(scale);
    effect->setPosition(position);
    parent->addChild(effect, zOrder, tag);
    eng::CallbackAction* finish =
        !keepHidden ? eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(); })
                    : eng::CallbackAction::create([](eng::Node* node) {
                          node->stopAllActions();
                          // The node stays on the parent, so getChildByTag still finds it after
                          // the effect has run.
                          node->setVisible(false);
                      });
    effect->runAction(eng::Sequence::create(animate, finish));
    return effect;
}

eng::Sprite* ReadyScenePage::AddLoopedEffect(eng::Node* parent, const std::string& name, float seconds,
                                             const eng::Vec2& position) {
    eng::Animate* animate = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds);
    // Unlike PlayEffectOnce, missing frames still give a sprite here, attached but empty and
    // without an action.
    eng::Sprite* effect = eng::Sprite::create();
    if (!effect || !parent) {
        return nullptr;
    }
    effect->setPosition(position);
    parent->addChild(effect);
    if (animate) {
        effect->runAction(eng::RepeatForever::create(animate));
    }
    return effect;
}

void ReadyScenePage::ShowText(eng::LabelTTF* label, unsigned stringId, bool ownFontSize) {
    if (!label) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    label->setString(data->GetStringData(static_cast<int>(stringId)));
    if (ownFontSize) {
        // A size of 0 means the table sets none, and the label keeps its current font size.
        if (const unsigned size = data->GetStringSizeData(static_cast<int>(stringId))) {
            label->setFontSize(static_cast<float>(size));
        }
    }
}

// The container needs its final size before the call, because the starting offset is worked out
// from it here. `menu` is written even when the result is null, so callers should test the grid
// and not the menu.
GGScrollView* ReadyScenePage::AddGrid(eng::Node* container, const std::vector<eng::MenuItem*>& tiles,
                                      const eng::Size& view, const eng::Rect& touch,
                                      eng::ScrollViewDelegate* delegate, ScrollMenu*& menu) {
    menu = ScrollMenu::createWithArray(tiles);
    GGScrollView* grid = GGScrollView::create(view, container);
    if (!grid || !menu) {
        return nullptr;
    }
    container->addChild(menu);
    grid->setDirection(eng::ScrollView::Direction::Vertical);
    grid->setPosition(touch.origin);
    grid->setDelegate(delegate);
    grid->setScrollMenu(menu);
    grid->EnableTouchArea(touch);
    // The lowest y offset pulls the container down until its upper edge meets the top of the view,
    // which puts the first row in sight.
    grid->setContentOffset(eng::Vec2(0, grid->minContainerOffset().y));
    addChild(grid, 0);
    return grid;
}
