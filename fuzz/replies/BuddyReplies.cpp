// The friends popup's replies, each on a popup opened with no friend data held.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/GGGameData.h"
#include "popups/social/BuddyLists.h"
#include "popups/social/BuddyPopup.h"

namespace {

// The response method is a template argument, so each one yields a plain function of the same
// signature that RegisterReply can take, while the setup is written once.
template <void (BuddyPopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Buddy(BaseScene* scene, std::string_view body) {
    // This map and the lists below are shared data that outlives a popup. Both are reset before
    // the popup is created, so that friends left by one input can't change what the next one does.
    GGGameData::sharedGameData()->m_mapBuddyInfo.clear();
    BuddyLists::Shared() = BuddyLists();
    if (BuddyPopup* friends = BuddyPopup::create(eng::Size(960, 640))) {
        // The popup joins the scene before the reply is delivered, so the handler runs on a popup
        // that has a parent.
        scene->addChild(friends);
        (friends->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

// Constructing these objects ties a reply name to its handler, so a new reply needs only another
// line here.
const fuzzing::RegisterReply kGetFriend("get_friend", Buddy<&BuddyPopup::Response_GetFriend>);
const fuzzing::RegisterReply kRandomFriend("get_randomfriend", Buddy<&BuddyPopup::Response_RandomFriend>);
const fuzzing::RegisterReply kWaitingFriend("get_requestwaitingfriend",
                                            Buddy<&BuddyPopup::Response_RequestWaitingFriend>);
const fuzzing::RegisterReply kRequestFriend("request_friend", Buddy<&BuddyPopup::Response_RequestFriend>);
const fuzzing::RegisterReply kAcceptFriend("accept_friend", Buddy<&BuddyPopup::Response_AcceptFriend>);
const fuzzing::RegisterReply kDenyFriend("deny_friend", Buddy<&BuddyPopup::Response_DenyFriend>);
const fuzzing::RegisterReply kDeleteFriend("delete_friend", Buddy<&BuddyPopup::Response_DeleteFriend>);
const fuzzing::RegisterReply kFindFriend("find_friend", Buddy<&BuddyPopup::Response_FindFriend>);
const fuzzing::RegisterReply kRecommendFriend("recommend_friend",
                                              Buddy<&BuddyPopup::Response_NicknameRecommend>);
const fuzzing::RegisterReply kSendBulra("send_bulratofriend", Buddy<&BuddyPopup::Response_SendBulraFriend>);

} // namespace
