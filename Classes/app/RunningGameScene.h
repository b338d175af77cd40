#pragma once

class BaseScene;

// The running scene's first game scene: its first child that is a BaseScene of a kind other than -1 (not
// a transition or the loading scene); null when there is none.
BaseScene* RunningGameScene();
