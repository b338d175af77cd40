// The daily reward's pick reply, and the reward it shows.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/DailyRewardPopup.h"

namespace {

void SelectDailyReward(BaseScene* scene, std::string_view body) {
    if (DailyRewardPopup* pick = DailyRewardPopup::create(eng::Size(621, 318))) {
        scene->addChild(pick);
        pick->Response_DailyReward(nullptr, fuzzing::Reply(body));
        // The clown's appearance, then the amount.
        fuzzing::RunFrames(130);
    }
}

const fuzzing::RegisterReply kSelectDailyReward("select_dailyreward", SelectDailyReward);

} // namespace
