/*
 * Pins down when a node's actions advance. The first frame after an action begins only applies
 * progress zero; later frames add 1/64 s each, so frames(1 + 16) means one starting frame plus a
 * quarter of a one-second action. The tests use that arithmetic on positions and rotation to show
 * what scenes, removal, tags and a paused director do to an action in progress.
 */
#include "ActionTestSupport.h"

#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"

namespace action_tests {
namespace {

using namespace eng;

class SteppingTest : public ActionTest {};

TEST_F(SteppingTest, TheFirstStepAppliesZeroWithoutTakingTime) {
    Probe* probe = Probe::create("P", 1, &journal);
    node->runAction(probe);
    frames(1);
    EXPECT_EQ(journal, (Journal{"P start", "P 0"}));
    frames(1);
    EXPECT_EQ(probe->lastProgress, 1.0f / 64);
    // Progress already stands at 1/64, so 63 more steps reach exactly 1, and the stop follows in
    // the same frame.
    frames(63);
    EXPECT_EQ(tail(2), (Journal{"P 1", "P stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SteppingTest, ActionsOfANodeOutsideTheRunningSceneDoNotStep) {
    Node* outside = Node::create();
    // This reference keeps the pointer valid while the node has no parent; release() at the end
    // gives it back.
    outside->retain();
    outside->runAction(MoveBy::create(1, {64, 0}));
    frames(10);
    EXPECT_EQ(outside->getPositionX(), 0);

    scene->addChild(outside);
    // The ten frames outside the scene did not even use up the starting step, so it is still due
    // here: 1 + 16 frames give 64 * 16/64 = 16.
    frames(1 + 16);
    EXPECT_EQ(outside->getPositionX(), 16);

    outside->removeFromParent(false); // kept, actions paused
    frames(10);
    EXPECT_EQ(outside->getPositionX(), 16);
    scene->addChild(outside);
    // No starting frame this time: the paused action carries on from 16/64 to 32/64.
    frames(16);
    EXPECT_EQ(outside->getPositionX(), 32);
    outside->release();
}

TEST_F(SteppingTest, CleanupStopsActionsForGood) {
    Node* child = Node::create();
    child->retain();
    scene->addChild(child);
    child->runAction(MoveBy::create(1, {64, 0}));
    frames(1 + 16);
    child->removeFromParent(true);
    scene->addChild(child);
    frames(16);
    EXPECT_EQ(child->getPositionX(), 16);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    child->release();
}

TEST_F(SteppingTest, StopActionByTagStopsOnlyThatAction) {
    Action* move = MoveBy::create(1, {64, 0});
    move->setTag(7);
    Action* turn = RotateBy::create(1, 64);
    turn->setTag(8);
    node->runAction(move);
    node->runAction(turn);
    frames(1 + 16);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(8), turn);
    frames(16);
    // The move stops a quarter of the way, at 16 of 64 units past the starting x of 10, while the
    // turn runs on to 32 of its 64 degrees.
    EXPECT_EQ(node->getPositionX(), 10 + 16);
    EXPECT_EQ(node->getRotation(), 32);
}

TEST_F(SteppingTest, APausedDirectorStepsNoActionsAndResumesWhereItLeftOff) {
    node->runAction(MoveBy::create(1, {64, 0}));
    frames(1 + 16);
    director().pause();
    frames(20);
    EXPECT_EQ(node->getPositionX(), 10 + 16);
    director().resume();
    frames(16);
    EXPECT_EQ(node->getPositionX(), 10 + 32);
}

TEST_F(SteppingTest, ANodeWithPausedActionsOutlivesItsOtherOwners) {
    Node* orphan = Node::create();
    scene->addChild(orphan);
    orphan->runAction(MoveBy::create(1, {64, 0}));
    orphan->removeFromParent(false); // paused, and held only by the action manager
    frames(8);
    EXPECT_EQ(orphan->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(orphan->getPositionX(), 0);
}

} // namespace
} // namespace action_tests
