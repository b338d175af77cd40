#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// The popup of one timed event; so far only its empty frame and the event type it was made for. A
// platform listener by type, it acts on no answer yet.
class NewEventPopup : public BasePopup, public PlatformDelegate {
public:
    static NewEventPopup* create(int type);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(int type);

    int GetType() const { return m_nType; }

    std::string describe() const override { return "NewEventPopup"; }

private:
    int m_nType = 0;
};
