/*
 * Takes a snapshot of node properties that actions change, so that a test can build an expected
 * state, compare it with a real node and print both when they differ. The usual path is to apply
 * startState() to a node, run an action, then compare of() with an edited copy. The operators sit
 * in the type's own namespace, where GoogleTest's templates can find them.
 */
#pragma once

#include "nodes/Node.h"

#include <ostream>

namespace action_tests {

// What the actions change on a node, compared with small tolerances.
struct NodeState {
    eng::Vec2 position;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    // An int prints as a number, where a byte would print as a character.
    int opacity = 255;
    eng::Color3B color;
    bool visible = true;

    static NodeState of(const eng::Node& node) {
        // The values follow the order in which the fields are declared, so the two must change
        // together.
        return {node.getPosition(), node.getScaleX(), node.getScaleY(), node.getRotation(),
                node.getOpacity(),  node.getColor(),  node.isVisible()};
    }
    void applyTo(eng::Node& node) const {
        node.setPosition(position);
        node.setScale(scaleX, scaleY);
        node.setRotation(rotation);
        node.setOpacity(static_cast<std::uint8_t>(opacity));
        node.setColor(color);
        node.setVisible(visible);
    }
};

// This is a plain difference, so angles do not wrap: -10 and 350 count as different.
inline bool near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
// One step of slack covers rounding: half of 255 is 127.5, which may become 127 or 128.
inline bool nearChannel(int a, int b) {
    return std::abs(a - b) <= 1;
}

inline bool operator==(const NodeState& a, const NodeState& b) {
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) && near(a.scaleX, b.scaleX) &&
           near(a.scaleY, b.scaleY) && near(a.rotation, b.rotation) && nearChannel(a.opacity, b.opacity) &&
           nearChannel(a.color.r, b.color.r) && nearChannel(a.color.g, b.color.g) &&
           nearChannel(a.color.b, b.color.b) && a.visible == b.visible;
}

inline std::ostream& operator<<(std::ostream& out, const NodeState& s) {
    return out << "{pos (" << s.position.x << ", " << s.position.y << ") scale (" << s.scaleX << ", "
               << s.scaleY << ") rot " << s.rotation << " opacity " << s.opacity << " colour ("
               << int(s.color.r) << ", " << int(s.color.g) << ", " << int(s.color.b) << ") "
               << (s.visible ? "shown" : "hidden") << "}";
}

// The node the state tables start from: nothing at its default, so every change shows.
inline NodeState startState() {
    NodeState s;
    s.position = {10, 20};
    s.scaleX = s.scaleY = 2;
    s.rotation = 30;
    s.opacity = 200;
    s.color = {100, 100, 100};
    return s;
}

} // namespace action_tests
