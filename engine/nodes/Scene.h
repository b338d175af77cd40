#pragma once

#include "nodes/Node.h"

namespace eng {

// The root of a displayed tree: window-sized, placed by its origin.
class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;
    std::string describe() const override { return "Scene"; }
};

} // namespace eng
