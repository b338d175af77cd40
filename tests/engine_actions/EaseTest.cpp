/*
 * Checks easing wrappers, which bend the progress handed to an inner action. A table builds eases
 * by name; the curve tests start an ease around a probe directly, without the frame clock, and
 * read the progress that the probe received. Other tests put moves and sequences inside, to cover
 * reversal, overshoot, the final position and failed creation. An ease added to the table is
 * picked up at once by the end-point and reversal tests.
 */
#include "ActionTestSupport.h"

#include "actions/ActionMove.h"
#include "actions/Delay.h"
#include "actions/EaseBack.h"
#include "actions/EaseBounce.h"
#include "actions/EaseElastic.h"
#include "actions/EaseExponential.h"
#include "actions/EaseRate.h"
#include "actions/EaseSine.h"
#include "actions/Sequence.h"

#include <functional>
#include <stdexcept>

namespace action_tests {
namespace {

using MakeEase = std::function<eng::ActionEase*(eng::ActionInterval*)>;

// Pairs a curve with the text that finds it in the table and labels its failures; make wraps the
// given action in a new ease on each call.
struct NamedEase {
    const char* name;
    MakeEase make;
};

// Names must be unique, since the lookup returns the first match, and a number in a name is the
// argument passed to create. Test rows refer to these names, so rename both together.
const NamedEase kEases[] = {
    {"EaseIn 2", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 2); }},
    {"EaseIn 3", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 3); }},
    {"EaseOut 2", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 2); }},
    {"EaseInOut 2", [](eng::ActionInterval* a) { return eng::EaseInOut::create(a, 2); }},
    {"ExponentialIn", [](eng::ActionInterval* a) { return eng::EaseExponentialIn::create(a); }},
    {"ExponentialOut", [](eng::ActionInterval* a) { return eng::EaseExponentialOut::create(a); }},
    {"ExponentialInOut", [](eng::ActionInterval* a) { return eng::EaseExponentialInOut::create(a); }},
    {"SineIn", [](eng::ActionInterval* a) { return eng::EaseSineIn::create(a); }},
    {"SineOut", [](eng::ActionInterval* a) { return eng::EaseSineOut::create(a); }},
    {"SineInOut", [](eng::ActionInterval* a) { return eng::EaseSineInOut::create(a); }},
    {"ElasticIn", [](eng::ActionInterval* a) { return eng::EaseElasticIn::create(a); }},
    {"ElasticOut", [](eng::ActionInterval* a) { return eng::EaseElasticOut::create(a); }},
    {"ElasticInOut", [](eng::ActionInterval* a) { return eng::EaseElasticInOut::create(a); }},
    {"ElasticOut 0.45", [](eng::ActionInterval* a) { return eng::EaseElasticOut::create(a, 0.45f); }},
    {"BackIn", [](eng::ActionInterval* a) { return eng::EaseBackIn::create(a); }},
    {"BackOut", [](eng::ActionInterval* a) { return eng::EaseBackOut::create(a); }},
    {"BackInOut", [](eng::ActionInterval* a) { return eng::EaseBackInOut::create(a); }},
    {"BounceIn", [](eng::ActionInterval* a) { return eng::EaseBounceIn::create(a); }},
    {"BounceOut", [](eng::ActionInterval* a) { return eng::EaseBounceOut::create(a); }},
    {"BounceInOut", [](eng::ActionInterval* a) { return eng::EaseBounceInOut::create(a); }},
};

// Returns a reference into the static table, so it stays valid for the whole run. An unknown name
// throws, so a typo in a test row fails the test rather than skipping a curve.
const MakeEase& easeNamed(const std::string& name) {
    for (const NamedEase& ease : kEases) {
        if (name == ease.name) {
            return ease.make;
        }
    }
    throw std::invalid_argument("no ease " + name);
}

class EaseTest : public ActionTest {
protected:
    // What the inner action is given when the ease is at t.
    float innerProgress(const MakeEase& make, float t) {
        // Starting and updating the ease by hand reaches any t in one call. No frame runs before
        // lastProgress is read, so the pool is not drained and the probe, which this function does
        // not retain, still exists.
        Probe* probe = Probe::create("p", 1, &journal);
        eng::ActionEase* ease = make(probe);
        ease->startWithTarget(node);
        ease->update(t);
        return probe->lastProgress;
    }
};

TEST_F(EaseTest, CurvesGiveThePublishedValues) {
    // Values of the published easing equations, worked out independently.
    const struct {
        const char* ease;
        float t;
        float expected;
    } rows[] = {
        {"EaseIn 2", 0.25f, 0.0625f},
        {"EaseIn 2", 0.75f, 0.5625f},
        {"EaseIn 3", 0.5f, 0.125f},
        {"EaseOut 2", 0.25f, 0.4375f},
        {"EaseOut 2", 0.75f, 0.9375f},
        {"EaseInOut 2", 0.25f, 0.125f},
        {"EaseInOut 2", 0.75f, 0.875f},
        {"ExponentialIn", 0.25f, 0.005524f},
        {"ExponentialIn", 0.9f, 0.5f},
        {"ExponentialOut", 0.1f, 0.5f},
        {"ExponentialOut", 0.75f, 0.994476f},
        {"ExponentialInOut", 0.25f, 0.015625f},
        {"ExponentialInOut", 0.75f, 0.984375f},
        {"SineIn", 0.25f, 0.076120f},
        {"SineIn", 0.75f, 0.617317f},
        {"SineOut", 0.25f, 0.382683f},
        {"SineOut", 0.5f, 0.707107f},
        {"SineInOut", 0.25f, 0.146447f},
        {"SineInOut", 0.75f, 0.853553f},
        {"ElasticIn", 0.5f, -0.015625f},
        {"ElasticIn", 0.9f, -0.25f},
        {"ElasticOut", 0.1f, 1.25f},
        {"ElasticOut", 0.5f, 1.015625f},
        {"ElasticOut", 0.25f, 0.911612f},
        {"ElasticInOut", 0.25f, -0.007813f},
        {"ElasticInOut", 0.75f, 1.007812f},
        {"ElasticOut 0.45", 0.25f, 1.166116f},
        {"ElasticOut 0.45", 0.5f, 0.976061f},
        {"BackIn", 0.25f, -0.064137f},
        {"BackIn", 0.75f, 0.182590f},
        {"BackOut", 0.5f, 1.087697f},
        {"BackOut", 0.9f, 1.014314f},
        {"BackInOut", 0.25f, -0.099682f},
        {"BackInOut", 0.75f, 1.099682f},
        {"BounceIn", 0.25f, 0.027344f},
        {"BounceIn", 0.75f, 0.527344f},
        {"BounceOut", 0.25f, 0.472656f},
        {"BounceOut", 0.5f, 0.765625f},
        {"BounceOut", 0.9f, 0.988125f},
        {"BounceInOut", 0.25f, 0.117188f},
        {"BounceInOut", 0.75f, 0.882812f},
    };
    // The tolerance allows for six-decimal table values and float arithmetic. For EaseOut 2 at
    // 0.25, 1 - 0.75 * 0.75 gives 0.4375. Some results lie outside 0 to 1, such as 1.25 for
    // ElasticOut at 0.1, so an ease must pass them on without clamping.
    for (const auto& row : rows) {
        EXPECT_NEAR(innerProgress(easeNamed(row.ease), row.t), row.expected, 2e-5)
            << row.ease << " at t = " << row.t;
    }
}

TEST_F(EaseTest, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    for (const NamedEase& ease : kEases) {
        EXPECT_NEAR(innerProgress(ease.make, 0), 0.0f, 1e-6f) << ease.name;
        // The end is compared exactly, because any rounding left in the progress here would leave
        // the inner action short of its target or past it.
        EXPECT_EQ(innerProgress(ease.make, 1), 1.0f) << ease.name;
    }
}

TEST_F(EaseTest, InOutCurvesPassTheMiddle) {
    for (const char* name :
         {"EaseInOut 2", "ExponentialInOut", "SineInOut", "ElasticInOut", "BackInOut", "BounceInOut"}) {
        EXPECT_NEAR(innerProgress(easeNamed(name), 0.5f), 0.5f, 1e-6f) << name;
    }
}

// Played backwards, an eased move retraces itself: the reverse at t is the forward at 1 - t.
TEST_F(EaseTest, ReverseRetracesTheEasedMove) {
    eng::Node* other = eng::Node::create();
    for (const NamedEase& ease : kEases) {
        eng::ActionEase* forward = ease.make(eng::MoveBy::create(1, {100, 0}));
        eng::FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr) << ease.name;
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) {
            // A move starts from wherever its node stands, so both nodes are put back before each
            // restart. For EaseIn 2 at t = 0.3, the forward move at 0.7 stands at 49, and the
            // backward one must have come 51 back from 100.
            node->setPosition(0, 0);
            forward->startWithTarget(node);
            forward->update(1 - t);
            other->setPosition(100, 0);
            backward->startWithTarget(other);
            backward->update(t);
            EXPECT_NEAR(other->getPositionX(), node->getPositionX(), 1e-3) << ease.name << " at t = " << t;
        }
    }
}

TEST_F(EaseTest, AnOvershootingEaseShowsItsOvershootAndLandsOnTheEnd) {
    node->runAction(eng::EaseBackOut::create(eng::MoveBy::create(1, {100, 0})));
    float furthest = 0;
    for (int i = 0; i < 65; ++i) {
        frames(1);
        furthest = std::max(furthest, node->getPositionX());
    }
    // The node starts at x = 10. The curve gives about 1.088 at half time, so the move goes past
    // 118 before settling at 110.
    EXPECT_GT(furthest, 10 + 105);
    EXPECT_EQ(node->getPositionX(), 110);
}

TEST_F(EaseTest, AnEasedSequenceRunsItsTrailingInstant) {
    node->runAction(
        eng::EaseBounceOut::create(eng::Sequence::create(eng::Delay::create(1), mark(journal, "end"))));
    frames(1 + 64);
    // Comparing the whole journal also shows that the instant ran once, although the bounce moves
    // the inner progress back and forth.
    EXPECT_EQ(journal, (Journal{"end"}));
}

TEST_F(EaseTest, AnEaseWithoutAnActionFails) {
    EXPECT_EQ(eng::EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(eng::EaseIn::create(nullptr, 2), nullptr);
}

TEST_F(EaseTest, TheReverseOfAnEaseNeedsAReversibleInnerAction) {
    // A MoveTo gives no reverse, so the ease has nothing to wrap and returns null in turn.
    EXPECT_EQ(eng::EaseSineIn::create(eng::MoveTo::create(1, {0, 0}))->reverse(), nullptr);
}

} // namespace
} // namespace action_tests
