/*
 * Builds a small popup of fixed size whose two buttons act through the shared game data. Start
 * writes the chosen mode and stage there and then replaces the scene; close resets one account
 * field and hands the rest to the base popup. Neither path waits for a reply, so both finish
 * within their callback.
 */
#include "scenes/ComboStagePopup.h"

#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/PopupParts.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "scenes/ReadyScene.h"

#include <cstdlib>

namespace {

const eng::Size kPopupSize(466, 326);
constexpr int kStartCaption = 33010281;
constexpr int kTitle = 34010121;
constexpr int kDescription = 34010122;

} // namespace

ComboStagePopup* ComboStagePopup::create(const eng::Size& size) {
    return eng::createWith<ComboStagePopup>([&](ComboStagePopup& popup) { return popup.initWithSize(size); });
}

bool ComboStagePopup::initWithSize(const eng::Size&) {
    if (!BasePopup::initWithSize(kPopupSize, "UI1/Popup/combo_popup.png", kPopupBtn10, true)) {
        return false;
    }
    eng::MenuItem* close = AddCloseButton();
    if (close) {
        close->setTarget(this, &ComboStagePopup::menuCloseCallback);
    }
    GGButtonItem* start = GGButtonItem::NewCreate(
        this, "common01_button_16", &ComboStagePopup::menuStartCallback, kStartCaption, 0, eng::Vec2());
    if (start) {
        start->setPosition(370, 47);
    }
    AddButtonMenu({close, start});
    // The x of 233 is half the frame's width of 466, so a change of kPopupSize means working these
    // positions out again.
    PopupParts::AddString(m_frame, kTitle, eng::Size(274, 40), eng::Vec2(233, 288));
    if (eng::LabelTTF* description =
            PopupParts::AddString(m_frame, kDescription, eng::Size(253, 60), eng::Vec2(154, 47))) {
        description->disableShadow();
    }
    return true;
}

void ComboStagePopup::menuStartCallback(eng::Ref*) {
    PopupParts::PlayClick();
    GGGameData* data = GGGameData::sharedGameData();
    // The scene factory takes no arguments, so mode and stage have to be in the game data before
    // the scene is replaced.
    data->StageKind = kStageKind_Combo;
    // lrand48 returns no negative number, so the remainder is 0 to 4 and the key 1 to 5: a draw of
    // 7 gives stage 3.
    data->StageKey = static_cast<int>(lrand48() % kComboStages) + 1;
    eng::Director::instance().replaceScene(EmptyScene<ReadyScene>::scene());
}

void ComboStagePopup::menuCloseCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    GGGameData::sharedGameData()->m_AccountInfo.XManTrainingResult = 0;
    BasePopup::ClosePopup(sender);
}
