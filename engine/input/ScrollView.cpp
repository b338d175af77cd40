/*
 * Scrolls by moving a container node, whose position is the only record of the current offset.
 * Drags, direct calls and animation steps all end in applyOffset(), which moves the container and
 * tells the delegate. Starting a drag or setting an offset first stops a running animation, and a
 * lift outside the limits starts one that slides back. A container must be set before offsets are
 * read or children added, as init() arranges.
 */
#include "input/ScrollView.h"

#include "base/Director.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"

#include <algorithm>

namespace eng {
namespace {

const char* const kAnimationKey = "ScrollView.animation";

// With a view of 300 and a container of 1000 the limits are -700 and 0: a value of -750 stays with
// margin 60 and becomes -700 with margin 0. A container of 200 gives a low limit of 100, and the
// high one is raised to 100 too.
float clampAxis(float value, float low, float high, float margin) {
    // Where the container is smaller than the view the low limit wins.
    high = std::max(high, low);
    return std::max(low - margin, std::min(high + margin, value));
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Director::instance().getWinSize(), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    setViewSize(viewSize);
    setContainer(container);
    if (!container_) {
        return false; // refused: it belongs to another parent
    }
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) {
        container = Layer::create();
    }
    if (container == container_.get()) {
        return;
    }
    if (container->getParent()) {
        Log::write("ScrollView::setContainer: the container already has a parent; ignored");
        return;
    }
    // A running animation would otherwise carry the new container along the old one's path.
    stopAnimation();
    if (container_) {
        removeChild(container_.get(), true);
    }
    container_ = container;
    // Anchored at its origin, the container's position is its lower left corner, as the limits
    // assume.
    container->setAnchorPoint(Vec2());
    // Named through Node because this class's own addChild() would add the container to itself.
    Node::addChild(container, container->getZOrder(), container->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    container_->addChild(child, zOrder, tag);
}

Vec2 ScrollView::minContainerOffset() const {
    // A container 400 wide at scale 2 in a view of 300 has a minimum of 300 - 800 = -500.
    const Size size = container_->getContentSize();
    return Vec2(viewSize_.width - size.width * container_->getScaleX(),
                viewSize_.height - size.height * container_->getScaleY());
}

Vec2 ScrollView::clamped(Vec2 offset, Vec2 margin) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return Vec2(clampAxis(offset.x, low.x, high.x, margin.x), clampAxis(offset.y, low.y, high.y, margin.y));
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::applyOffset(Vec2 offset) {
    if (offset == getContentOffset()) {
        return;
    }
    container_->setPosition(offset);
    if (delegate_ && !notifying_) {
        // The delegate may drop the last other reference to the view, and notifying_ is still
        // written after the call.
        RefPtr<ScrollView> self(this);
        notifying_ = true;
        delegate_->scrollViewDidScroll(this);
        notifying_ = false;
    }
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    stopAnimation();
    applyOffset(bounceable_ ? offset : clamped(offset, Vec2()));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    // The jump also keeps a zero divisor out of stepAnimation().
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    stopAnimation();
    animationFrom_ = getContentOffset();
    animationTo_ = bounceable_ ? offset : clamped(offset, Vec2());
    animationDuration_ = duration;
    animationElapsed_ = 0;
    scheduleKeyed(
        kAnimationKey, [this](float dt) { stepAnimation(dt); }, 0);
}

void ScrollView::stopAnimation() {
    unscheduleKeyed(kAnimationKey);
}

void ScrollView::stepAnimation(float dt) {
    animationElapsed_ += dt;
    // Capped at 1, so a long frame cannot overshoot. For a move from 0 to -90 in 0.15 s, 0.05 s
    // elapsed gives a third of the way, -30. At the end the target itself is used, free of
    // rounding.
    const float t = std::min(1.0f, animationElapsed_ / animationDuration_);
    const Vec2 offset = t >= 1 ? animationTo_ : animationFrom_ + (animationTo_ - animationFrom_) * t;
    // Stop before telling the delegate, which may start another animation.
    if (t >= 1) {
        stopAnimation();
    }
    applyOffset(offset);
}

void ScrollView::registerWithTouchDispatcher() {
    // A drag cut off by the touch switch going off never ended; forget it.
    dragging_ = nullptr;
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

bool ScrollView::touchBegan(Touch* touch, Event*) {
    if (dragging_ || !isTouchEnabled() || !isRunning() || !isVisibleInTree() ||
        !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    stopAnimation();
    dragging_ = touch;
    return true;
}

Vec2 ScrollView::alongDirection(Vec2 offset) const {
    const Vec2 current = getContentOffset();
    if (direction_ == Direction::Horizontal) {
        offset.y = current.y;
    } else if (direction_ == Direction::Vertical) {
        offset.x = current.x;
    }
    return offset;
}

void ScrollView::touchMoved(Touch* touch, Event*) {
    if (touch != dragging_) {
        return;
    }
    // Both points are converted to the view's space, so in a view drawn at scale 2 a finger
    // travelling 20 units moves the container by 10.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // A view of 300 by 200 lets a bounceable drag pass the limits by 60 and 40.
    const Vec2 margin = bounceable_ ? Vec2(viewSize_.width, viewSize_.height) * kBounceRatio : Vec2();
    // The locked axis is restored after clamping, so a drag never shifts it, even when it lies
    // outside its limits.
    applyOffset(alongDirection(clamped(getContentOffset() + delta, margin)));
}

void ScrollView::endDrag(const Touch* touch) {
    if (touch != dragging_) {
        return;
    }
    dragging_ = nullptr;
    const Vec2 settled = alongDirection(clamped(getContentOffset(), Vec2()));
    // With limits -700 and 0, a lift at 45 slides back to 0, while one at -200 stays put.
    if (settled != getContentOffset()) {
        setContentOffsetInDuration(settled, kBounceBackDuration);
    }
}

void ScrollView::touchEnded(Touch* touch, Event*) {
    endDrag(touch);
}

void ScrollView::touchCancelled(Touch* touch, Event*) {
    endDrag(touch);
}

void ScrollView::onExit() {
    // Leaving drops the drag without the slide back that endDrag() would start.
    dragging_ = nullptr;
    Layer::onExit();
}

} // namespace eng
