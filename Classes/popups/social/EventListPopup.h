#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// The lobby's list of running events (tag 109); it hears the platform's share and installed-app answers.
class EventListPopup : public BasePopup, public PlatformDelegate {
public:
    // Null when the popup cannot be built.
    static EventListPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    std::string describe() const override { return "EventListPopup"; }
};
