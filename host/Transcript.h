#pragma once

#include <ostream>
#include <string>

// The host's record of a run, one line per event, each with the frame it happened before or
// during: "frame 12: scene TitleScene". Nothing in it depends on time or addresses, so the same
// script on the same data prints the same transcript.
class Transcript {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    void setFrame(long frame) { frame_ = frame; }
    long frame() const { return frame_; }
    void write(const std::string& event);

private:
    std::ostream& out_;
    long frame_ = 0;
};
