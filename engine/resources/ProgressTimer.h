#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "resources/Sprite.h"

#include <string>

namespace eng {

// Shows part of its content (a sprite, or a label, which is no sprite on this layer) by a
// percentage (0..100, clamped).
//  - Radial: a sweep around the midpoint, clockwise from twelve o'clock (anticlockwise when
//    the direction is reversed).
//  - Bar: a rectangle growing from the midpoint; the bar change rate says how much each axis
//    takes part ((1, 0) grows only in x, so midpoint (0, y) fills from the left edge).
// Defaults: radial, 0 %, midpoint (0.5, 0.5), change rate (1, 1), not reversed. The timer
// holds its content (not as a child), takes its content size and passes colour and opacity on
// to it; it anchors at its centre.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null, with a log line, for a null content.
    static ProgressTimer* create(Node* content);
    bool initWithContent(Node* content);

    void setContent(Node* content);
    Node* getContent() const { return content_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    std::string describe() const override { return "ProgressTimer"; }

private:
    RefPtr<Node> content_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace eng
