// The mode entries' replies: the extreme scene's ranking and entry, the event-stage entry.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/GGGameData.h"
#include "scenes/EventStagePopup.h"
#include "scenes/ExtremeSelectScene.h"

namespace {

// One instance per response method, as both replies need the same freshly created scene.
template <void (ExtremeSelectScene::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Extreme(BaseScene* scene, std::string_view body) {
    // The ranking list lives in the shared game data, not in the scene, so rows from an earlier
    // input would still be there without this.
    GGGameData::sharedGameData()->m_vecRankingInfo.clear();
    if (ExtremeSelectScene* extreme = ExtremeSelectScene::create()) {
        scene->addChild(extreme);
        (extreme->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

// Needs no reset of shared data first, unlike the ranking above; a popup that can't be created
// simply skips the input.
void EventStage(BaseScene* scene, std::string_view body) {
    if (EventStagePopup* popup = EventStagePopup::create(eng::Size())) {
        scene->addChild(popup);
        popup->Response_EnterEventStage(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kRanking("extreme_get_ranking", Extreme<&ExtremeSelectScene::Response_Ranking>);
const fuzzing::RegisterReply kEnter("enter_extream", Extreme<&ExtremeSelectScene::Response_EnterExtream>);
const fuzzing::RegisterReply kEnterEvent("enter_eventstage", EventStage);

} // namespace
