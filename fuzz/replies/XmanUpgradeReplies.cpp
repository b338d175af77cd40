// The X-Man slot machine's two upgrade replies, which nothing asks for, on the screen opened for slot 1.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/cards_shop/XmanUpgradePopup.h"

namespace {

template <void (XmanUpgradePopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Reply(BaseScene* scene, std::string_view body) {
    if (XmanUpgradePopup* popup = XmanUpgradePopup::create(1)) {
        popup->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(popup);
        (popup->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kGold("xman_gold_upgrade", Reply<&XmanUpgradePopup::Response_GoldXmanUpgrade>);
const fuzzing::RegisterReply kGem("xman_gem_upgrade", Reply<&XmanUpgradePopup::Response_GemXmanUpgrade>);

} // namespace
