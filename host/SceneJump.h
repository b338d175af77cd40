#pragma once

#include <string>

namespace eng {
class Scene;
}

// The scenes a host script can go to, by class name, each entered through its transition scene
// as the game itself changes scenes.
class SceneJump {
public:
    static bool isKnown(const std::string& name);
    // A new transition scene leading to the named scene; null for an unknown name.
    static eng::Scene* transitionTo(const std::string& name);
};
