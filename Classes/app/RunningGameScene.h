#pragma once

class BaseScene;

// The running scene's first game layer (a BaseScene whose SceneKind is not -1): the one whose top bar a
// purchase refreshes and where popups go that have no popup to sit on. Null while none runs (a transition).
BaseScene* RunningGameScene();
