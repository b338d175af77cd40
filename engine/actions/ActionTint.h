#pragma once

#include "actions/Action.h"
#include "base/Geometry.h"

#include <cstdint>

namespace eng {

// Changes the colour from where it is to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool init(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B from_;
    Color3B to_;
};

// Adds the given amounts to the colour channels; the result stays within 0-255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t red, std::int16_t green, std::int16_t blue);
    bool init(float duration, std::int16_t red, std::int16_t green, std::int16_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    Color3B from_;
    std::int16_t red_ = 0, green_ = 0, blue_ = 0;
};

} // namespace eng
