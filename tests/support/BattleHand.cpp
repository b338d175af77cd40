#include "BattleHand.h"

#include "base/Director.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "input/TouchDispatcher.h"
#include "nodes/Scene.h"

namespace testing_support {

namespace {

// The lift's travel the sweep covers, and how far each step moves it: the shots' landing point runs
// along the enemies' road from the left edge to the lift's reach in some 7 s, again and again.
constexpr float kSweepTop = 590;
constexpr float kSweepBottom = 232;
constexpr float kSweepStep = 10;
// The finger touches the field left of the cannon, above the button boards.
constexpr float kFingerX = 500;
constexpr int kFinger = 7;
// A train is met once its middle carriage is past this.
constexpr float kMeetTrainX = 500;
constexpr int kTrainMiddle = 2;

bool InPlay() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    return scene && scene->getChildByTag(kSceneLayerPlay) &&
           GGGameData::sharedGameData()->PlayState == kPlayState_Play;
}

} // namespace

void BattleHand::Update(float dt) {
    sinceStep_ += dt;
    if (sinceStep_ >= kStepSeconds) {
        sinceStep_ -= kStepSeconds;
        Step();
    }
}

void BattleHand::Step() {
    if (!InPlay()) {
        return;
    }
    float target = 0;
    const GGUnit* carriage = GGUnitManager::sharedUnitManager()->GetCupidUnit(kTrainMiddle);
    if (carriage && carriage->getPositionX() > kMeetTrainX) {
        target = carriage->getPositionY();
    } else {
        sweepY_ = sweepY_ - kSweepStep < kSweepBottom ? kSweepTop : sweepY_ - kSweepStep;
        target = sweepY_;
    }
    // A drag from the cannon's height to the target: the cannon follows the finger.
    const float from = GGGameData::sharedGameData()->m_CannonPos.y;
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchesBegan({kFinger}, {eng::Vec2(kFingerX, from)});
    touches.touchesMoved({kFinger}, {eng::Vec2(kFingerX, target)});
    touches.touchesEnded({kFinger}, {eng::Vec2(kFingerX, target)});
}

} // namespace testing_support
