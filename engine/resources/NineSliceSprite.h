#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "resources/SpriteFrame.h"

#include <string>

namespace eng {

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre both ways, to fill the preferred size (which is the content size). The cap insets
// give the stretched centre within the frame's original size; an empty rectangle means the
// middle third each way. Anchored at its centre; it starts at the frame's original size. An
// empty nine-slice sprite (create()) has no frame and draws nothing. It holds its frame.
class NineSliceSprite : public Node {
public:
    ENG_CREATE_FUNC(NineSliceSprite)
    // Null, with a log line, when the image or frame cannot be found.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = {});
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The stretched centre in the frame's original size, after the empty-insets rule.
    Rect getCenterRect() const;

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

    std::string describe() const override { return "NineSliceSprite"; }

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

} // namespace eng
