// The training-ticket popup's purchase reply, which nothing asks for.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/XManTrainingBuyPopup.h"

namespace {

void BuyXmanSail(BaseScene* scene, std::string_view body) {
    // The index is put in the shared account before the popup exists, because create() is given
    // only a size and the reply carries only the body.
    GGGameData::sharedGameData()->m_AccountInfo.XManTrainingIdx = 72000301;
    if (XManTrainingBuyPopup* popup = XManTrainingBuyPopup::create(eng::Size())) {
        popup->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(popup);
        popup->Response_BuyXManSail(nullptr, fuzzing::Reply(body));
    }
}

// Registered by name like the rest, so an input can still reach this response.
const fuzzing::RegisterReply kBuyXmanSail("xman_training_buy", BuyXmanSail);

} // namespace
