/*
 * Checks who keeps a node alive and for how long, then how the tree orders, enters and measures
 * its nodes. A created object starts with one reference owned by the autorelease pool, which drops
 * it at the end of the frame; parents and RefPtr add their own. Tracked counts destructions, so
 * the tests run a frame to drain the pool and then watch what letting go of the last holder does.
 */
#include "EngineTest.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

using namespace eng;

namespace {

class Tracked : public Node {
public:
    ENG_CREATE_FUNC(Tracked)
    ~Tracked() override { destroyed++; }
    // Static so that the count survives the objects it counts; SetUp sets it back to 0 for each
    // test.
    static int destroyed;
};
int Tracked::destroyed = 0;

class LifetimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tracked::destroyed = 0;
        scene = Scene::create();
        director().runWithScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(LifetimeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    // The result is dropped on purpose: the pool's reference is then the only one, and the frame's
    // end destroys the node.
    Tracked::create();
    EXPECT_EQ(Tracked::destroyed, 0);
    frames(1);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(LifetimeTest, APoolDrainReleasesOnceAndOnlyOnce) {
    RefPtr<Tracked> held = Tracked::create();
    // One reference belongs to the pool and one to held. The first of the three frames takes the
    // pool's away; the later two must not take another.
    EXPECT_EQ(held->referenceCount(), 2u);
    frames(3);
    EXPECT_EQ(held->referenceCount(), 1u);
    EXPECT_EQ(Tracked::destroyed, 0);
    held.reset();
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(LifetimeTest, ChildrenAreRetainedByTheirParent) {
    auto* child = Tracked::create();
    scene->addChild(child);
    frames(1);
    EXPECT_EQ(Tracked::destroyed, 0);
    // The pool's reference went with the frame above, so the scene's is the last and removal
    // destroys the node at once.
    scene->removeChild(child);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(LifetimeTest, ANodeRemovingItselfInItsOwnTimerSurvivesUntilItReturns) {
    auto* node = Tracked::create();
    scene->addChild(node);
    frames(1); // the pool lets go; the scene holds the only reference
    bool aliveAfterRemoval = false;
    node->scheduleKeyed("leave", [&](float) {
        node->removeFromParent();
        // The scene has let go by now, so this is true only if the running timer still holds its
        // node.
        aliveAfterRemoval = Tracked::destroyed == 0;
        node->setTag(7); // touches the node after its last holder let go
    }, 0);
    frames(2); // the first only starts the timer's count
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(LifetimeTest, TreeOrderIsZOrderThenArrival) {
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    auto* d = Node::create();
    scene->addChild(a, 2, 1);
    scene->addChild(b, 0, 2);
    scene->addChild(c, 2, 3);
    scene->addChild(d, -1, 3);
    // By z-order: d at -1, b at 0, then a and c at 2 in the order they were added.
    std::vector<Node*> expected{d, b, a, c};
    EXPECT_EQ(scene->getChildren(), expected);
    EXPECT_EQ(scene->getChildByTag(3), d); // first match in tree order
    // The z-order is the same as before, but reordering counts as a new arrival, so a moves behind
    // c.
    scene->reorderChild(a, 2);
    expected = {d, b, c, a};
    EXPECT_EQ(scene->getChildren(), expected);
}

TEST_F(LifetimeTest, EnterAndExitReachChildrenAfterTheirParent) {
    std::vector<std::string> calls;
    class Probe : public Node {
    public:
        Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
        void onEnter() override {
            Node::onEnter();
            log_.push_back("enter " + name_);
        }
        void onExit() override {
            log_.push_back("exit " + name_);
            Node::onExit();
        }
        std::vector<std::string>& log_;
        std::string name_;
    };
    auto* parent = new Probe(calls, "parent");
    auto* child = new Probe(calls, "child");
    parent->addChild(child);
    // The node came from new, not from the pool, so the test owns a reference and must give it up
    // once the parent has its own. The same goes for parent below.
    child->release();
    scene->addChild(parent);
    parent->release();
    scene->removeChild(parent);
    // Each logs after its base call, so a parent's line follows its children's on enter.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter child", "enter parent", "exit parent", "exit child"}));
}

TEST_F(LifetimeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    auto* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 100);
    node->setScale(2);
    Rect box = node->getBoundingBox();
    // Scaled by 2 the node is 200 by 100, centred on its position (200, 100), so its box starts at
    // (100, 50).
    EXPECT_FLOAT_EQ(box.minX(), 100);
    EXPECT_FLOAT_EQ(box.minY(), 50);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    node->setScale(1);
    node->setRotation(90);
    box = node->getBoundingBox();
    // Width and height swap after a quarter turn. The tolerance allows for rounding in the
    // rotation.
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    // Clockwise: the node's right edge (x = 100) points down.
    const Vec2 right = node->convertToWorldSpace(Vec2(100, 25));
    // The point (100, 25) lies 50 to the right of the anchor at (50, 25). Turned clockwise it lies
    // 50 below the position instead: (200, 100 - 50).
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);
    EXPECT_NEAR(node->convertToNodeSpace(right).x, 100, 1e-3);
}

} // namespace
