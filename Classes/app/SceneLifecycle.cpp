#include "app/SceneLifecycle.h"

// No scene layer class exists yet, so no child of a running scene can be asked to pause or
// resume; the first scene is a placeholder with nothing to pause.
void ForwardToSceneLayer(eng::Scene*, bool) {}
