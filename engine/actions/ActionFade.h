#pragma once

#include "actions/Action.h"

#include <cstdint>

namespace eng {

// Changes the opacity from where it is to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    virtual std::uint8_t startOpacity(const Node& target) const;

    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

// Fades from transparent to opaque. It runs the whole ramp whatever the opacity was, so a node
// created opaque still visibly fades in.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }

    FadeIn* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;

protected:
    std::uint8_t startOpacity(const Node&) const override { return 0; }
};

// Fades from opaque to transparent, the whole ramp whatever the opacity was.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }

    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;

protected:
    std::uint8_t startOpacity(const Node&) const override { return 255; }
};

} // namespace eng
