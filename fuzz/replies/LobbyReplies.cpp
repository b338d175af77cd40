// The lobby's replies.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "scenes/PubScene.h"

namespace {

// Shares its name with a handler in EventListReplies.cpp; the unnamed namespaces keep them apart,
// and they register under different reply names.
void InstallAppReward(BaseScene* scene, std::string_view body) {
    if (PubScene* lobby = PubScene::create()) {
        scene->addChild(lobby);
        lobby->Response_InstallOtherAppReward(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kInstallAppReward("event_installappreward", InstallAppReward);

} // namespace
