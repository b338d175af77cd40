/*
 * Tests actions that take no time: placing, showing, hiding, toggling, flipping and calling back.
 * A node runs the action, one frame passes, and the test checks the node, the arguments a handler
 * saw, or how many references are held. A frame also drains the reference pool, so tests that look
 * at a handler afterwards retain it first and release it at the end.
 */
#include "ActionTestSupport.h"

#include "actions/ActionFlip.h"
#include "actions/ActionVisibility.h"
#include "actions/CallbackAction.h"
#include "actions/Place.h"
#include "base/Log.h"

namespace action_tests {
namespace {

using namespace eng;

// A node that keeps its flips, as sprites do.
class FlippableNode : public Node {
public:
    ENG_CREATE_FUNC(FlippableNode)
    void setFlippedX(bool flipped) override { flippedX_ = flipped; }
    void setFlippedY(bool flipped) override { flippedY_ = flipped; }
    bool isFlippedX() const override { return flippedX_; }
    bool isFlippedY() const override { return flippedY_; }

private:
    bool flippedX_ = false;
    bool flippedY_ = false;
};

// The handlers of a game object, each noting how it was called.
class Handler : public Node {
public:
    ENG_CREATE_FUNC(Handler)
    void plain() { calls.push_back("plain"); }
    // A mismatch is logged as text rather than asserted, so it shows up when the test compares the
    // whole calls list.
    void withNode(Node* node) { calls.push_back(node == expectedNode ? "node" : "wrong node"); }
    void withData(Node* node, void* data) {
        calls.push_back(node == expectedNode && data == expectedData ? "node and data" : "wrong arguments");
    }

    Journal calls;
    // This and expectedData are compared by address only and must be set before the call-backs
    // run; while it is null, a real node counts as wrong.
    Node* expectedNode = nullptr;
    void* expectedData = nullptr;
};

class InstantActionsTest : public ActionTest {};

TEST_F(InstantActionsTest, HappenOnTheFirstStep) {
    FlippableNode* sprite = FlippableNode::create();
    scene->addChild(sprite);
    sprite->setVisible(false);
    // The rows share one sprite and depend on their order. Show reveals the hidden sprite, Hide
    // conceals it and ToggleVisibility reveals it again, so Show reversed, which hides, has
    // something visible to act on. FlipX back likewise needs the earlier FlipX to have set the
    // flip.
    const struct {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<bool()> happened;
    } rows[] = {
        {"Place",
         [] {
             return Place::create({300, 400});
         },
         [&] { return sprite->getPosition() == Vec2(300, 400); }},
        {"Show", [] { return Show::create(); }, [&] { return sprite->isVisible(); }},
        {"Hide", [] { return Hide::create(); }, [&] { return !sprite->isVisible(); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, [&] { return sprite->isVisible(); }},
        {"FlipX", [] { return FlipX::create(true); },
         [&] { return sprite->isFlippedX() && !sprite->isFlippedY(); }},
        {"FlipY", [] { return FlipY::create(true); }, [&] { return sprite->isFlippedY(); }},
        {"FlipX back", [] { return FlipX::create(true)->reverse(); }, [&] { return !sprite->isFlippedX(); }},
        {"Show reversed", [] { return Show::create()->reverse(); }, [&] { return !sprite->isVisible(); }},
    };
    for (const auto& row : rows) {
        sprite->runAction(row.make());
        frames(1);
        EXPECT_TRUE(row.happened()) << row.name;
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << row.name;
    }
}

TEST_F(InstantActionsTest, PlainNodesIgnoreFlips) {
    node->runAction(FlipX::create(true));
    frames(1);
    // The action runs on a plain node too; keeping the flip is left to classes that override the
    // setters, as FlippableNode does.
    EXPECT_FALSE(node->isFlippedX());
}

TEST_F(InstantActionsTest, CallBackFormsGetTheirArguments) {
    int data = 0;
    Handler* handler = Handler::create();
    handler->retain(); // looked at after the call-backs, its other holders, are gone
    handler->expectedNode = node;
    handler->expectedData = &data;
    Node* seen = nullptr;
    void* seenData = nullptr;
    int plainCalls = 0;
    // The lambdas write to locals by reference, so all six actions have to finish in the single
    // frame below, before the test returns.
    node->runAction(CallbackAction::create([&] { ++plainCalls; }));
    node->runAction(CallbackAction::create([&](Node* n) { seen = n; }));
    node->runAction(CallbackAction::create([&](Node*, void* d) { seenData = d; }, &data));
    node->runAction(CallbackAction::create(handler, &Handler::plain));
    node->runAction(CallbackAction::create(handler, &Handler::withNode));
    node->runAction(CallbackAction::create(handler, &Handler::withData, &data));
    frames(1);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(seenData, &data);
    EXPECT_EQ(handler->calls, (Journal{"plain", "node", "node and data"}));
    handler->release();
}

TEST_F(InstantActionsTest, AMemberCallBackRetainsItsTargetWhileItExists) {
    Handler* handler = Handler::create();
    handler->retain();
    // Counts the creator's reference, still held by the pool, and the test's own. Each call-back
    // adds one, so the copy brings the total to before + 2.
    const unsigned before = handler->referenceCount();
    CallbackAction* call = CallbackAction::create(handler, &Handler::plain);
    call->retain();
    EXPECT_EQ(handler->referenceCount(), before + 1);
    CallbackAction* copy = call->clone();
    copy->retain();
    EXPECT_EQ(handler->referenceCount(), before + 2);
    EXPECT_EQ(copy->getHandlerTarget(), handler);
    // These only undo the test's own retains. The pool still holds both call-backs until the frame
    // below, which destroys them and so gives back their references to the handler.
    call->release();
    copy->release();
    frames(1); // drains the pool
    EXPECT_EQ(handler->referenceCount(), before - 1) << "the pool gave back the creator's reference too";
    handler->release();
}

TEST_F(InstantActionsTest, ACallBackWithoutAFunctionOrTargetFails) {
    EXPECT_EQ(CallbackAction::create(std::function<void()>()), nullptr);
    EXPECT_TRUE(Log::contains("CallbackAction: no call-back given"));
    EXPECT_EQ(CallbackAction::create(static_cast<Handler*>(nullptr), &Handler::plain), nullptr);
    EXPECT_TRUE(Log::contains("CallbackAction: member handler without a target"));
}

} // namespace
} // namespace action_tests
