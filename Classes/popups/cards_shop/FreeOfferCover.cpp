/*
 * Puts the state of a free offer on top of its shop tile and does the clock arithmetic behind it.
 * Build creates the nodes hidden, and ShowReady and ShowResting then switch between them, so Build
 * has to come first for anything to show. The static helpers hold no state: MinutesFromNow sets
 * the end of a rest, MinutesUntil and HasPassed measure against it, and TimeLeftText words the
 * result for ShowResting.
 */
#include "popups/cards_shop/FreeOfferCover.h"

#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

namespace {

constexpr int kMinutesText = 39010036;
constexpr int kHoursText = 39010038;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kMarkerZOrder = 2;
constexpr int kCoverZOrder = 1;
constexpr int kLabelZOrder = 2;
const eng::Size kLabelBox(200, 24);
// The label sits right of the cover's clock picture.
constexpr float kLabelShift = 30;
constexpr float kTileX = 91;

eng::TimeOfDay Now() {
    eng::TimeOfDay now;
    eng::Clock::current().timeOfDay(now);
    return now;
}

} // namespace

void FreeOfferCover::Build(eng::Node* tile, int labelStyle) {
    const eng::Size& size = tile->getContentSize();
    if ((m_marker = eng::Sprite::createWithSpriteFrameName("common_new.png"))) {
        m_marker->setPosition(size.width - 10, size.height - 12);
        m_marker->setVisible(false);
        tile->addChild(m_marker, kMarkerZOrder);
    }
    if ((m_cover = eng::Sprite::createWithSpriteFrameName("newtreasure_button_04_d.png"))) {
        m_cover->setPosition(kTileX, size.height / 7);
        m_cover->setVisible(false);
        tile->addChild(m_cover, kCoverZOrder);
        const eng::Size& cover = m_cover->getContentSize();
        // The label is a child of the cover, so it appears and disappears with it and needs no
        // visibility of its own.
        if ((m_label = GGGameData::sharedGameData()->GetStringLabelTTF(labelStyle, "", kLabelBox))) {
            m_label->setPosition(cover.width / 2 + kLabelShift, cover.height / 2);
            m_cover->addChild(m_label, kLabelZOrder);
        }
    }
}

void FreeOfferCover::ShowReady() {
    if (m_marker) {
        m_marker->setVisible(true);
    }
    if (m_cover) {
        m_cover->setVisible(false);
    }
}

void FreeOfferCover::ShowResting(const std::string& timeLeft) {
    if (m_marker) {
        m_marker->setVisible(false);
    }
    if (m_cover) {
        m_cover->setVisible(true);
    }
    if (m_label) {
        m_label->setString(timeLeft);
    }
}

bool FreeOfferCover::IsResting() const {
    // The cover's visibility is the only record of the state; without a cover the answer is false.
    return m_cover && m_cover->isVisible();
}

std::string FreeOfferCover::TimeLeftText(int minutes) {
    const GGGameData* data = GGGameData::sharedGameData();
    // 60 still reads as minutes; 61 becomes 1 hour and 1 minute, and 135 becomes 2 and 15.
    if (minutes <= kMinutesPerHour) {
        return TextFormat::Format(data->GetStringData(kMinutesText), {minutes});
    }
    return TextFormat::Format(data->GetStringData(kHoursText),
                              {minutes / kMinutesPerHour, minutes % kMinutesPerHour});
}

int FreeOfferCover::MinutesUntil(const eng::TimeOfDay& end) {
    const std::int64_t seconds = end.seconds - Now().seconds;
    // Rounds down: 119 seconds give 1, and the last 59 seconds give 0 although HasPassed is still
    // false.
    return seconds > 0 ? static_cast<int>(seconds / kSecondsPerMinute) : 0;
}

bool FreeOfferCover::HasPassed(const eng::TimeOfDay& end) {
    return Now().seconds >= end.seconds;
}

eng::TimeOfDay FreeOfferCover::MinutesFromNow(int minutes) {
    eng::TimeOfDay end = Now();
    // Widened before the multiplication, so that a large count of minutes does not overflow int.
    end.seconds += static_cast<std::int64_t>(minutes) * kSecondsPerMinute;
    return end;
}
