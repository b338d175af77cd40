#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// One timed event's face; it hears the platform's purchase answer.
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
