/*
 * Builds a toast whose whole life is one action sequence on its label: fade in, wait, fade out,
 * then OnFadedOut, which goes through ClosePopup. Closing detaches the toast first and calls the
 * finish callback last, so the callback can put up another toast.
 */
#include "app/ToastPopup.h"

#include "actions/ActionFade.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "base/Director.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

#include <new>

namespace {

const char kFrameName[] = "popup_small_01.png";
const eng::Size kLabelBox(480, 40);

} // namespace

ToastPopup* ToastPopup::create(int stringId, const char* text) {
    auto* toast = new (std::nothrow) ToastPopup();
    if (toast && toast->initWithSize(stringId, text ? text : "")) {
        toast->autorelease();
        return toast;
    }
    // A toast that failed to initialise was not yet autoreleased, so it is deleted directly.
    delete toast;
    return nullptr;
}

bool ToastPopup::initWithSize(int stringId, const std::string& text) {
    if (!BasePopup::initWithSize(eng::Size(kWidth, kHeight), kFrameName, kPopupBtn10, false)) {
        return false;
    }
    GGGameData* data = GGGameData::sharedGameData();
    if (stringId == MessagePopup::kRawText) {
        m_label = data->GetStringLabelTTF(kRawTextStyle, text.c_str(), kLabelBox);
    } else if (data->GetStringRow(stringId)) {
        m_label = data->GetStringLabelTTF(stringId, kLabelBox);
    }
    // Catches both an id without a row, where m_label was left null, and a label that could not be
    // made.
    if (!m_label) {
        GGCommonUtil::LOG("Error : toast string [%d] not found", stringId);
        return false;
    }
    m_popIn = false;
    setKeypadEnabled(false);
    SetEnableDimLayer(false);

    m_label->setPosition(kWidth * 0.5f, kHeight * 0.5f);
    m_label->setOpacity(0);
    m_frame->addChild(m_label);
    m_label->runAction(eng::Sequence::create(
        eng::FadeIn::create(kFadeSeconds), eng::Delay::create(kShowSeconds),
        eng::FadeOut::create(kFadeSeconds), eng::CallbackAction::create(this, &ToastPopup::OnFadedOut)));

    const eng::Size window = eng::Director::instance().getWinSize();
    // On a window 640 high, y is 640 - 5 - 25 = 610.
    setPosition(window.width * 0.5f, window.height - kTopMargin - kHeight * 0.5f);
    return true;
}

void ToastPopup::OnFadedOut() {
    // The toast passes itself because ClosePopup ignores a null sender.
    ClosePopup(this);
}

void ToastPopup::ClosePopup(eng::Ref* sender) {
    if (m_busy || !sender) {
        return;
    }
    // Detaching may drop the last other reference, and the members are still used after it.
    eng::RefPtr<ToastPopup> keepAlive(this);
    m_label = nullptr;
    Detach();
    std::function<void()> onFinish;
    // Emptying the member before the call means the callback cannot run a second time.
    onFinish.swap(m_onFinish);
    if (onFinish) {
        onFinish();
    }
}
