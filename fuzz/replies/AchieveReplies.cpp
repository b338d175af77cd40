// The achievements popup's claim reply.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/AchieveManager.h"
#include "popups/social/AchievePopup.h"

namespace {

void AchieveReward(BaseScene* scene, std::string_view body) {
    // The fixture table behind the inputs, loaded as the title scene would.
    static const bool loaded = AchieveManager::sharedAchieveManager()->LoadListAchieveData() != 0;
    (void)loaded;
    if (AchievePopup* achievements = AchievePopup::create(eng::Size(960, 640))) {
        scene->addChild(achievements);
        achievements->Response_AchieveReward(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kAchieveReward("get_achievereward", AchieveReward);

} // namespace
