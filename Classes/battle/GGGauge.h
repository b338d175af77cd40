#pragma once

#include "resources/Sprite.h"

#include <string>

// A progress bar of two sprites: the track, and over it the fill, which shows the left part of its
// picture as wide as the value's share of the maximum times the track's width. Every unit carries
// one as its hit-point bar.
class GGGauge : public eng::Sprite {
public:
    // The gauge of the two sprites; it is returned even when a sprite is missing (it then has no
    // fill to lay out).
    static GGGauge* create(eng::Sprite* background, eng::Sprite* progress);
    // Sprites made from two image files (paths as given).
    static GGGauge* create(const std::string& backgroundFile, const std::string& progressFile);
    ~GGGauge() override;

    // Value 0 of maximum 1 (minimum 0). False, with a log line, when a sprite is missing.
    bool initWithSprites(eng::Sprite* background, eng::Sprite* progress);
    // Drops both sprites.
    virtual void destroy();
    // Sizes the fill to the value; nothing until both sprites are set.
    virtual void needsLayout();
    // Clamped to [minimum, maximum].
    virtual void setValue(float value);
    // A maximum at or below the minimum moves the minimum to maximum - 1. The value is clamped again.
    virtual void setMaximumValue(float maximum);

    float getValue() const { return m_fValue; }
    float getMinimumValue() const { return m_fMinimumValue; }
    float getMaximumValue() const { return m_fMaximumValue; }
    // The fill's shown width (its texture rectangle's).
    float getFillWidth() const;

    std::string describe() const override { return "GGGauge"; }

private:
    eng::Sprite* m_pBackground = nullptr;
    eng::Sprite* m_pProgress = nullptr;
    float m_fValue = 0;
    float m_fMinimumValue = 0;
    float m_fMaximumValue = 1;
};
