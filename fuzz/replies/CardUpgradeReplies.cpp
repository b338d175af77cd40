// The fusion screen's replies: the fusion, fed with a target and a material chosen and its animation
// played out, and the card pack bought from the screen.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/CardUpgradePopup.h"

namespace {

// Two cards of the first X-Man, so that a target and a material can be chosen.
constexpr int kCards[] = {880001, 880002};
// Long enough for the materials to fly in and the bar to fill.
constexpr int kAnimationFrames = 90;

CardUpgradePopup* OpenFusion(BaseScene* scene) {
    GGGameData* data = GGGameData::sharedGameData();
    for (const int number : kCards) {
        if (!data->GetAccountXmanCardInfo(number)) {
            data->SetAccountXmanCardInfo(XmanCardInfo{number, 72000100, 1, 0, 0, 0});
        }
    }
    CardUpgradePopup* popup = CardUpgradePopup::create(0);
    if (popup) {
        popup->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(popup, kPopupZOrder);
    }
    return popup;
}

void Fusion(BaseScene* scene, std::string_view body) {
    CardUpgradePopup* popup = OpenFusion(scene);
    if (!popup) {
        return;
    }
    for (const CardItem& card : std::vector<CardItem>(popup->GetInventory())) {
        if (card.DBIdx == kCards[0] || card.DBIdx == kCards[1]) {
            popup->SelectInvCardCallBack(card.node);
        }
    }
    popup->Response_MixXManCard(nullptr, fuzzing::Reply(body));
    fuzzing::RunFrames(kAnimationFrames);
}

void CardPack(BaseScene* scene, std::string_view body) {
    if (CardUpgradePopup* popup = OpenFusion(scene)) {
        popup->Response_BuyXManCard(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kMix("mix_xmancard", Fusion);
const fuzzing::RegisterReply kBuyCards("fusion_buy_xmancard", CardPack);

} // namespace
