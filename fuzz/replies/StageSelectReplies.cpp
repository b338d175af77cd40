// The stage page's auto play and the auto-play popup's resets, with the page of a three-star castle shown
// over the scene as the stage map shows it, and the popup open on the page.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "scenes/AutoPlayPopup.h"
#include "scenes/NewStageSelectPage.h"

namespace {

constexpr int kCastle = 3;
constexpr int kPageZOrder = 62;

// Builds the state both kinds of handler start from, and returns null if the page can't be
// created.
NewStageSelectPage* ShownPage(BaseScene* scene) {
    GGGameData* data = GGGameData::sharedGameData();
    // The castle is added first because the next line dereferences its stage info without a check.
    data->AddStage(kCastle);
    // Taking the count from the page's own constant keeps this castle in step with the page if
    // that number changes.
    data->GetStageInfoWithCastleNum(kCastle)->Star = NewStageSelectPage::kAutoPlayStars;
    NewStageSelectPage* page = NewStageSelectPage::create();
    if (!page) {
        return nullptr;
    }
    page->SetOwner(scene);
    scene->addChild(page, kPageZOrder);
    page->Show(true);
    page->RefreshPage(kCastle);
    return page;
}

void AutoStartPlay(BaseScene* scene, std::string_view body) {
    if (NewStageSelectPage* page = ShownPage(scene)) {
        page->Response_AutoStartPlay(nullptr, fuzzing::Reply(body));
    }
}

// kMode chooses which reset the popup is opened for and kResponse the reply it gets; the daily
// mode serves both the total and the free reset.
template <int kMode, void (AutoPlayPopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Reset(BaseScene* scene, std::string_view body) {
    NewStageSelectPage* page = ShownPage(scene);
    AutoPlayPopup* popup = AutoPlayPopup::create(kMode, kCastle);
    // Both are needed, since the popup becomes the page's child and reports to it as its delegate.
    if (!page || !popup) {
        return;
    }
    popup->SetParentType(page, POPUP_PARENT_DELEGATE);
    // The delegate is set before the reply is fed, so a response that calls back finds the page
    // already in place.
    popup->SetDelegate(page);
    page->addChild(popup, kPopupZOrder);
    (popup->*kResponse)(nullptr, fuzzing::Reply(body));
}

const fuzzing::RegisterReply kAutoStartPlay("autostart_play", AutoStartPlay);
const fuzzing::RegisterReply
    kResetStage("reset_stageautoplaycount",
                Reset<AutoPlayPopup::kCastleReset, &AutoPlayPopup::Response_ResetStageAutoPlayCount>);
const fuzzing::RegisterReply
    kResetTotal("reset_totalautoplaycount",
                Reset<AutoPlayPopup::kDailyReset, &AutoPlayPopup::Response_ResetTotalAutoPlayCount>);
const fuzzing::RegisterReply
    kResetFree("reset_freeautoplaycount",
               Reset<AutoPlayPopup::kDailyReset, &AutoPlayPopup::Response_ResetFreeAutoPlayCount>);

} // namespace
