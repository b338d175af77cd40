#pragma once

#include "base/Geometry.h"

#include <vector>

namespace eng {

class TouchDispatcher;

// The drawing surface: its size in pixels and the design resolution stretched onto it.
// Only exact fit is supported: separate x and y scales, no borders.
class View {
public:
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return design_; }
    float getScaleX() const;
    float getScaleY() const;

    // Frame pixels (y down) to design units (y up).
    Vec2 toDesign(Vec2 pixel) const;

    // Touch input as the Java side reports it, in frame pixels.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels);

private:
    std::vector<Vec2> toDesign(const std::vector<Vec2>& pixels) const;

    Size frame_;
    Size design_;
};

} // namespace eng
