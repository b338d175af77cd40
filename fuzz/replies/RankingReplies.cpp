// The player ranking's and the country ranking's replies.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/GGGameData.h"
#include "popups/social/NationRankLists.h"
#include "popups/social/RankingNationPopup.h"
#include "popups/social/RankingPopup.h"

namespace {

// One template serves the popup's three replies, which differ only in the member that gets the
// body.
template <void (RankingPopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Ranking(BaseScene* scene, std::string_view body) {
    // The list belongs to the shared game data and outlives the popup, so entries from an earlier
    // input would otherwise still be there.
    GGGameData::sharedGameData()->m_vecRankingInfo.clear();
    if (RankingPopup* ranking = RankingPopup::create()) {
        scene->addChild(ranking);
        (ranking->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

void RankingNation(BaseScene* scene, std::string_view body) {
    // Shared() gives access to lists that outlast a single popup; assigning a fresh object makes
    // the outcome depend on this body alone.
    NationRankLists::Shared() = NationRankLists();
    if (RankingNationPopup* ranking = RankingNationPopup::create()) {
        scene->addChild(ranking);
        ranking->Response_RankingNation(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kMyRank("get_myrank2", Ranking<&RankingPopup::Response_MyRank>);
const fuzzing::RegisterReply kRanking("get_ranking", Ranking<&RankingPopup::Response_Ranking>);
const fuzzing::RegisterReply kOldRanking("get_oldranking", Ranking<&RankingPopup::Response_OldRanking>);
const fuzzing::RegisterReply kRankingNation("get_rankingnation", RankingNation);

} // namespace
