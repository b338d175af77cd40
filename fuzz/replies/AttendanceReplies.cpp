// The attendance calendar's claim reply.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/AttendancePopup.h"

namespace {

void AttendanceReward(BaseScene* scene, std::string_view body) {
    if (AttendancePopup* calendar = AttendancePopup::create(eng::Size(621, 318))) {
        scene->addChild(calendar);
        calendar->Response_AttendanceReward(nullptr, fuzzing::Reply(body));
        // The stamp, then the reveal.
        fuzzing::RunFrames(60);
    }
}

const fuzzing::RegisterReply kAttendanceReward("attendance_reward", AttendanceReward);

} // namespace
