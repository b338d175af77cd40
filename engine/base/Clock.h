#pragma once

#include <cstdint>
#include <memory>

namespace eng {

struct TimeOfDay {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
};

// Where the director takes each frame's time and where the game reads the time of day.
// One clock is installed at a time; the host and tests install a fixed-step one.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame; called once per frame by the director.
    virtual double frameDelta() = 0;
    // False when the time cannot be read.
    virtual bool timeOfDay(TimeOfDay& out) = 0;

    static Clock& current();
    static void install(std::shared_ptr<Clock> clock);
};

// Every frame lasts exactly `dt`; the time of day starts at `start` and moves with the frames.
class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double dt, TimeOfDay start = {1'700'000'000, 0});

    double frameDelta() override;
    bool timeOfDay(TimeOfDay& out) override;

    void setStep(double dt) { dt_ = dt; }
    double step() const { return dt_; }
    // Moves the time of day without a frame (a test simulating a long sleep).
    void advance(double seconds);
    void failTimeOfDay(bool fail) { failing_ = fail; }

private:
    double dt_;
    std::int64_t microsecondsSinceEpoch_;
    bool failing_ = false;
};

// Real time: the monotonic clock for frames, the system clock for the time of day.
class WallClock : public Clock {
public:
    WallClock();
    double frameDelta() override;
    bool timeOfDay(TimeOfDay& out) override;

private:
    std::int64_t lastFrameNanoseconds_;
};

} // namespace eng
