/*
 * Sets the play state to idle, then replaces the running scene with the lobby; the sender is
 * ignored.
 */
#include "battle/FailedStageNotice.h"

#include "app/EmptyScene.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "scenes/PubScene.h"

void FailedStageNotice::DelegateClosePopup(eng::Ref*) {
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
}
