#pragma once

#include "base/RefPtr.h"
#include "input/ScrollViewDelegate.h"
#include "nodes/Layer.h"

namespace eng {

// A view of `viewSize`, placed by its origin, onto a container node that slides under it. The
// content offset is the container's position in the view: the maximum offset (0, 0) shows the
// container's left and bottom ends, the minimum (view size minus the container's scaled size)
// its right and top ends. Where the container is smaller than the view the minimum wins, so a
// short list clamps to its top.
//
// A finger that goes down inside the view's rectangle (in world space, while the view runs, is
// visible with all its ancestors and its touch switch is on) drags the container along the
// scroll direction. The view is a targeted touch handler at priority 0 that never swallows, so
// a menu in the container sees the same touch. Bounceable (the default): a drag may pass the
// limits by up to kBounceRatio of the view size and slides back within them in
// kBounceBackDuration once the finger lifts, and offsets set by calls are taken as given. Not
// bounceable: drags and set offsets are clamped to the limits. There is no momentum after a lift.
//
// The delegate hears every change of the offset; a change the delegate makes while it is being
// told (clamping, say) is applied without telling it again. Children added to the view go into
// the container. With no container given the view makes an empty layer.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr float kAnimatedScrollDuration = 0.15f;
    static constexpr float kBounceBackDuration = 0.15f;
    static constexpr float kBounceRatio = 0.2f;

    // Null when the container already has a parent.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    // A window-sized view.
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container (removing the old one); the new one keeps its position as the offset.
    // A container that already has a parent is refused with a log line.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Animated: over kAnimatedScrollDuration. Either way a running animation stops first.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves linearly over `duration` seconds of scheduler time, one step a frame.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const { return container_->getPosition(); }
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(); }
    // The view's rectangle in world space, where its touches may start.
    Rect getViewRect() const;

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    std::string describe() const override { return "ScrollView"; }

private:
    // The offset kept within the limits widened by `margin` on every side.
    Vec2 clamped(Vec2 offset, Vec2 margin) const;
    // The offset with the axis the view does not scroll along left where it is.
    Vec2 alongDirection(Vec2 offset) const;
    void applyOffset(Vec2 offset);
    void stopAnimation();
    void stepAnimation(float dt);
    void endDrag(const Touch* touch);

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    bool notifying_ = false;
    const Touch* dragging_ = nullptr;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationDuration_ = 0;
    float animationElapsed_ = 0;
};

} // namespace eng
