/*
 * Plays the intro as a chain of elements. ShowFrom looks up one element of a cut in the script and
 * adds its node; the node runs its actions and ends in OnFinishAnim, which calls ShowFrom for the
 * following show number. When the cut has no further element, the chain stops, m_nextCut is stored
 * and the next button appears; a tap on it clears the cut layer and starts the chain again, or
 * leaves the scene. An element's id holds its intro, type, cut and show, so the tag of the
 * finished node is enough to find what comes next.
 */
#include "scenes/IntroScene.h"

#include "actions/ActionProgress.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/EmptyScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/IntroScript.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"

#include <vector>

namespace {

constexpr unsigned kIntro = 1;
constexpr unsigned kKindPicture = 1;
constexpr unsigned kKindText = 2;
constexpr unsigned kActionWait = 0;
constexpr unsigned kActionReveal = 1;
constexpr int kMenuZOrder = 61;
constexpr int kIntroMusic = 1;

eng::MenuItemSprite* PictureButton(IntroScene* intro, const char* file, const eng::Vec2& position,
                                   void (IntroScene::*handler)(eng::Ref*)) {
    eng::Sprite* picture = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file));
    if (!picture) {
        return nullptr;
    }
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(picture, nullptr, intro, handler);
    item->setPosition(position);
    return item;
}

} // namespace

IntroScene::IntroScene() {
    SceneKind = -1;
}

eng::Scene* IntroScene::scene() {
    return MakeScene<IntroScene>();
}

bool IntroScene::init() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // The cache is emptied before the button sheet is added; the other way round, the sheet's
    // frames would be dropped too.
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart("BasicUI/common_button_packing.plist"));
    if (!BaseScene::init()) {
        return false;
    }
    // Has to come before ShowFrom below, which finds nothing in an empty script. If the file can't
    // be read, the next button appears at once and a tap on it leaves the intro.
    IntroScript::Shared().LoadIfEmpty(eng::Director::instance().getWinSize().height);

    std::vector<eng::MenuItem*> items;
    if ((m_pNextButton =
             PictureButton(this, "BasicUI/Cut/next.png", {889, 46}, &IntroScene::menuNextCallBack))) {
        // Hidden until ShowFrom reaches the end of a cut and has set m_nextCut, the id that the
        // tap reads.
        m_pNextButton->setVisible(false);
        items.push_back(m_pNextButton);
    }
    if (eng::MenuItem* skip =
            PictureButton(this, "BasicUI/Cut/skip.png", {885, 598}, &IntroScene::menuStartCallBack)) {
        items.push_back(skip);
    }
    m_pMainMenu = GGMenu::createWithArray(items);
    if (!m_pMainMenu) {
        return false;
    }
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu, kMenuZOrder);

    m_pCutLayer = eng::Node::create();
    // Z-order 0 keeps the pictures and texts under the menu (61), so they can't cover the buttons.
    addChild(m_pCutLayer, 0);
    // Starts at intro 1, cut 1, show 1. The string type is given as 0 because it isn't known yet,
    // and Find doesn't compare it.
    ShowFrom(IntroScript::GetParsingType(kIntro, 0, 1, 0), 1);

    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    sound->PlayBGM(kIntroMusic, true);
    return true;
}

void IntroScene::NotifyFromChildPopup(eng::Node*) {}

void IntroScene::ShowFrom(unsigned id, unsigned show) {
    const unsigned intro = IntroScript::GetIntroIndex(id);
    const unsigned type = IntroScript::GetStringType(id);
    const unsigned cut = IntroScript::GetCutIndex(id);
    constexpr unsigned kLastShow = 99;
    // An id has two digits for the show, so 99 is the last one: show 100 of cut 1 would give the
    // id of cut 2, show 0. After show 99 has finished, the loop is entered with 100, does nothing,
    // and the cut ends.
    for (; show <= kLastShow; ++show) {
        const IntroData* element =
            IntroScript::Shared().Find(IntroScript::GetParsingType(intro, type, cut, show));
        if (!element) {
            // The first gap in the show numbers ends the cut: with shows 1, 2 and 4 in the script,
            // 4 is not reached.
            break;
        }
        // An element without a node (an unknown kind, a missing text) has nothing to wait for.
        if (eng::Node* node = GetCutScene(*element)) {
            // One element is waited for at a time. Nodes that have finished stay on the layer, so
            // the cut builds up until the layer is cleared.
            m_pCutLayer->addChild(node);
            return;
        }
        GGCommonUtil::LOG("Intro element %u has nothing to show", element->Id);
    }
    // Coming from element 100020203 (type 2, cut 2, show 3) this gives 100020301. The type is
    // merely carried along; the first element of the next cut may have another one.
    m_nextCut = IntroScript::GetParsingType(intro, type, cut + 1, 1);
    if (m_pNextButton) {
        m_pNextButton->setVisible(true);
    }
}

eng::Node* IntroScene::GetCutScene(const IntroData& element) {
    eng::Node* node = GetSprite(element);
    if (!node) {
        return nullptr;
    }
    std::vector<eng::FiniteTimeAction*> steps;
    for (const IntroAction& action : element.Actions) {
        // Action types that do nothing give null and are left out, so an element without a working
        // action goes straight to the callback.
        if (eng::FiniteTimeAction* step = GetAction(node, action)) {
            steps.push_back(step);
        }
    }
    // Must be the last step: it starts the next element when the actions before it are over.
    // Without it the chain would stop here and the next button would not appear.
    steps.push_back(eng::CallbackAction::create(this, &IntroScene::OnFinishAnim));
    node->runAction(eng::Sequence::create(steps));
    return node;
}

eng::Node* IntroScene::GetSprite(const IntroData& element) {
    GGGameData* data = GGGameData::sharedGameData();
    eng::Node* node = nullptr;
    const unsigned kind = IntroScript::GetStringType(element.Id);
    if (kind == kKindPicture) {
        const std::string name = data->GetStringData(static_cast<int>(element.StringIndex));
        // A frame already in the cache wins over a file of that name in the cut folder.
        if (eng::SpriteFrameCache::instance().spriteFrameByName(name)) {
            node = eng::Sprite::createWithSpriteFrameName(name);
        } else if (GGCommonUtil::IsSafeResourceName(name)) {
            // The name comes from the patchable string table: it must stay inside the cut folder.
            node = eng::Sprite::create(GGCommonUtil::FilePath_Smart("BasicUI/Cut/" + name));
        }
    } else if (kind == kKindText) {
        // The label is wrapped in a progress timer because a reveal works by changing its
        // percentage. GetAction recognises a text by this wrapper.
        if (eng::LabelTTF* label =
                data->GetStringLabelTTF(static_cast<int>(element.StringIndex), element.Size)) {
            eng::ProgressTimer* reveal = eng::ProgressTimer::create(label);
            reveal->setType(eng::ProgressTimer::Type::Bar);
            // The midpoint on the left edge and a change in x only make the bar grow to the right
            // at full height: at 40 percent, a box 500 wide shows its left 200.
            reveal->setMidpoint(eng::Vec2(0, 0.5f));
            reveal->setBarChangeRate(eng::Vec2(1, 0));
            node = reveal;
        }
    }
    if (node) {
        node->setPosition(element.Position);
        // OnFinishAnim reads the id back from this tag to work out the next show.
        node->setTag(static_cast<int>(element.Id));
    }
    return node;
}

eng::FiniteTimeAction* IntroScene::GetAction(eng::Node* node, const IntroAction& action) {
    const bool revealable = dynamic_cast<eng::ProgressTimer*>(node) != nullptr;
    // A reveal on a picture, which has nothing to reveal, only takes its time.
    if (action.Type == kActionWait || (action.Type == kActionReveal && !revealable)) {
        return eng::Delay::create(action.Seconds);
    }
    if (action.Type == kActionReveal) {
        return eng::ProgressFromTo::create(action.Seconds, static_cast<float>(action.StartValue),
                                           static_cast<float>(action.EndValue));
    }
    return nullptr;
}

void IntroScene::OnFinishAnim(eng::Node* node) {
    node->stopAllActions();
    // The tag holds the full id, so 100020103 (cut 1, show 3) leads on to show 4 of the same cut.
    const auto id = static_cast<unsigned>(node->getTag());
    ShowFrom(id, IntroScript::GetShowIndex(id) + 1);
}

void IntroScene::menuNextCallBack(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    m_pCutLayer->removeAllChildren(true);
    // Must come before ShowFrom, which makes the button visible again when the cut has nothing to
    // wait for. Hidden afterwards, it would stay away and skip would be the one way out.
    m_pNextButton->setVisible(false);
    // A next cut without a show 1 counts as the end of the intro, even if the script has later
    // shows for it.
    if (IntroScript::Shared().Find(m_nextCut)) {
        ShowFrom(m_nextCut, 1);
    } else {
        MoveNextScene();
    }
}

void IntroScene::menuStartCallBack(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    // Removing with clean-up stops every element's actions.
    m_pCutLayer->removeAllChildren(true);
    MoveNextScene();
}

void IntroScene::MoveNextScene() {
    GGSoundManager::sharedSoundManager()->StopBGM();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKey = data->m_AccountInfo.LastNormalCastle;
    data->StageKind = GGGameData::GetStageNumWithCastleNum(data->StageKey);
    const StageInfo* first = data->GetStageInfoWithCastleNum(1);
    // Missing stage data for castle 1 counts as no star, so the player then goes to the map.
    if (first && first->Star >= 1) {
        eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
        return;
    }
    // Replaces the stage chosen above, so the map opens at castle 1 whatever the account's last
    // castle was.
    data->StageKind = kStageKind_FirstArea;
    data->StageKey = 1;
    eng::Director::instance().replaceScene(EmptyScene<NewStageSelectScene>::scene());
}
