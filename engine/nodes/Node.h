#pragma once

#include "base/Create.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Scheduler.h"

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {

class Action;
class Touch;

// A node of the scene graph. Children are kept sorted by z-order, then by order of addition;
// that is also their update and draw order. Positions are design units with y up; rotation is
// in degrees, clockwise positive. Actions and timers run only while the node is in the running
// scene (between onEnter and onExit); cleanup stops them for good.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ENG_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init();

    // Tree.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }

    // State.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // The anchor in points (anchor times content size).
    Vec2 getAnchorPointInPoints() const;
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The x scale; the game uses uniform scales where it reads one.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Flipping is drawn by sprites; other nodes ignore it and report false.
    virtual void setFlippedX(bool) {}
    virtual void setFlippedY(bool) {}
    virtual bool isFlippedX() const { return false; }
    virtual bool isFlippedY() const { return false; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // Geometry. The bounding box is in the parent's space, after anchor, scale and rotation.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The node-space point relative to the anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Life.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timers of this node and its children for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling. Member handlers of the node's own class; the handler's address is its key.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    template <class T>
    void schedule(void (T::*handler)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleKeyed(handlerKey(handler), [self, handler](float dt) { (self->*handler)(dt); }, interval, repeat,
                      delay);
    }
    template <class T> void scheduleOnce(void (T::*handler)(float), float delay) {
        schedule(handler, 0, 0, delay);
    }
    template <class T> void unschedule(void (T::*handler)(float)) { unscheduleKeyed(handlerKey(handler)); }
    template <class T> bool isScheduled(void (T::*handler)(float)) const {
        return isScheduledKeyed(handlerKey(handler));
    }
    // Timers named by text, for handlers that are not members.
    void scheduleKeyed(const std::string& key, ScheduleCallback callback, float interval,
                       unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void unscheduleKeyed(const std::string& key);
    bool isScheduledKeyed(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing is headless; a renderer walks the tree itself.
    virtual std::string describe() const;

protected:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    // Layers and scenes place their origin, not their anchor, at the position.
    bool ignoreAnchorPointForPosition_ = false;

private:
    template <class T> static std::string handlerKey(void (T::*handler)(float)) {
        std::string key(sizeof handler, '\0');
        std::memcpy(key.data(), &handler, sizeof handler);
        return std::string("\x01") + typeid(T).name() + key;
    }

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Size contentSize_;
    bool running_ = false;
    void* userData_ = nullptr;
};

} // namespace eng
