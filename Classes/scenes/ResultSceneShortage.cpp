// The extreme continue's gem shortage: the one place the result scene opens a shortage popup.

#include "scenes/ResultScene.h"

#include "app/CheckedFormat.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"

namespace {

const eng::Size kShortageSize(366, 272);
constexpr int kGemShortageText = 33010220;

} // namespace

void ResultScene::OpenGemShortage(int missing) {
    // The gem shortage with its one button, which only closes it: the text of the gems missing.
    const std::string text =
        CheckedFormat(GGGameData::sharedGameData()->GetStringData(kGemShortageText), missing);
    MessagePopup* popup = MessagePopup::create(kShortageSize, kPopupBtn2, text.c_str());
    if (!popup) {
        return;
    }
    popup->setTag(kTagNotEnoughPopup);
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    popup->SetDelegate(this);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetEnableDimLayer(true);
    addChild(popup, kPopupZOrder);
    popup->SetEnableParentTouch(false);
}
