#include "app/LevelInfoPopup.h"

#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"

namespace {
const eng::Size kSize(491, 418);

template <class T> void SwitchTouch(BaseScene* scene, bool enable) {
    if (T* typed = dynamic_cast<T*>(scene)) {
        typed->SetTouchEnable(enable);
    }
}
} // namespace

LevelInfoPopup* LevelInfoPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<LevelInfoPopup>(size);
}

bool LevelInfoPopup::init(const eng::Size&) {
    const std::string frame = GGCommonUtil::FilePath_Smart("UI1/Popup/popup_small_07.png");
    return initWithSize(kSize, frame.c_str(), kPopupBtn10, true);
}

void LevelInfoPopup::SetParentScene(BaseScene* scene, int kind) {
    m_pParentScene = scene;
    m_nParentKind = kind;
}

void LevelInfoPopup::SetParentSceneTouchEnable(bool enable) {
    switch (m_nParentKind) {
    case 1:
        SwitchTouch<PubScene>(m_pParentScene, enable);
        break;
    case 2:
        SwitchTouch<NewStageSelectScene>(m_pParentScene, enable);
        break;
    case 3:
        SwitchTouch<ReadyScene>(m_pParentScene, enable);
        break;
    case 5:
        SwitchTouch<ResultScene>(m_pParentScene, enable);
        break;
    case 6:
        SwitchTouch<ExtremeSelectScene>(m_pParentScene, enable);
        break;
    default:
        break;
    }
}

void LevelInfoPopup::ClosePopup(eng::Ref* sender) {
    // The teardown's close without a sender must not reach an opener that may be gone.
    if (sender && !IsBusy()) {
        SetParentSceneTouchEnable(true);
        SetParentScene(nullptr, -1);
    }
    BasePopup::ClosePopup(sender);
}
