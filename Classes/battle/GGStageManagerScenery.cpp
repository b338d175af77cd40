// The stage manager's scenery: the castle's pictures, the drummer, the elevators, the night fires, the
// clouds and the earthquake, all on the battle layer and all kept so that Clear can take them away.
#include "actions/ActionEase.h"
#include "actions/ActionMove.h"
#include "actions/Animate.h"
#include "actions/Blink.h"
#include "actions/CallbackAction.h"
#include "actions/EaseElastic.h"
#include "actions/EaseRate.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/ShakeAction.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/PlayInfo.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <iterator>

namespace {

// One picture of a castle's backdrop. The file name is relative to the stage folder, so
// "Bg_01.png" stands for a different picture in each folder. Tag 0 marks pictures that nothing
// looks up later.
struct ScenePicture {
    const char* file;
    eng::Vec2 point;
    int layer;
    int tag;
};

constexpr int kElevatorCastle = 4;
constexpr int kDrumSound = 76;
// Beats played after the first one, so one PlayDrum gives 1 + 2 = 3 beats.
constexpr int kDrumReplays = 2;

const ScenePicture kFirstCastle[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_02.png", {480, 320}, 8, 0},
    {"Bg_04.png", {223, 399}, 36, 0},
    {"Fg_01.png", {363, 195}, 48, 0},
};
const ScenePicture kCastle2[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_02.png", {480, 320}, 8, 0},
    {"Fg_01.png", {480, 190}, 48, 0},
};
const ScenePicture kCastle3[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_02.png", {480, 320}, 8, 0},
    {"Fg_01.png", {125, 180}, 48, 0},
};
// The elevators start below the screen; InitAction brings them up.
const ScenePicture kCastle4[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_05.png", {223, 252}, 4, 0},
    {"Bg_elevator_01.png", {279, -172}, 4, GGStageManager::kElevatorTag},
    {"Bg_04.png", {234, 226}, 6, 0},
    {"Bg_elevator_02.png", {165, -267}, 6, GGStageManager::kElevatorTag + 1},
    {"Bg_elevator_03.png", {364, -80}, 6, GGStageManager::kElevatorTag + 2},
    {"Bg_02.png", {479, 108}, 8, 0},
    {"Fg_01.png", {480, 85}, 48, 0},
};
const ScenePicture kCastle5[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_02.png", {480, 320}, 8, 0},
    {"Bg_03.png", {176, 480}, 14, 0},
    {"Bg_04.png", {237, 305}, 17, 0},
};
const ScenePicture kCastle6[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
    {"Bg_02.png", {480, 320}, 8, 0},
    {"Bg_03.png", {45, 400}, 17, 0},
    {"Fg_01.png", {241, 197}, 48, 0},
};
const ScenePicture kDoorCastle[] = {
    {"Bg_01.png", {480, 320}, 1, 0},
};
// Every castle's cannon port, with the gate that items and X-Men hide.
const ScenePicture kCannonPort[] = {
    {"Cs_cannonport_01.png", {855, 320}, 9, 0},
    {"Cs_cannonport_02.png", {843, 161}, 36, GGStageManager::kCastleGateTag},
    {"Cs_cannonport_03.png", {894, 320}, 39, 0},
};

// A half-open range over one of the static tables above. Two null pointers make an empty range,
// which the loop in LoadStageBG passes over without a step.
struct PictureList {
    const ScenePicture* first;
    const ScenePicture* last;
};

// The array length is deduced from the table, so rows can be added or removed without touching a
// count.
template <std::size_t N> PictureList ListOf(const ScenePicture (&pictures)[N]) {
    return PictureList{std::begin(pictures), std::end(pictures)};
}

// The modes on the first castle's scenery share its pictures; an unknown mode has only the port.
PictureList CastlePictures(int mode) {
    switch (mode) {
    case kStageKind_Extreme:
    case kStageKind_Event:
    case kStageKind_Training:
    case kStageKind_Combo:
        return ListOf(kFirstCastle);
    case 2:
        return ListOf(kCastle2);
    case 3:
        return ListOf(kCastle3);
    case kElevatorCastle:
        return ListOf(kCastle4);
    case 5:
        return ListOf(kCastle5);
    case 6:
        return ListOf(kCastle6);
    case kStageKind_Door:
        return ListOf(kDoorCastle);
    default:
        return PictureList{nullptr, nullptr};
    }
}

// Where the drummer stands on each castle's wall; 0 where there is none (the door castle).
float DrummerHeight(int mode) {
    // LoadStageDeco puts up a drummer only for a height above 0. With 0 drummer_ stays null, and
    // the drum methods then return at once.
    switch (mode) {
    case kStageKind_Extreme:
    case kStageKind_Event:
    case kStageKind_Training:
    case kStageKind_Combo:
        return 461;
    case 2:
        return 506;
    case 3:
        return 521;
    case kElevatorCastle:
        return 473;
    case 5:
        return 531;
    case 6:
        return 491;
    default:
        return 0;
    }
}

// One elevator and its rider. The rider is not a child of the car: each moves on its own between
// its own points, so a change to `top` usually needs one to `riderTop`. In the first row the car
// climbs from -172 to 172 and the rider from 46 to 390, both 344 in 4.6 s. Each rider's layer is
// one above its car's.
struct Elevator {
    eng::Vec2 riderStart;
    int riderLayer;
    eng::Vec2 top;
    eng::Vec2 riderTop;
    float seconds;
    bool elastic;
};

// The index ties three things together: the car tagged kElevatorTag + index, the bit in kRiderSets
// and the slot in elevatorEnemies_. Reordering the rows means reordering those too.
const Elevator kElevators[3] = {
    {{276, 46}, 5, {279, 172}, {279, 390}, 4.6f, false},
    {{166, 39}, 7, {165, 116}, {165, 271}, 3.2f, true},
    {{377, 48}, 7, {364, 80}, {364, 203}, 2.6f, true},
};

// Which elevators carry a rider, one bit per elevator, by a draw of 0 to 4.
constexpr int kRiderSets[5] = {0b001, 0b011, 0b101, 0b110, 0b111};

// Builds a new action on each call, because an action drives one node at a time and the car and
// its rider need one each. The elastic ride swings past its end point before settling; the other
// just slows down towards it.
eng::ActionInterval* ElevatorRide(const Elevator& elevator, const eng::Vec2& to) {
    eng::ActionInterval* move = eng::MoveTo::create(elevator.seconds, to);
    if (elevator.elastic) {
        return eng::EaseElasticOut::create(move);
    }
    return eng::EaseOut::create(move, 2.0f);
}

// A cloud that has flown off comes through here twice, from its own callback and again from
// ClearScenery, so the node may have no parent any more.
void TakeOff(eng::Node* node) {
    node->stopAllActions();
    node->removeFromParent(true);
}

} // namespace

// One of the three conditions is enough, and the comparisons are strict: scale 0.55, opacity 140
// and 25 s together give layer 2, while scale 0.54 alone gives 3.
int GGStageManager::CloudLayer(float scale, int opacity, float flightTime) {
    // Small, faint or fast clouds are the far ones.
    return scale < 0.55f || opacity < 140 || flightTime < 25 ? 3 : 2;
}

eng::Sprite* GGStageManager::AddRetainedSprite(const char* path, const eng::Vec2& point, int layer, int tag) {
    if (!scene_ || !path) {
        return nullptr;
    }
    eng::Sprite* sprite = eng::Sprite::create(GGCommonUtil::FilePath_Smart(path));
    if (!sprite) {
        // A missing picture costs only itself: LoadStageBG ignores the null result and goes on
        // with the next one.
        GGCommonUtil::LOG("Scenery picture %s is missing", path);
        return nullptr;
    }
    sprite->setPosition(point);
    sprite->setTag(tag);
    return AddRetainedSprite(sprite, layer);
}

eng::Sprite* GGStageManager::AddRetainedSprite(eng::Sprite* sprite, int layer) {
    if (!scene_ || !sprite) {
        return nullptr;
    }
    scene_->addChild(sprite, layer);
    // This second reference keeps the sprite alive after it leaves the layer. The plain pointer
    // drummer_ and the clouds' end callback both depend on that.
    retained_.emplace_back(sprite);
    return sprite;
}

// Useful only for tags of its own: most backdrop pictures and the clouds share tag 0, and the two
// night fires share kNightFireTag, so the one added first is returned.
eng::Sprite* GGStageManager::FindSpriteByTag(int tag) const {
    for (const eng::RefPtr<eng::Sprite>& sprite : retained_) {
        if (sprite->getTag() == tag) {
            return sprite.get();
        }
    }
    return nullptr;
}

GGUnit* GGStageManager::GetElevatorEnemy(int elevator) const {
    return elevator >= 0 && elevator < 3 ? elevatorEnemies_[elevator].get() : nullptr;
}

void GGStageManager::ClearScenery() {
    // Taken out of the member first: removing a node may run code that looks at the scenery.
    std::vector<eng::RefPtr<eng::Sprite>> nodes;
    // From here on lookups find no scenery, and `nodes` keeps the sprites alive until the method
    // returns.
    nodes.swap(retained_);
    for (const eng::RefPtr<eng::Sprite>& node : nodes) {
        TakeOff(node.get());
    }
    // drummer_ holds no reference, so it must not outlive the list that kept the sprite.
    drummer_ = nullptr;
    for (eng::RefPtr<GGUnit>& rider : elevatorEnemies_) {
        // This only lets go of the reference; the rider is not taken off the layer here.
        rider.reset();
    }
    hidden_ = false;
}

// --- pictures and decorations ---

void GGStageManager::LoadStageBG() {
    if (!scene_) {
        return;
    }
    // The full path is the stage folder plus the file name, such as "Stage/01/" + "Bg_01.png". The
    // cannon port goes through here as well, so each castle folder supplies its own port pictures.
    const auto add = [this](const ScenePicture& picture) {
        const std::string path = stagePath_ + picture.file;
        AddRetainedSprite(path.c_str(), picture.point, picture.layer, picture.tag);
    };
    const PictureList castle = CastlePictures(stageKind_);
    for (const ScenePicture* picture = castle.first; picture != castle.last; ++picture) {
        add(*picture);
    }
    for (const ScenePicture& picture : kCannonPort) {
        add(picture);
    }
}

// Call it after LoadStageBG: InitAction at the end looks for the elevator cars among the sprites
// already kept, and a car that is not there yet gets no ride.
void GGStageManager::LoadStageDeco() {
    if (!scene_) {
        return;
    }
    // AddElevatorRiders fills only the slots it draws, so a rider of an earlier stage would
    // otherwise stay in an empty one.
    for (eng::RefPtr<GGUnit>& rider : elevatorEnemies_) {
        rider.reset();
    }
    const float drummerY = DrummerHeight(stageKind_);
    if (drummerY > 0) {
        // The picture is shared by all castles and does not come from the stage folder. If it is
        // missing, drummer_ is null and IdleDrummer does nothing.
        drummer_ = AddRetainedSprite("UI1/Play/drummer.png", eng::Vec2(98, drummerY), 12, kDrummerTag);
        IdleDrummer();
    }
    if (stageKind_ == kElevatorCastle) {
        AddElevatorRiders();
        if (night_) {
            AddNightFires();
        }
    }
    InitAction();
}

void GGStageManager::AddElevatorRiders() {
    // A draw that leaves 2 picks 0b101: elevators 0 and 2 carry a rider and elevator 1 goes up
    // empty.
    const int riders = kRiderSets[eng::Random::next() % 5];
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (int e = 0; e < 3; ++e) {
        if (riders & (1 << e)) {
            // Riders are not added to retained_, so Blink, ShowStage and the pause methods here do
            // not reach them.
            elevatorEnemies_[e] = units->AddFixedEnemy(scene_, kAnimChar_Enemy_F, kAnimState_Idle,
                                                       kElevators[e].riderLayer, kElevators[e].riderStart);
        }
    }
}

void GGStageManager::AddNightFires() {
    struct NightEffect {
        _kAnimEff effect;
        eng::Vec2 point;
        int layer;
        int tag;
    };
    static const NightEffect kEffects[] = {
        {kAnimEff_Fx_fire_01, {159, 354}, 8, kNightFireTag},
        {kAnimEff_Fx_fire_01, {307, 354}, 8, kNightFireTag},
        {kAnimEff_Fx_stagedeco_02, {464, 262}, 2, kNightDecoTag},
    };
    for (const NightEffect& night : kEffects) {
        EffAnim* eff = EffAnim::create();
        if (!eff) {
            continue;
        }
        // The effect is set up first, then put on the layer, and only then started.
        eff->SetInfo(night.effect, 0, 0, 0);
        eff->setTag(night.tag);
        eff->setPosition(night.point);
        AddRetainedSprite(eff, night.layer);
        eff->PlayAnim(true);
    }
}

void GGStageManager::InitAction() {
    if (stageKind_ != kElevatorCastle) {
        return;
    }
    // Car and rider are checked separately, so an elevator without a rider still rises. Both start
    // in the same pass with the same duration and easing, which keeps them in step.
    for (int e = 0; e < 3; ++e) {
        const Elevator& elevator = kElevators[e];
        if (eng::Sprite* car = FindSpriteByTag(kElevatorTag + e)) {
            car->runAction(ElevatorRide(elevator, elevator.top));
        }
        if (GGUnit* rider = elevatorEnemies_[e].get()) {
            rider->runAction(ElevatorRide(elevator, elevator.riderTop));
        }
    }
}

// --- clouds ---

void GGStageManager::update(float dt) {
    if (!scene_ || stageKind_ == kStageKind_Door) {
        return;
    }
    // In the door castle the timer stands still too, because the method has already returned.
    cloudTimer_ += dt;
    if (cloudTimer_ > kCloudInterval) {
        // Subtracting the interval instead of zeroing the timer keeps the overshoot: 14.99 + 0.03
        // gives 15.02, a cloud, and 0.02 left for the next one. A call makes at most one cloud, so
        // a long dt leaves the rest to later calls.
        cloudTimer_ -= kCloudInterval;
        CreateCloud();
    }
}

void GGStageManager::CreateCloud() {
    // The draws keep this order so that a seeded battle gets the same sky.
    char path[32];
    // Picks pictures 01 to 05. The longest path takes 22 characters with its terminator, which
    // fits the buffer.
    std::snprintf(path, sizeof path, "Stage/Bg_cloud_%02ld.png", 1 + eng::Random::next() % 5);
    // The four draws give a height of 320 to 639, a scale of 0.20 to 1.49, an opacity of 120 to
    // 249, which fits the 8-bit value below, and a flight of 15 to 114 s.
    const float y = static_cast<float>(320 + eng::Random::next() % 320);
    const float scale = static_cast<float>(20 + eng::Random::next() % 130) / 100.0f;
    const int opacity = static_cast<int>(120 + eng::Random::next() % 130);
    const float flight = static_cast<float>(15 + eng::Random::next() % 100);
    // The cloud travels 1344 units from right to left, at about 90 units a second for the shortest
    // flight and about 12 for the longest.
    eng::Sprite* cloud = AddRetainedSprite(path, eng::Vec2(1088, y), CloudLayer(scale, opacity, flight), 0);
    if (!cloud) {
        return;
    }
    cloud->setScale(scale);
    cloud->setOpacity(static_cast<std::uint8_t>(opacity));
    // The callback takes the cloud off the layer from within its own running sequence. The
    // reference in retained_ keeps the node alive through that.
    cloud->runAction(
        eng::Sequence::create(eng::MoveTo::create(flight, eng::Vec2(-256, y)),
                              eng::CallbackAction::create([](eng::Node* node) { TakeOff(node); })));
}

// --- drummer ---

eng::Animate* GGStageManager::DrummerAnimate(_kAnimState state) {
    // The record's animation belongs to the animation manager and is shared, so the caller gets a
    // clone to run.
    const GGAnimationData* record =
        GGAnimationManager::sharedAnimationManager()->GetAnimationData(kAnimChar_Drummer, state);
    return record && record->Animate ? record->Animate->clone() : nullptr;
}

void GGStageManager::IdleDrummer() {
    if (!drummer_) {
        return;
    }
    // Ends a beat or an older idle loop first, even when no idle animation turns up below.
    drummer_->stopAllActions();
    const GGAnimationData* idle =
        GGAnimationManager::sharedAnimationManager()->GetAnimationData(kAnimChar_Drummer, kAnimState_Idle);
    // Without its animation the drummer stays on its picture.
    if (!idle || idle->Frames.empty() || !idle->Animate) {
        return;
    }
    // Shows the first idle frame at once, so the last frame of a beat does not linger until the
    // loop's first step.
    drummer_->setDisplayFrame(idle->Frames.front().get());
    drummer_->runAction(eng::RepeatForever::create(idle->Animate->clone()));
}

// Needs a drummer: both callers check drummer_ first. Stopping the old beat also drops its pending
// callback, so a restarted beat is counted once.
void GGStageManager::PlayDrumBeat() {
    drummer_->stopAllActions();
    if (eng::Animate* beat = DrummerAnimate(kAnimState_Play)) {
        drummer_->runAction(eng::Sequence::create(
            beat, eng::CallbackAction::create(this, &GGStageManager::onFinishPlayDrum)));
    }
}

void GGStageManager::PlayDrum() {
    if (!drummer_) {
        return;
    }
    // drumReplay_ is left as it is. A call during the second beat, with the count at 1, restarts
    // that beat, and one more follows before the drummer idles.
    PlayDrumBeat();
    // Played once per call; the repeated beats start no sound of their own.
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kDrumSound, false);
}

void GGStageManager::onFinishPlayDrum(eng::Node* /*node*/) {
    if (!drummer_) {
        return;
    }
    // Traced from 0: the first beat ends and the count becomes 1, the second ends and it becomes
    // 2, the third ends and the count returns to 0 with the drummer idle.
    if (drumReplay_ < kDrumReplays) {
        ++drumReplay_;
        PlayDrumBeat();
        return;
    }
    drumReplay_ = 0;
    IdleDrummer();
}

// --- effects on the whole scenery ---

void GGStageManager::EarthQuake(float duration, float x, float y) {
    if (!scene_) {
        return;
    }
    // A quake started while another runs would take the shaken place for the layer's own, and leave the
    // layer there when it ends last: the running one is ended (back at rest) first.
    if (eng::Action* running = scene_->getActionByTag(kEarthQuakeActionTag)) {
        // Stopping the action may drop the layer's last reference to it, and stop() is still to be
        // called on it.
        eng::RefPtr<eng::Action> keep(running);
        scene_->stopAction(running);
        running->stop();
    }
    if (ShakeAction* shake = ShakeAction::actionWithDuration(duration, x, y)) {
        // The tag is how the next call finds this quake, so at most one runs on the layer at a
        // time.
        shake->setTag(kEarthQuakeActionTag);
        scene_->runAction(shake);
    }
}

void GGStageManager::Blink(float duration, int times) {
    // A negative count would turn into a huge one in the unsigned cast below.
    if (times < 0) {
        return;
    }
    for (const eng::RefPtr<eng::Sprite>& sprite : retained_) {
        sprite->runAction(eng::Blink::create(duration, static_cast<unsigned>(times)));
    }
}

void GGStageManager::ShowCastleGate(bool show) {
    if (!scene_) {
        return;
    }
    // Searches the layer's children, not the kept sprites, so no other child of the battle layer
    // should use this tag.
    if (eng::Node* gate = scene_->getChildByTag(kCastleGateTag)) {
        gate->setVisible(show);
    }
}

// The earthquake runs on the battle layer itself, so it is not paused here.
void GGStageManager::PauseStageMgr() {
    for (const eng::RefPtr<eng::Sprite>& sprite : retained_) {
        sprite->pauseSchedulerAndActions();
    }
}

void GGStageManager::ResumeStageMgr() {
    for (const eng::RefPtr<eng::Sprite>& sprite : retained_) {
        sprite->resumeSchedulerAndActions();
    }
}

// The castle gate is among the kept sprites, so showing the stage also shows a gate that
// ShowCastleGate had hidden.
void GGStageManager::ShowStage(bool show) {
    for (const eng::RefPtr<eng::Sprite>& sprite : retained_) {
        sprite->setVisible(show);
    }
    hidden_ = !show;
}
