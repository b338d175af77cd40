#pragma once

#include "app/BasePopup.h"

#include <string>

// The country-ranking notice of the lobby's start-up queue: the flag of the last period's winning country
// (the account's RankNation). Its X closes it; its country-rank button closes it with OK, on which the
// lobby opens the country ranking. It keeps the base popup's tag.
//
// Opening, as the lobby does it: create(), setPosition(480, 320), SetParentType(lobby, 1), the lobby as
// delegate, add at z-order 63.
class RankingNationNoticePopup : public BasePopup {
public:
    // Null when the popup cannot be built.
    static RankingNationNoticePopup* create();
    virtual bool initWithSize();

    // The frame pops in from the screen's centre.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;

    std::string describe() const override { return "RankingNationNoticePopup"; }

private:
    using BasePopup::initWithSize;
};
