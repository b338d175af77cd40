// The result scene's replies, each with the result scene of its mode running, and the stage reward card's
// draw with the card open over the scene.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "nodes/Scene.h"
#include "scenes/ResultScene.h"
#include "scenes/RewardPopup.h"

namespace {

// The result scene of a won battle of that mode and stage, on screen.
ResultScene* RunResult(int kind, int key) {
    // ResultScene::scene() takes no arguments, so the mode, stage and outcome have to be in the
    // shared game data before it is called. They are written again for each input because that
    // data outlives the scene.
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kind;
    data->StageKey = key;
    data->m_BattleSuccess = 1;
    data->m_AccountInfo.AutoPlayResult = 0;
    eng::Scene* scene = ResultScene::scene();
    eng::Director::instance().replaceScene(scene);
    // The scene change is deferred to a director frame, so one frame runs before the result scene
    // is handed its reply.
    fuzzing::RunFrames(1);
    // An empty scene, or a first child of another class, gives null, and the caller then skips the
    // reply.
    return scene->getChildren().empty() ? nullptr : dynamic_cast<ResultScene*>(scene->getChildren().front());
}

// The scene passed in goes unused, since RunResult replaces the running one. Result<1, 10001,
// ...>, for example, runs with StageKind 1 and StageKey 10001.
template <int kKind, int kKey, void (ResultScene::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Result(BaseScene*, std::string_view body) {
    if (ResultScene* result = RunResult(kKind, kKey)) {
        (result->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

void SelectReward(BaseScene* scene, std::string_view body) {
    GGGameData* data = GGGameData::sharedGameData();
    // No result scene runs here, so the mode and stage are set by hand before the card is created.
    data->StageKind = kStageKind_FirstArea;
    data->StageKey = 6;
    if (RewardPopup* popup = RewardPopup::create(eng::Size(621, 318))) {
        scene->addChild(popup, 61);
        popup->Response_Reward(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kResultPlay("result_play", Result<2, 6, &ResultScene::Response_ResultPlay>);
const fuzzing::RegisterReply kAutoPlay("result_autoplay",
                                       Result<2, 3, &ResultScene::Response_ResultAutoPlay>);
const fuzzing::RegisterReply kExtreme("result_newextreamstageplay",
                                      Result<1, 10001, &ResultScene::Response_ResultNewExtreamStagePlay>);
const fuzzing::RegisterReply kEvent("result_eventstageplay",
                                    Result<100, 20001, &ResultScene::Response_ResultEventStagePlay>);
const fuzzing::RegisterReply kAchieve("play_achieve", Result<2, 6, &ResultScene::Response_PlayAchieve>);
const fuzzing::RegisterReply kOpenStage("open_newstage", Result<2, 6, &ResultScene::Response_OpenNewStage>);
const fuzzing::RegisterReply kSelectReward("select_reward", SelectReward);

} // namespace
