#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"
#include "resources/Animation.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite. Its duration is frames x delay x loops. The first step
// (t = 0) shows the first frame; frame i of a pass shows once i delays of that pass have gone
// by (with a margin of 1e-4 of a frame, so float frame times do not show a frame one step
// late); t = 1 shows the last frame. A frame is set only when it changes. When the animation
// restores the original frame, stop puts back the frame the sprite showed at the start (an
// action removed before its end is not stopped, so it leaves the current frame). On a target
// that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;

private:
    RefPtr<Animation> animation_;
    // The target as a sprite, found once per start; null on other nodes.
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    long shown_ = -1; // frames shown since the start, counting every pass
};

} // namespace eng
