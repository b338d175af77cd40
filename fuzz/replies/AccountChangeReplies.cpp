// The account change popup's reply, with the popup open over the settings as the player meets it.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/SettingPopup.h"

namespace {

void ChangeLoginType(BaseScene* scene, std::string_view body) {
    SettingPopup* settings = SettingPopup::create(eng::Size(960, 640));
    AccountChangePopup* change = AccountChangePopup::create();
    if (!settings || !change) {
        return;
    }
    settings->SetParentType(scene, POPUP_PARENT_SCENE);
    scene->addChild(settings, kPopupZOrder);
    change->SetParentType(settings, POPUP_PARENT_POPUP);
    settings->addChild(change, kPopupZOrderOverPopup);
    change->Response_ChangeLoginType(nullptr, fuzzing::Reply(body));
}

const fuzzing::RegisterReply kChangeLoginType("change_logintype", ChangeLoginType);

} // namespace
