/*
 * Supplies frame times and the time of day through one installed clock, a wall clock unless
 * another is put in. The fixed-step clock moves a single microsecond count by frames and by
 * advance(). The wall clock reads two sources, so setting the system time does not disturb frame
 * lengths.
 */
#include "base/Clock.h"

#include <chrono>
#include <cmath>
#include <sys/time.h>

namespace eng {
namespace {

std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<WallClock>();
    return clock;
}

std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Clock& Clock::current() { return *installed(); }

void Clock::install(std::shared_ptr<Clock> clock) {
    // A null clock is ignored, because current() dereferences the installed one unchecked.
    // Replacing a clock may destroy it, so don't keep a reference from current() across an
    // install.
    if (clock) {
        installed() = std::move(clock);
    }
}

FixedStepClock::FixedStepClock(double dt, TimeOfDay start)
    : dt_(dt), microsecondsSinceEpoch_(start.seconds * 1'000'000 + start.microseconds) {}

double FixedStepClock::frameDelta() {
    advance(dt_);
    return dt_;
}

void FixedStepClock::advance(double seconds) {
    // Each call rounds to whole microseconds: a step of 1/60 adds 16667, so 60 frames move the
    // time of day by 1.00002 seconds.
    microsecondsSinceEpoch_ += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

bool FixedStepClock::timeOfDay(TimeOfDay& out) {
    if (failing_) {
        return false;
    }
    out.seconds = microsecondsSinceEpoch_ / 1'000'000;
    out.microseconds = microsecondsSinceEpoch_ % 1'000'000;
    return true;
}

// The first frame is measured from this moment.
WallClock::WallClock() : lastFrameNanoseconds_(monotonicNanoseconds()) {}

double WallClock::frameDelta() {
    const std::int64_t now = monotonicNanoseconds();
    const double delta = static_cast<double>(now - lastFrameNanoseconds_) / 1e9;
    lastFrameNanoseconds_ = now;
    return delta < 0 ? 0 : delta;
}

bool WallClock::timeOfDay(TimeOfDay& out) {
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) {
        return false;
    }
    out.seconds = now.tv_sec;
    out.microseconds = now.tv_usec;
    return true;
}

} // namespace eng
