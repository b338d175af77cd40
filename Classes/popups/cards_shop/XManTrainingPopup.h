#pragma once

#include "app/BasePopup.h"

// The offer of an X-Man training battle; its start leads through the loading scene into the battle.
class XManTrainingPopup : public BasePopup {
public:
    static XManTrainingPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    // With an X-Man chosen: training mode, stage key 1, and on to the loading scene.
    void menuStartCallback(eng::Ref* sender);

    // The chosen X-Man's index; 0 while none is chosen.
    int m_nSelectedXmanIndex = 0;

    std::string describe() const override { return "XManTrainingPopup"; }
};
