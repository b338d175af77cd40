/*
 * Maps frame pixels to design units and passes touches on to the director's touch dispatcher in
 * those units. The scales are computed from the two sizes on each call, so a change of either size
 * applies from the next touch.
 */
#include "base/View.h"

#include "base/Director.h"
#include "input/TouchDispatcher.h"

namespace eng {

void View::setFrameSize(float width, float height) {
    frame_ = Size(width, height);
    // The first frame size doubles as the design size if none is set; later resizes change only
    // the scale.
    if (design_.width == 0 || design_.height == 0) {
        design_ = frame_;
    }
}

void View::setDesignResolutionSize(float width, float height) { design_ = Size(width, height); }

float View::getScaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }

float View::getScaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }

Vec2 View::toDesign(Vec2 pixel) const {
    // With a frame of 1440x1280 and a design of 960x640 the scales are 1.5 and 2, so pixel (300,
    // 280) becomes (200, 500).
    return {pixel.x / getScaleX(), design_.height - pixel.y / getScaleY()};
}

std::vector<Vec2> View::toDesign(const std::vector<Vec2>& pixels) const {
    std::vector<Vec2> design;
    design.reserve(pixels.size());
    // Order and count are kept, so each point still matches the id at its index.
    for (Vec2 p : pixels) {
        design.push_back(toDesign(p));
    }
    return design;
}

void View::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    Director::instance().getTouchDispatcher().touchesBegan(ids, toDesign(pixels));
}

void View::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    Director::instance().getTouchDispatcher().touchesMoved(ids, toDesign(pixels));
}

void View::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    Director::instance().getTouchDispatcher().touchesEnded(ids, toDesign(pixels));
}

void View::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    Director::instance().getTouchDispatcher().touchesCancelled(ids, toDesign(pixels));
}

} // namespace eng
