/*
 * Keeps the scene tree: ordered child lists, the enter and exit calls that travel down them, and
 * the transforms worked out by walking up the parents. Timers and actions are not stored here but
 * handed to the director's scheduler and action manager with the node as their target. The
 * running_ flag links these parts: it decides whether a new child enters at once and whether new
 * timers and actions start paused.
 */
#include "nodes/Node.h"

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Log.h"
#include "input/Touch.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

Scheduler& scheduler() { return Director::instance().getScheduler(); }
ActionManager& actionManager() { return Director::instance().getActionManager(); }

} // namespace

Node::Node() = default;

Node::~Node() {
    // Children outlive their parent only when something else holds them.
    for (Node* child : children_) {
        if (running_) {
            child->onExit();
        }
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Scheduled callbacks hold a plain pointer to this node, so they must be gone before it is.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        Log::write("Node::addChild: null child ignored");
        return;
    }
    // A child is not moved between parents; it has to be removed from the old one first.
    if (child->parent_) {
        Log::write("Node::addChild: child already has a parent; ignored");
        return;
    }
    // The list holds plain pointers, so this is the tree's own reference, given back in
    // detachChild or the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    // Set before onEnter, so that the child can already reach its parent there.
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // upper_bound finds the first child with a greater z-order, which puts the newcomer behind its
    // equals. With orders 0, 0, 5, a new 0 goes in at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep it alive across onExit and cleanup, which may run user code.
    child->retain();
    // The index must be the child's current one. The child leaves the list before its onExit runs,
    // while parent_ stays set until cleanup is over.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (running_) {
        child->onExit();
    }
    // Without cleanup, timers and actions are merely paused and resume if the node is added again;
    // someone else must hold a reference for it to live that long.
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    child->release(); // the tree's reference
    child->release(); // ours
}

void Node::removeChild(Node* child, bool cleanup) {
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at != children_.end()) {
        detachChild(child, static_cast<std::size_t>(at - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Reads the list afresh each round, because onExit and cleanup may change it. Taking the last
    // child means nothing has to shift.
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) {
        return;
    }
    // The child keeps its reference and neither exits nor enters. Even with an unchanged z-order
    // it moves behind its equals: reordering the first of three children at 0 makes it the last.
    children_.erase(at);
    insertChild(child, zOrder);
}

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

// Scales, then rotates, then translates. For size 100 by 50, anchor (0.5, 0.5), scale 2, no
// rotation and position (200, 100), tx is 200 - 2 * 50 = 100 and ty is 100 - 2 * 25 = 50, so the
// node's middle (50, 25) lands on (200, 100).
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = ignoreAnchorPointForPosition_ ? Vec2() : getAnchorPointInPoints();
    // With y up, a positive angle in the matrix turns anticlockwise, hence the minus. At 90
    // degrees the node's x axis points down.
    const float radians = -rotation_ * kDegreesToRadians; // clockwise positive
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // The anchor point lands on the position.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The parent's transform goes outside the one gathered so far. Nothing is cached, so each
        // call costs one step per ancestor.
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Subtracts the anchor even where ignoreAnchorPointForPosition_ is set. With the anchor at
    // (50, 25), node point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void Node::onEnter() {
    // Set before the children enter: a child added during the loop is entered by addChild, and is
    // not in the copied list to be entered twice.
    running_ = true;
    resumeSchedulerAndActions();
    const auto children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const auto children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Only pauses; cleanup is what removes timers and actions.
    pauseSchedulerAndActions();
    running_ = false;
    const auto children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : children_) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    // The last argument starts the action paused on a node that is not running; onEnter resumes
    // it.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls update virtually, so a subclass only has to override it.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::scheduleKeyed(const std::string& key, ScheduleCallback callback, float interval, unsigned repeat,
                         float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::unscheduleKeyed(const std::string& key) { scheduler().unschedule(this, key); }

bool Node::isScheduledKeyed(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

std::string Node::describe() const { return "Node"; }

} // namespace eng
