// The battle's replies: an item used, a hunted X-Man or dragon's drop, each while a campaign battle runs.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "base/Director.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"

namespace {

template <void (PlayScene::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Battle(BaseScene*, std::string_view body) {
    GGGameData* game = GGGameData::sharedGameData();
    game->StageKind = kStageKind_FirstArea;
    game->StageKey = 1;
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = PlayScene::scene();
    director.replaceScene(scene);
    fuzzing::RunFrames(1);
    if (auto* battle =
            scene->getChildren().empty() ? nullptr : dynamic_cast<PlayScene*>(scene->getChildren().front())) {
        (battle->*kResponse)(nullptr, fuzzing::Reply(body));
    }
    fuzzing::RunFrames(2);
    // The battle is torn down here, so the next input starts from an idle game.
    director.replaceScene(eng::Scene::create());
    fuzzing::RunFrames(1);
    game->PlayState = kPlayState_Idle;
}

const fuzzing::RegisterReply kUseItem("use_item", Battle<&PlayScene::Response_UseItem>);
const fuzzing::RegisterReply kHuntXMan("hunt_xman", Battle<&PlayScene::Response_HuntXMan>);
const fuzzing::RegisterReply kHuntDragon("hunt_dragon", Battle<&PlayScene::Response_HuntDragon>);

} // namespace
