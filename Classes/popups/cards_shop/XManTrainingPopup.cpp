#include "popups/cards_shop/XManTrainingPopup.h"

#include "app/EmptyScene.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "scenes/LoadingScene.h"

namespace {
const eng::Size kSize(405, 234);
constexpr int kTrainingStageKind = 101;
} // namespace

XManTrainingPopup* XManTrainingPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<XManTrainingPopup>(size);
}

bool XManTrainingPopup::init(const eng::Size&) {
    return initWithSize(kSize, "popup_small_01.png", kPopupBtn0, true);
}

void XManTrainingPopup::menuStartCallback(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    if (m_nSelectedXmanIndex <= 0) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo.XManTrainingIdx = m_nSelectedXmanIndex;
    data->StageKind = kTrainingStageKind;
    data->StageKey = 1;
    eng::Director::instance().replaceScene(EmptyScene<LoadingScene>::scene());
}
