#pragma once

#include "app/BasePopup.h"

#include <functional>
#include <string>

namespace eng {
class LabelTTF;
}

// A short notice at the top of the screen: a 500 x 50 frame of the message box's picture, centred 5
// units below the window's top edge, whose text fades in over 0.25 s, stays 1.5 s and fades out over
// 0.25 s; then the toast closes itself and calls its finish callback. It does not pop in, does not
// dim the screen, takes no touch and leaves the back key to the popup or scene below it.
class ToastPopup : public BasePopup {
public:
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 50;
    static constexpr float kTopMargin = 5;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kShowSeconds = 1.5f;
    // The style of a given text.
    static constexpr int kRawTextStyle = 33010097;

    // Shows the text of the string id, or with stringId MessagePopup::kRawText (-1) the given text.
    // Null when there is nothing to show (an id without text).
    static ToastPopup* create(int stringId, const char* text);

    // Called once the toast has gone, with the toast detached.
    void SetFinishCallback(std::function<void()> onFinish) { m_onFinish = std::move(onFinish); }

    // Leaves silently (the player pressed nothing), then the finish callback.
    void ClosePopup(eng::Ref* sender) override;
    virtual bool initWithSize(int stringId, const std::string& text);

    eng::LabelTTF* GetLabel() const { return m_label; }

    std::string describe() const override { return "ToastPopup"; }

private:
    using BasePopup::initWithSize;
    void OnFadedOut();

    eng::LabelTTF* m_label = nullptr;
    std::function<void()> m_onFinish;
};
