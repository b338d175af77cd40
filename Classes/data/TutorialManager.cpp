/*
 * Runs the tutorial overlays: it loads a table of steps, keeps a cleared flag for each in a save
 * file, and lays the next open group of steps over the running scene. A group is the uncleared
 * steps sharing scene, state and index. StartTutorial has ShowGroup build one through GetItem; a
 * tap, or a NextTutorial call from the game while a touch gate is set, leads to Advance, which
 * clears the group, saves and starts the next. When none is left, EndTutorial returns input to the
 * scene. GetInstance gives null before GlobalInit, and no step exists before Initialize.
 */
#include "data/TutorialManager.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionProgress.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/PlatformManager.h"
#include "resources/Animation.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr char kTableFile[] = "Data/Tutorial_All.dat";
constexpr char kSaveFile[] = "tutorialdata.sav";
constexpr char kPictureFolder[] = "BasicUI/Tutorial/";
constexpr char kDarkPicture[] = "BasicUI/Tutorial/tutorial_black_01.png";

// NextTutorial() also finds the overlay among the scene layer's children by this value, so other
// children of that layer must not use it.
constexpr int kOverlayZOrder = 64;
// As bits this is 8 + 1, passive and bob. GetItem tests for the whole value first, so a gauge does
// not bob, yet IsPassive still holds for it.
constexpr int kGaugeAction = 9;
constexpr int kActionBob = 1;
constexpr int kActionSway = 2;
constexpr int kActionPulse = 4;
constexpr int kActionPassive = 8;
constexpr int kStringPicture = 1;
constexpr int kStringLabel = 2;
constexpr int kStringGate = 3;
constexpr int kStringAnimation = 4;
constexpr int kBackScreenColour = 1;
constexpr int kBackScreenPicture = 2;
// The fade-in in ShowGroup ends at this value too, so that the scene stays visible behind the
// backdrop.
constexpr std::uint8_t kBackdropOpacity = 170;
// Bits 0 to 8 of a mask stand for the states 1, 2, 4 and so on up to 256, which fit the three
// digits a step id has for its state.
constexpr int kMaskStates = 9;

TutorialManager* s_instance = nullptr;

// Node tags are ints; step ids above INT_MAX wrap and come back unchanged.
int TagOf(unsigned int id) {
    // Id 2200000000 (scene 22) becomes tag -2094967296, and IdOf turns it back.
    return static_cast<int>(id);
}
unsigned int IdOf(const eng::Node* node) {
    return static_cast<unsigned int>(node->getTag());
}

// Tests one bit, so actions 8, 9 and 12 (8 + 4) are all passive.
bool IsPassive(unsigned int id) {
    return (TutorialData::ActionOf(id) & kActionPassive) != 0;
}

bool IsOfSceneState(const TutorialData& step, int state, int scene) {
    return TutorialData::SceneOf(step.Type) == scene && TutorialData::StateOf(step.Type) == state;
}

// There and back again, forever.
eng::Action* Bounce(eng::FiniteTimeAction* there) {
    // The reverse action takes as long as the first, so callers pass half of the wanted cycle.
    return eng::RepeatForever::create(eng::Sequence::create(there, there->reverse()));
}

std::string SavePath() {
    return eng::FileUtils::getInstance().getWritablePath() + kSaveFile;
}

// The node of one step by its string type: null for the gate and for a missing or refused resource.
eng::Node* MakeStepNode(const TutorialData& step) {
    const int stringType = TutorialData::StringTypeOf(step.Type);
    if (stringType == kStringLabel) {
        // A label is laid out in the step's Width and Height; pictures and animations do not use
        // these two.
        eng::Node* label = GGGameData::sharedGameData()->GetStringLabelTTF(
            static_cast<int>(step.StringIndex), eng::Size(step.Width, step.Height));
        if (!label) {
            GGCommonUtil::LOG("Tutorial %u: no text %u", step.Type, step.StringIndex);
        }
        return label;
    }
    if (stringType != kStringPicture && stringType != kStringAnimation) {
        return nullptr;
    }
    const std::string name = GGGameData::sharedGameData()->GetStringData(static_cast<int>(step.StringIndex));
    if (name.empty()) {
        GGCommonUtil::LOG("Tutorial %u: no text %u", step.Type, step.StringIndex);
        return nullptr;
    }
    // Picture and sheet names come from the patchable string table: they must stay inside the folder.
    if (!GGCommonUtil::IsSafeResourceName(name)) {
        GGCommonUtil::LOG("Tutorial %u: resource name of string %u refused", step.Type, step.StringIndex);
        return nullptr;
    }
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    if (stringType == kStringPicture) {
        // A frame already in the cache wins over a separate file of the same name.
        if (eng::SpriteFrame* frame = frames.spriteFrameByName(name)) {
            return eng::Sprite::createWithSpriteFrame(frame);
        }
        return eng::Sprite::create(GGCommonUtil::FilePath_Smart(kPictureFolder + name));
    }
    // The sheet has to be loaded before its frames can be looked up by name below.
    frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kPictureFolder + name + ".plist"));
    std::vector<eng::SpriteFrame*> animation;
    char frameName[256];
    // Frames count from "_01" and end at the first missing number: with 01, 02 and 04 present, two
    // frames play.
    for (int number = 1;; ++number) {
        std::snprintf(frameName, sizeof frameName, "%s_%02d.png", name.c_str(), number);
        eng::SpriteFrame* frame = frames.spriteFrameByName(frameName);
        if (!frame) {
            break;
        }
        animation.push_back(frame);
    }
    if (animation.empty()) {
        GGCommonUtil::LOG("Tutorial %u: no frames of \"%s\"", step.Type, name.c_str());
        return nullptr;
    }
    auto* sprite = eng::Sprite::create();
    // Timer covers the whole pass: 1.2 seconds over 6 frames gives 0.2 each. The empty case has
    // returned above, so this cannot divide by zero.
    const float delay = step.Timer / static_cast<float>(animation.size());
    sprite->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(animation, delay))));
    return sprite;
}

// A horizontal bar of the step's picture that fills over Timer seconds, again and again.
eng::Node* MakeGauge(const TutorialData& step, eng::Node* node) {
    // A label is not a Sprite, so a gauge step with text is refused here.
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite) {
        GGCommonUtil::LOG("Tutorial %u: a gauge needs a picture", step.Type);
        return nullptr;
    }
    eng::ProgressTimer* gauge = eng::ProgressTimer::create(sprite);
    gauge->setType(eng::ProgressTimer::Type::Bar);
    gauge->setMidpoint(eng::Vec2(-1, 0));
    gauge->setBarChangeRate(eng::Vec2(1, 0));
    gauge->setPercentage(100);
    auto* empty = eng::CallbackAction::create(
        [](eng::Node* target) { static_cast<eng::ProgressTimer*>(target)->setPercentage(0); });
    gauge->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ProgressFromTo::create(step.Timer, 0, 100), empty)));
    return gauge;
}

void RunMovements(eng::Node* node, const TutorialData& step) {
    const int action = TutorialData::ActionOf(step.Type);
    // Each leg gets half the time, so a Timer of 2 moves one second out and one second back. The
    // bits combine: action 5 bobs and pulses at once.
    const float half = step.Timer * 0.5f;
    if (action & kActionBob) {
        node->runAction(Bounce(eng::MoveBy::create(half, eng::Vec2(0, 70))));
    }
    if (action & kActionSway) {
        node->runAction(Bounce(eng::MoveBy::create(half, eng::Vec2(10, 0))));
    }
    if (action & kActionPulse) {
        node->runAction(Bounce(eng::ScaleBy::create(half, 1.025f)));
    }
}

} // namespace

void TutorialManager::GlobalInit() {
    if (!s_instance) {
        s_instance = new TutorialManager();
    }
}

TutorialManager* TutorialManager::GetInstance() {
    return s_instance;
}

// Gives up the reference held here and forgets the pointer, so GetInstance returns null until
// GlobalInit runs again.
void TutorialManager::PurgeInstance() {
    if (s_instance) {
        s_instance->release();
        s_instance = nullptr;
    }
}

// Scene 2, action 8, string type 1, state 4 and index 3 give 208100403. There is no range check: a
// state of 1000 would spill over and raise the string type by one.
unsigned int TutorialManager::ConvertType(int scene, int action, int stringType, int state, int index) {
    return static_cast<unsigned int>(scene) * 100000000u + static_cast<unsigned int>(action) * 1000000u +
           static_cast<unsigned int>(stringType) * 100000u + static_cast<unsigned int>(state) * 100u +
           static_cast<unsigned int>(index);
}

// Sets the string type digit to 0: 208100403 becomes 208000403, so ids that differ only in that
// digit compare equal.
unsigned int TutorialManager::GetParseringTag(unsigned int type) {
    return type - static_cast<unsigned int>(TutorialData::StringTypeOf(type)) * 100000u;
}

// ---------------------------------------------------------------------------------------------------
// Table and save file

int TutorialManager::Initialize() {
    // A loaded table is kept, and 0 is returned as it is on failure; 1 means that this call loaded
    // the table. After a failure the list is still empty, so a later call tries again.
    if (!steps_.empty()) {
        return 0;
    }
    const std::unique_ptr<char[]> text(GGCommonUtil::getFile_Smart(kTableFile, "rt", true));
    if (!text) {
        return 0;
    }
    Json::Value root;
    if (!JsonRead::Parse(text.get(), root) || !root.isObject() || JsonRead::Int(root, "ErrorCode") != 0) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", kTableFile);
        return 0;
    }
    const float winHeight = eng::Director::instance().getWinSize().height;
    std::vector<TutorialData> steps;
    for (const Json::Value& row : JsonRead::Array(root, "TutorialList")) {
        TutorialData step;
        step.Type = JsonRead::Uint(row, "Type");
        step.StringIndex = JsonRead::Uint(row, "StringIndex");
        step.position = eng::Vec2(static_cast<float>(JsonRead::Uint(row, "PosX")),
                                  winHeight - static_cast<float>(JsonRead::Uint(row, "PosY")));
        step.Width = static_cast<float>(JsonRead::Uint(row, "Width"));
        step.Height = static_cast<float>(JsonRead::Uint(row, "Height"));
        step.Timer = JsonRead::Float(row, "Timer");
        step.BackScreen = JsonRead::Int(row, "BackScreen");
        steps.push_back(step);
    }
    steps_ = std::move(steps);
    // The steps must be in place first, because the saved flags are matched to them by position.
    LoadData();
    shown_ = false;
    SaveData();
    return 1;
}

// Byte i of the file belongs to row i of the table, so new rows have to go at the end for old
// progress to stay with its steps. A missing or short file leaves the remaining steps uncleared,
// and surplus bytes are ignored.
void TutorialManager::LoadData() {
    std::string bytes;
    if (!eng::FileUtils::getInstance().getFileData(SavePath(), bytes)) {
        bytes.clear();
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        steps_[i].cleared = i < bytes.size() && bytes[i] != 0;
    }
}

void TutorialManager::SaveData() {
    // Without a table there is nothing to write, and an empty file would wipe the saved progress.
    if (steps_.empty()) {
        return;
    }
    std::string bytes(steps_.size(), '\0');
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        bytes[i] = steps_[i].cleared ? 1 : 0;
    }
    eng::FileUtils::getInstance().writeFileAtomically(SavePath(), bytes);
}

// The buffer comes from new[] and belongs to the caller, who must delete[] it. Three steps with
// the middle one open give "101", and an empty table gives an empty string.
char* TutorialManager::GetClearDataString() const {
    char* flags = new char[steps_.size() + 1];
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        flags[i] = steps_[i].cleared ? '1' : '0';
    }
    flags[steps_.size()] = '\0';
    return flags;
}

// Takes the format of GetClearDataString. A '0' reopens a cleared step, other characters clear it,
// and steps beyond the end of a shorter string keep their flags.
void TutorialManager::SetClearData(const char* flags) {
    if (!flags) {
        return;
    }
    std::size_t applied = 0;
    for (; applied < steps_.size() && flags[applied] != '\0'; ++applied) {
        steps_[applied].cleared = flags[applied] != '0';
    }
    // Null or empty input changes nothing, so the save file is not rewritten.
    if (applied > 0) {
        SaveData();
    }
}

// One star on castle 1 counts as proof that the player is past the tutorial. The flags change in
// memory here, and the next SaveData writes them.
void TutorialManager::TutorialSkipCheck() {
    const StageInfo* castle = GGGameData::sharedGameData()->GetStageInfoWithCastleNum(1);
    if (!castle || castle->Star < 1) {
        return;
    }
    for (TutorialData& step : steps_) {
        step.cleared = true;
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool TutorialManager::IsTutorialFinish(int state, int scene) const {
    // A scene and state without steps counts as finished.
    return std::all_of(steps_.begin(), steps_.end(), [&](const TutorialData& step) {
        return !IsOfSceneState(step, state, scene) || step.cleared;
    });
}

// Compares the matching steps with the first of them: true for a mix such as cleared, cleared,
// open, which a tutorial stopped halfway leaves behind. All cleared or all open gives false, and
// so does having no steps.
bool TutorialManager::IsTutorialError(int state, int scene) const {
    auto first = std::find_if(steps_.begin(), steps_.end(),
                              [&](const TutorialData& step) { return IsOfSceneState(step, state, scene); });
    if (first == steps_.end()) {
        return false;
    }
    const bool cleared = first->cleared;
    return std::any_of(first, steps_.end(), [&](const TutorialData& step) {
        return IsOfSceneState(step, state, scene) && step.cleared != cleared;
    });
}

// Covers every index of the scene and state, where ClearGroup stops at one. It does not save.
void TutorialManager::SkipTutorial(int state, int scene) {
    for (TutorialData& step : steps_) {
        if (IsOfSceneState(step, state, scene)) {
            step.cleared = true;
        }
    }
}

// Without a gate every point passes; with one, the point must lie in the rectangle GetItem stored.
bool TutorialManager::IsTouchPoint(const eng::Vec2& point) const {
    return !touchGate_ || highlight_.containsPoint(point);
}

void TutorialManager::ClearTouch() {
    touchGate_ = false;
    highlight_ = eng::Rect();
}

BaseScene* TutorialManager::GetBaseScene() const {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    if (!running) {
        return nullptr;
    }
    // Looks at the running scene's direct children and passes over layers whose SceneKind is below
    // 1.
    for (eng::Node* child : running->getChildren()) {
        auto* base = dynamic_cast<BaseScene*>(child);
        if (base && base->SceneKind >= 1) {
            return base;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Building a group

void TutorialManager::AddBackdrop(Group& group, int backScreen) {
    eng::Node* backdrop = nullptr;
    // Reads the group's id, so GetItem has to finish its loop before calling this. The colour
    // layer is left out for passive groups, while the picture is used for both kinds.
    if (backScreen == kBackScreenColour && !IsPassive(group.id)) {
        const eng::Size win = eng::Director::instance().getWinSize();
        backdrop = eng::LayerColor::create(eng::Color4B{0, 0, 0, kBackdropOpacity}, win.width, win.height);
    } else if (backScreen == kBackScreenPicture) {
        backdrop = eng::Sprite::create(GGCommonUtil::FilePath_Smart(kDarkPicture));
        if (backdrop) {
            backdrop->setScale(10);
            backdrop->setPosition(480, 320);
        }
    }
    if (backdrop) {
        // Goes in first and at z order 0, so that the group's own nodes are drawn above it.
        group.nodes.insert(group.nodes.begin(), OverlayNode{backdrop, 0, true});
    }
}

bool TutorialManager::GetItem(int state, int scene, Group& group) {
    int index = -1;
    int backScreen = 0;
    for (TutorialData& step : steps_) {
        if (step.cleared || !IsOfSceneState(step, state, scene)) {
            continue;
        }
        if (index < 0) {
            // The first open step in table order fixes the group, even if a later row has a
            // smaller index; steps with other indexes wait for a later call.
            index = TutorialData::IndexOf(step.Type);
        } else if (TutorialData::IndexOf(step.Type) != index) {
            continue;
        }
        // Ends up as the id of the last step taken, whose action then decides whether the whole
        // group is passive, so the steps of a group should agree on that bit.
        group.id = step.Type;
        // The highest value wins: one step asking for the picture (2) overrides others asking for
        // the colour (1).
        backScreen = std::max(backScreen, step.BackScreen);
        const int action = TutorialData::ActionOf(step.Type);
        eng::Node* node = MakeStepNode(step);
        int zOrder = 1;
        if (action == kGaugeAction) {
            node = node ? MakeGauge(step, node) : nullptr;
            zOrder = 0;
            // Cleared as soon as it is handled, even if no gauge could be made, so that the next
            // search goes on past it.
            step.cleared = true;
        } else {
            if (node) {
                RunMovements(node, step);
            }
            if (action & kActionPassive) {
                step.cleared = true;
            }
        }
        // A step without a node still counts as found, so a missing picture does not end the
        // tutorial.
        if (node) {
            node->setPosition(step.position);
            node->setTag(TagOf(step.Type));
            group.nodes.push_back(OverlayNode{node, zOrder, false});
        }
        if (TutorialData::StringTypeOf(step.Type) == kStringGate) {
            touchGate_ = true;
            // The step's position is the centre: 100 by 60 at (480, 320) gives a corner at (430,
            // 290). If a group has several gates, the last one holds.
            highlight_ = eng::Rect(step.position.x - step.Width / 2, step.position.y - step.Height / 2,
                                   step.Width, step.Height);
        }
    }
    if (index < 0) {
        return false;
    }
    AddBackdrop(group, backScreen);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Showing, advancing and ending

bool TutorialManager::ShowGroup(BaseScene* base, int scene, int mask) {
    Group group;
    // State 0 is tried before those in the mask, which follow from the lowest bit up: mask 6 tries
    // 0, 2 and then 4. A failed search leaves the group empty, so it can be reused.
    bool found = GetItem(0, scene, group);
    for (int i = 0; !found && i < kMaskStates; ++i) {
        if (mask & (1 << i)) {
            found = GetItem(1 << i, scene, group);
        }
    }
    if (!found) {
        return false;
    }
    // A tap-through group catches every tap with one window-sized item; a passive one lets the scene's
    // menus take them.
    const bool passive = IsPassive(group.id);
    eng::Node* overlay = nullptr;
    eng::Node* holder = nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    if (passive) {
        overlay = holder = eng::Node::create();
    } else {
        // NextTutorial is overloaded; the typed pointer selects the version that receives the
        // tapped item.
        void (TutorialManager::*onTap)(eng::Ref*) = &TutorialManager::NextTutorial;
        eng::MenuItem* item = eng::MenuItem::create(this, onTap);
        if (item) {
            item->setContentSize(win);
            // NextTutorial reads the group back from this tag.
            item->setTag(TagOf(group.id));
            overlay = GGMenu::createWithItem(item);
            holder = item;
        }
    }
    if (!overlay) {
        GGCommonUtil::LOG("Tutorial %u: the overlay cannot be made", group.id);
        // GetItem may already have set a gate, which would go on blocking touches without an
        // overlay to show for it.
        ClearTouch();
        return false;
    }
    shown_ = true;
    overlayScene_ = base;
    shownGroup_ = group.id;
    if (passive) {
        base->SetMenuActive(true);
        base->SetScrollActive(false);
    } else {
        base->SetMenuActive(false);
        overlay->setPosition(win.width / 2, win.height / 2);
    }
    // The mask travels as the overlay's tag, and Advance reads it there to look for the next
    // group.
    base->addChild(overlay, kOverlayZOrder, mask);
    for (const OverlayNode& entry : group.nodes) {
        // In a passive overlay these nodes are direct children, and NextTutorial() takes the first
        // one's tag as the group id, so they all carry it. Otherwise the menu item has that role
        // and the nodes keep their own tags.
        holder->addChild(entry.node.get(), entry.zOrder, passive ? TagOf(group.id) : entry.node->getTag());
    }

    // The opening group of an ungated tutorial fades in over half a second with the scene's touch
    // off; EndTutorial turns touch on again.
    if (TutorialData::IndexOf(group.id) == 1 && !touchGate_) {
        base->setTouchEnabled(false);
        for (const OverlayNode& entry : group.nodes) {
            entry.node->setOpacity(0);
            entry.node->runAction(eng::FadeTo::create(0.5f, entry.backdrop ? kBackdropOpacity : 255));
        }
    }
    return true;
}

// A mask of -1 means no tutorial; it is refused because its bits would match every state. Finding
// no open group is the normal end of a chain.
void TutorialManager::StartTutorial(int mask) {
    BaseScene* base = GetBaseScene();
    if (!base || mask == -1) {
        return;
    }
    if (!ShowGroup(base, base->SceneKind, mask)) {
        EndTutorial(mask);
    }
}

// The caller names the scene instead of the running layer's SceneKind, and the call is ignored
// while another overlay is up.
void TutorialManager::StartPopupTutorial(int scene, int mask) {
    if (shown_ || mask == -1) {
        return;
    }
    BaseScene* base = GetBaseScene();
    if (!base) {
        return;
    }
    if (!ShowGroup(base, scene, mask)) {
        EndTutorial(mask);
        // EndTutorial can switch the menus on, so this has to come after it to leave them off.
        base->SetMenuActive(false);
    }
}

// Compares scene, state and index but not action or string type, so the id of one step clears its
// whole group.
void TutorialManager::ClearGroup(unsigned int groupId) {
    const int scene = TutorialData::SceneOf(groupId);
    const int state = TutorialData::StateOf(groupId);
    const int index = TutorialData::IndexOf(groupId);
    for (TutorialData& step : steps_) {
        if (IsOfSceneState(step, state, scene) && TutorialData::IndexOf(step.Type) == index) {
            step.cleared = true;
        }
    }
}

void TutorialManager::Advance(eng::Node* overlay, unsigned int groupId) {
    // The overlay may be the menu delivering this very tap; it goes away below.
    const eng::RefPtr<eng::Node> keep(overlay);
    // Must come before StartTutorial, which would otherwise find the same group again.
    ClearGroup(groupId);
    const int mask = overlay->getTag();
    SaveData();
    // Must also come first: the next group may set a gate of its own, and clearing later would
    // erase it.
    ClearTouch();
    StartTutorial(mask);
    // The old overlay goes after the next one has been added, and its tag was read before.
    overlay->removeFromParent();
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

void TutorialManager::NextTutorial(eng::Ref* item) {
    // While a gate is set, taps on the overlay do nothing; the game has to report the right touch
    // through NextTutorial().
    if (!GetBaseScene() || touchGate_) {
        return;
    }
    auto* node = dynamic_cast<eng::Node*>(item);
    if (!node || !node->getParent()) {
        return;
    }
    // Removing the overlay in Advance could otherwise destroy the item whose tap is still being
    // handled.
    const eng::RefPtr<eng::Node> keep(node);
    Advance(node->getParent(), IdOf(node));
}

void TutorialManager::NextTutorial() {
    if (!touchGate_) {
        return;
    }
    BaseScene* base = GetBaseScene();
    if (!base) {
        return;
    }
    const auto& children = base->getChildren();
    auto overlay = std::find_if(children.begin(), children.end(),
                                [](const eng::Node* child) { return child->getZOrder() == kOverlayZOrder; });
    if (overlay == children.end()) {
        return;
    }
    // The gate has to fall before the call below, which returns at once while it is set.
    touchGate_ = false;
    const auto& nodes = (*overlay)->getChildren();
    // A passive group made up of just a gate has no nodes to carry its id, so the id kept by
    // ShowGroup is used.
    if (nodes.empty()) {
        Advance(*overlay, shownGroup_);
        return;
    }
    NextTutorial(nodes.front());
}

void TutorialManager::EndTutorial(int /*mask*/) {
    // Without a shown overlay the scene's touch and menu settings are left as they are.
    if (!shown_) {
        return;
    }
    BaseScene* base = GetBaseScene();
    if (base) {
        base->setTouchEnabled(true);
        base->SetMenuActive(true);
    }
    // The state is reset even when no scene layer was found, so a later popup tutorial is not
    // blocked.
    shown_ = false;
    overlayScene_ = nullptr;
    ClearTouch();
    if (base && base->getTag() == kSceneLayerPub) {
        PlatformManager::sharedPlatformManager()->Save();
    }
}

void TutorialManager::OnSceneTeardown(eng::Node* sceneLayer) {
    // Another layer's teardown is ignored, as the overlay may already belong to the new scene. For
    // the matching layer the state is dropped without calling into it; left set, shown_ would keep
    // StartPopupTutorial from working.
    if (!sceneLayer || sceneLayer != overlayScene_) {
        return;
    }
    shown_ = false;
    overlayScene_ = nullptr;
    ClearTouch();
}
