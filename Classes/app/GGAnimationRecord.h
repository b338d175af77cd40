#pragma once

#include "actions/Animate.h"
#include "base/RefPtr.h"
#include "resources/Animation.h"
#include "resources/SpriteFrame.h"

#include <string>
#include <vector>

// What every cached animation record holds: its frames, the animation built from them over one pass of
// `Duration` seconds and the animate action that plays it. Prototypes in the animation cache and the
// per-sprite copies made from them are both records; a copy holds engine objects of its own, so records
// are not copyable (a plain copy would make two sprites share one animate action).
class GGAnimationRecord {
public:
    virtual ~GGAnimationRecord() = default;
    GGAnimationRecord(const GGAnimationRecord&) = delete;
    GGAnimationRecord& operator=(const GGAnimationRecord&) = delete;

    // Seconds for one pass over all frames.
    float Duration = 0;
    // Base of the frame names: "<Name>_01.png" onwards.
    std::string Name;
    int SearchKey = 0;
    // Whether users play it forever.
    bool Loop = false;
    std::vector<eng::RefPtr<eng::SpriteFrame>> Frames;
    eng::RefPtr<eng::Animation> Animation;
    eng::RefPtr<eng::Animate> Animate;

    // Empties the frames, then lets go of the animation and the animate action.
    void ReleaseEngineObjects();
    // Builds the animation from `Frames` (delay per frame Duration / frame count) and its animate action.
    // False, with nothing built, when there are no frames.
    bool BuildAnimation(bool restoreOriginalFrame);
    // Replaces this record's engine objects with new ones over the prototype's frames and duration.
    // False, with this record left without engine objects, when the prototype has no frames.
    bool CopyAnimationFrom(const GGAnimationRecord& prototype, bool restoreOriginalFrame);

protected:
    GGAnimationRecord() = default;
};
