#pragma once

#include "app/BasePopup.h"

// The battle's pause dialog: a leave button (OK) and a back-to-battle button (CANCEL). The whole engine
// stands still for exactly as long as the popup exists: it pauses the director when built and resumes it
// when released. It only reports the button; the battle layer, as its delegate, decides what follows.
class PausePopup : public BasePopup {
public:
    // The size asked for is ignored: the popup is always 365 x 94.
    static PausePopup* create(const eng::Size& size);

    PausePopup() = default;
    ~PausePopup() override;

    // Resumes the director.
    void destroy() override;
    void Update(float dt) override;
    virtual bool initWithSize(const eng::Size& size);
    using BasePopup::ClosePopup;
    // Does nothing; the buttons close through the base's OK and CANCEL.
    virtual void ClosePopup();

    static constexpr float kWidth = 365;
    static constexpr float kHeight = 94;

private:
    using BasePopup::initWithSize;

    // Set once the director is paused by this popup, so that only that pause is undone.
    bool m_pausedDirector = false;
};
