/*
 * Runs actions on nodes frame by frame and compares recorded node states, to check that clones and
 * reverses behave as their originals do. The clone test follows an original, an undisturbed twin
 * and a clone started later; the reverse test plays an action forward, then its reverse on the
 * same node, and reads one recording backwards against the other. Each recording begins from the
 * state that startState() applies, so differences come from the actions. The last test covers
 * actions that cannot be reversed and give null.
 */
#include "ActionTestSupport.h"
#include "NodeState.h"

#include "actions/ActionBezier.h"
#include "actions/ActionFade.h"
#include "actions/ActionFlip.h"
#include "actions/ActionJump.h"
#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/ActionTint.h"
#include "actions/ActionVisibility.h"
#include "actions/Blink.h"
#include "actions/Delay.h"
#include "actions/EaseBack.h"
#include "actions/EaseElastic.h"
#include "actions/EaseRate.h"
#include "actions/EaseSine.h"
#include "actions/Place.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"

#include <functional>

namespace action_tests {
namespace {

using namespace eng;

// A call-back that changes the node in a way the state shows.
CallbackAction* nudge() {
    // Adds to the present rotation, so a call that is missed or made twice leaves the node 10
    // degrees off. The node comes in as an argument, which lets a clone turn its own node and not
    // the original's.
    return CallbackAction::create([](Node* n) { n->setRotation(n->getRotation() + 10); });
}

// Holds a factory and not an action, because the clone test needs two separate actions from each
// row.
struct MadeAction {
    const char* name;
    std::function<Action*()> make;
};

// Covers instants, timed actions, nested ones and one that never ends. Rows with nudge() or other
// instants inside check that a clone fires them at its own times, not at those of the original.
const MadeAction kAllActions[] = {
    {"MoveBy",
     [] {
         return MoveBy::create(1, {100, 40});
     }},
    {"MoveTo",
     [] {
         return MoveTo::create(1, {100, 40});
     }},
    {"ScaleTo", [] { return ScaleTo::create(1, 3, 4); }},
    {"ScaleBy", [] { return ScaleBy::create(1, 0.5f); }},
    {"RotateTo", [] { return RotateTo::create(1, 200); }},
    {"RotateBy", [] { return RotateBy::create(1, 200); }},
    {"FadeTo", [] { return FadeTo::create(1, 10); }},
    {"FadeIn", [] { return FadeIn::create(1); }},
    {"FadeOut", [] { return FadeOut::create(1); }},
    {"TintTo", [] { return TintTo::create(1, 0, 50, 250); }},
    {"TintBy", [] { return TintBy::create(1, 50, -50, 20); }},
    {"JumpBy",
     [] {
         return JumpBy::create(1, {100, 0}, 30, 2);
     }},
    {"JumpTo",
     [] {
         return JumpTo::create(1, {100, 0}, 30, 2);
     }},
    {"BezierBy",
     [] {
         return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
     }},
    {"BezierTo",
     [] {
         return BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}});
     }},
    {"Blink", [] { return Blink::create(1, 5); }},
    {"Delay then place",
     [] {
         return Sequence::create(Delay::create(0.5f), Place::create({5, 5}));
     }},
    {"Show, hide, toggle",
     [] {
         // Hidden at the start, shown after 0.3 s and hidden again by the toggle after 0.6 s, so
         // every step changes the visible state.
         return Sequence::create(Hide::create(), Delay::create(0.3f), Show::create(), Delay::create(0.3f),
                                 ToggleVisibility::create());
     }},
    {"FlipX", [] { return FlipX::create(true); }},
    {"CallbackAction",
     [] { return Sequence::create(Delay::create(0.25f), nudge(), Delay::create(0.25f), nudge()); }},
    {"Sequence",
     [] {
         return Sequence::create(MoveBy::create(0.5f, {50, 0}), nudge(), ScaleBy::create(0.5f, 2));
     }},
    {"Spawn",
     [] {
         return Spawn::create(MoveBy::create(1, {50, 0}), RotateBy::create(0.5f, 90), nudge());
     }},
    {"Repeat",
     [] {
         // Three rounds of 0.25 s: the node ends 30 further along x and 30 degrees further round.
         // A clone that copied the rounds already done would stop short of that.
         return Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), nudge()), 3);
     }},
    {"RepeatForever",
     [] { return RepeatForever::create(Sequence::create(RotateBy::create(0.25f, 45), nudge())); }},
    {"EaseElasticOut",
     [] {
         return EaseElasticOut::create(MoveBy::create(1, {100, 0}));
     }},
    {"EaseInOut", [] { return EaseInOut::create(ScaleTo::create(1, 5), 3); }},
};

class CloneReverseTest : public ActionTest {
protected:
    // The returned node belongs to the scene. It gets the start state before any action runs,
    // which makes the recordings of different nodes comparable.
    Node* addNode() {
        Node* n = Node::create();
        startState().applyTo(*n);
        scene->addChild(n);
        return n;
    }
};

// A clone taken while the original runs starts afresh on its own node and goes through the same
// states; the original goes on as if nothing had happened.
TEST_F(CloneReverseTest, AClonePlaysTheSameAndLeavesTheOriginalAlone) {
    // The clone is taken after 16 frames, when the longer actions are still under way and an
    // instant such as FlipX is long done. That leaves 74 frames in which to follow the clone.
    constexpr int kLead = 16;
    constexpr int kFrames = 90;
    for (const MadeAction& made : kAllActions) {
        Node* original = addNode();
        Node* untouched = addNode();
        Node* copied = addNode();
        Action* action = made.make();
        action->retain(); // cloned after it may have finished
        original->runAction(action);
        // The control: the same kind of action, never cloned. If clone() disturbed the original,
        // the two recordings would part from frame 16 on.
        untouched->runAction(made.make());
        std::vector<NodeState> originalStates, untouchedStates, copiedStates;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kLead) {
                // Started before the frame is stepped, so the clone's first recorded state is that
                // of frame 16 and lines up with the original's frame 0.
                copied->runAction(action->clone());
            }
            frames(1);
            originalStates.push_back(NodeState::of(*original));
            untouchedStates.push_back(NodeState::of(*untouched));
            copiedStates.push_back(NodeState::of(*copied));
        }
        EXPECT_EQ(originalStates, untouchedStates) << made.name;
        for (int frame = kLead; frame < kFrames; ++frame) {
            // Shifted by the lead: frame 16 of the copy against frame 0 of the original, up to
            // frame 89 against frame 73. Earlier entries of the copy show a node at rest and are
            // not compared.
            ASSERT_EQ(copiedStates[frame], originalStates[frame - kLead]) << made.name << " frame " << frame;
        }
        action->release();
        // Takes the nodes out before the next row, whose actions run on new ones; this also
        // matters for RepeatForever, which would not end by itself.
        original->removeFromParent();
        untouched->removeFromParent();
        copied->removeFromParent();
    }
}

// Played from where the forward action ended, the reverse retraces it: its state at s is the
// forward state at duration - s.
TEST_F(CloneReverseTest, AReverseRetracesTheAction) {
    const struct {
        const char* name;
        std::function<FiniteTimeAction*()> make; // lasting 1 s
    } rows[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(1, {100, 40});
         }},
        {"ScaleBy", [] { return ScaleBy::create(1, 0.5f, 3); }},
        {"RotateBy", [] { return RotateBy::create(1, -200); }},
        {"TintBy", [] { return TintBy::create(1, 50, -50, 20); }},
        {"FadeOut", [] { return FadeOut::create(1); }},
        {"JumpBy",
         [] {
             return JumpBy::create(1, {100, 0}, 30, 3);
         }},
        {"BezierBy",
         [] {
             return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
         }},
        {"Sequence",
         [] {
             // The parts differ in length, so the reverse must change their order too: scale back
             // for 0.75 s, then move back for 0.25 s.
             return Sequence::create(MoveBy::create(0.25f, {50, 0}), ScaleBy::create(0.75f, 2));
         }},
        {"Spawn of unequal parts",
         [] {
             // The rotation is over after 0.5 s and then holds. Retracing that means the reverse
             // has to wait 0.5 s before it turns back, while the move runs the whole time.
             return Spawn::create(MoveBy::create(1, {50, 0}), RotateBy::create(0.5f, 90));
         }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.25f, {10, 5}), 4);
         }},
        {"EaseSineIn",
         [] {
             return EaseSineIn::create(MoveBy::create(1, {100, 0}));
         }},
        {"EaseIn", [] { return EaseIn::create(RotateBy::create(1, 90), 2.5f); }},
        {"EaseElasticOut",
         [] {
             return EaseElasticOut::create(MoveBy::create(1, {100, 0}));
         }},
        {"EaseBackInOut", [] { return EaseBackInOut::create(ScaleBy::create(1, 3)); }},
    };
    // The mirror comparison works only if 64 steps span exactly the 1 s that each action lasts.
    // The loops run to kSteps inclusive, giving 65 states, because both the start and the end are
    // recorded.
    constexpr int kSteps = 64;
    for (const auto& row : rows) {
        FiniteTimeAction* forward = row.make();
        // Taken before the forward action has run, so the reverse cannot depend on values that are
        // set at the start.
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr) << row.name;
        backward->retain(); // run after the pool has been drained
        EXPECT_EQ(backward->getDuration(), forward->getDuration()) << row.name;
        startState().applyTo(*node);
        std::vector<NodeState> there, back;
        node->runAction(forward);
        for (int i = 0; i <= kSteps; ++i) {
            frames(1);
            there.push_back(NodeState::of(*node));
        }
        node->runAction(backward);
        // Balances the retain above, once the node has been given the action to run.
        backward->release();
        for (int i = 0; i <= kSteps; ++i) {
            frames(1);
            back.push_back(NodeState::of(*node));
        }
        for (int i = 0; i <= kSteps; ++i) {
            // Step 0 of the way back must equal the last forward state, there[64], and step 64 the
            // first, there[0].
            ASSERT_EQ(back[i], there[kSteps - i]) << row.name << " step " << i;
        }
    }
}

TEST_F(CloneReverseTest, AbsoluteActionsHaveNoReverse) {
    const std::function<FiniteTimeAction*()> absolute[] = {
        [] {
            return MoveTo::create(1, {1, 1});
        },
        [] { return ScaleTo::create(1, 2); },
        [] { return RotateTo::create(1, 90); },
        [] { return FadeTo::create(1, 9); },
        [] { return TintTo::create(1, 1, 2, 3); },
        [] {
            return JumpTo::create(1, {1, 1}, 5, 1);
        },
        [] { return BezierTo::create(1, {}); },
        [] {
            return Place::create({1, 1});
        },
        [] {
            // MoveBy alone could be reversed; the MoveTo beside it is enough to make the whole
            // sequence give null and log the message checked below.
            return Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {1, 1}));
        },
    };
    for (const auto& make : absolute) {
        EXPECT_EQ(make()->reverse(), nullptr);
    }
    EXPECT_TRUE(eng::Log::contains("Sequence: a part has no reverse"));
}

} // namespace
} // namespace action_tests
