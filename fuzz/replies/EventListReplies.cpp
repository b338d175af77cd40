// The event list's three reward replies, each after a tap on its banner.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/EventListPopup.h"

namespace {

// Gives each reply a newly created list, already attached to the scene with its parent type set.
// The result is null when creation fails, and the callers then skip the reply.
EventListPopup* OpenList(BaseScene* scene) {
    EventListPopup* list = EventListPopup::create(eng::Size());
    if (list) {
        list->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(list);
    }
    return list;
}

// The three handlers differ only in the response method they call. The popup stays in the scene
// afterwards; removing it is left to whoever owns the scene.
void EventReward(BaseScene* scene, std::string_view body) {
    if (EventListPopup* list = OpenList(scene)) {
        list->Response_EventReward(nullptr, fuzzing::Reply(body));
    }
}

void FbShareReward(BaseScene* scene, std::string_view body) {
    if (EventListPopup* list = OpenList(scene)) {
        list->Response_FbShareReward(nullptr, fuzzing::Reply(body));
    }
}

void InstallAppReward(BaseScene* scene, std::string_view body) {
    if (EventListPopup* list = OpenList(scene)) {
        list->Response_InstallAppReward(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kEventReward("eventlist_reward", EventReward);
const fuzzing::RegisterReply kFbShareReward("eventlist_fbsharereward", FbShareReward);
const fuzzing::RegisterReply kInstallAppReward("eventlist_installappreward", InstallAppReward);

} // namespace
