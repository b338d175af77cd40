#pragma once

#include "app/PopupDelegate.h"

// Hears the close of the message that a battle whose stage did not load shows, and returns to the
// lobby however the message was closed.
class FailedStageNotice : public PopupDelegate {
public:
    void DelegateClosePopup(eng::Ref* sender) override;
};
