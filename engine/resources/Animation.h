#pragma once

#include "base/Create.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "resources/SpriteFrame.h"

#include <vector>

namespace eng {

// A list of sprite frames shown one after another, each for the delay per unit, the whole
// list `loops` times (at least once). With restoreOriginalFrame the animate action puts back
// the frame the sprite showed before it started when it stops. The animation holds its frames.
class Animation : public Ref {
public:
    ENG_CREATE_FUNC(Animation)
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // A null frame is logged and left out.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass over the frames.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
