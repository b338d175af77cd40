/*
 * Sets up a node that shows part of another node and keeps its inputs in range. initWithContent()
 * rejects null, then setContent() holds the node and copies its size.
 */
#include "resources/ProgressTimer.h"

#include "base/Log.h"
#include "resources/CreateHelpers.h"

#include <algorithm>

namespace eng {

ProgressTimer* ProgressTimer::create(Node* content) {
    return createWith<ProgressTimer>([&](ProgressTimer& p) { return p.initWithContent(content); });
}

bool ProgressTimer::initWithContent(Node* content) {
    if (!content) {
        Log::write("ProgressTimer: nothing to show");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setContent(content);
    return true;
}

void ProgressTimer::setContent(Node* content) {
    content_ = content;
    // The size is copied only here, so a content node resized later needs setContent() again.
    setContentSize(content ? content->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // The content is not a child, so colour has to be handed on explicitly; setOpacity() does the
    // same.
    if (content_) {
        content_->setColor(color);
    }
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (content_) {
        content_->setOpacity(opacity);
    }
}

} // namespace eng
