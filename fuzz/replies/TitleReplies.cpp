// The title scene's start-up replies, each on a title running inside the fresh scene.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "scenes/NicknamePopup.h"
#include "scenes/TitleScene.h"

namespace {

using TitleResponse = void (TitleScene::*)(eng::HttpClient*, eng::HttpResponse*);

// Adding the title to the scene before returning it means the replies reach a title that is
// already attached.
TitleScene* RunTitle(BaseScene* scene) {
    TitleScene* title = TitleScene::create();
    if (title) {
        scene->addChild(title);
    }
    return title;
}

// The response is a compile-time argument, which leaves a function with the plain signature that
// registration expects.
template <TitleResponse kResponse> void Title(BaseScene* scene, std::string_view body) {
    if (TitleScene* title = RunTitle(scene)) {
        (title->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

// The name's reply closes the nickname popup the title opened for a new account.
void Nickname(BaseScene* scene, std::string_view body) {
    TitleScene* title = RunTitle(scene);
    if (!title) {
        return;
    }
    if (NicknamePopup* popup = NicknamePopup::create(eng::Size(365, 274))) {
        // The popup carries the title's own tag constant and becomes its child, so the title can
        // look it up when the name's reply arrives.
        popup->setTag(TitleScene::kTagNickname);
        popup->SetParentType(title, POPUP_PARENT_SCENE);
        title->addChild(popup);
    }
    // The reply is fed even if the popup could not be created, so the title then handles it with
    // no popup open.
    title->Response_Nickname(nullptr, fuzzing::Reply(body));
}

const fuzzing::RegisterReply kUrlInfo("URLInfo", Title<&TitleScene::Response_URLInfo>);
const fuzzing::RegisterReply kVersion("check_newversion", Title<&TitleScene::Response_CheckVersion>);
const fuzzing::RegisterReply kLogin("login_kav", Title<&TitleScene::Response_Login>);
const fuzzing::RegisterReply kNickname("change_nickname", Nickname);
const fuzzing::RegisterReply kUserInfo("get_userinfo", Title<&TitleScene::Response_UserInfo>);

} // namespace
