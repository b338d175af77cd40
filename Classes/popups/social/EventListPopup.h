#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// The lobby's popup of running events (tag 109); so far only its empty frame. A platform listener by
// type, it acts on no answer yet.
class EventListPopup : public BasePopup, public PlatformDelegate {
public:
    // Null when the popup cannot be built.
    static EventListPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    std::string describe() const override { return "EventListPopup"; }
};
