#pragma once

namespace eng {
class Scene;
}

// Tells the running scene's layer that the app went to the background (or came back): the first
// child of the scene that is a base scene of kind 0 or more; other children are skipped, and a
// scene without one (intro, loading, transition) is not asked.
void ForwardToSceneLayer(eng::Scene* scene, bool background);
