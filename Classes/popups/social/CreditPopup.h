#pragma once

#include "app/BasePopup.h"

// The credits picture over the settings popup; a tap anywhere on it closes it.
class CreditPopup : public BasePopup {
public:
    // The settings popup opens it at (960, 251).
    static CreditPopup* create(const eng::Size& size);

    virtual bool initWithSize(const eng::Size& size);
    // The picture grows in from 0.05 to full size.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Does nothing; the picture's tap and the back key close the popup through the base's close.
    using BasePopup::ClosePopup;
    virtual void ClosePopup() {}

    std::string describe() const override { return "CreditPopup"; }

private:
    using BasePopup::initWithSize;
};
