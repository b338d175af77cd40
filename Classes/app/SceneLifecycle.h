#pragma once

namespace eng {
class Scene;
}

// Tells the running scene's layer that the app went to the background (or came back).
void ForwardToSceneLayer(eng::Scene* scene, bool background);
