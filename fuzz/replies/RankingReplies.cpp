// The ranking popup's replies.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/RankingPopup.h"

namespace {

void MyRank(BaseScene* scene, std::string_view body) {
    if (RankingPopup* ranking = RankingPopup::create()) {
        scene->addChild(ranking);
        ranking->Response_MyRank(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kMyRank("get_myrank2", MyRank);

} // namespace
