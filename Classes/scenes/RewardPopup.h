#pragma once

#include "app/BasePopup.h"

// The post-stage reward-card popup; its OK button hands control back to whoever set the handler.
class RewardPopup : public BasePopup {
public:
    using OKHandler = void (eng::Ref::*)(eng::Ref*);

    static RewardPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    // What the OK button calls, with this popup as argument.
    template <class T, class H> void SetOKButtonHendler(T* target, void (H::*handler)(eng::Ref*)) {
        m_pOKTarget = static_cast<eng::Ref*>(target);
        m_pOKHandler = static_cast<OKHandler>(handler);
    }
    // Disables the menu, clicks, stops the popup's actions and calls the stored handler.
    void menuOKCallback(eng::Ref* sender);

    // Set by the battle while the reward-card tutorial step is not finished.
    bool m_bTutorial = false;

    std::string describe() const override { return "RewardPopup"; }

private:
    eng::Ref* m_pOKTarget = nullptr;
    OKHandler m_pOKHandler = nullptr;
};
