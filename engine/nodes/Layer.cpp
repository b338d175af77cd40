/*
 * Connects a layer's touch and keypad switches to the director's dispatchers and builds the
 * coloured variant on top. Each switch is a remembered flag: flipping it registers or unregisters
 * at once while the layer runs, and otherwise the flag is acted on when the layer enters.
 */
#include "nodes/Layer.h"

#include "base/Director.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"

namespace eng {

bool Layer::init() {
    ignoreAnchorPointForPosition_ = true;
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addStandardDelegate(this, 0);
}

void Layer::unregisterFromTouchDispatcher() {
    // An override of registerWithTouchDispatcher may have chosen either kind of delegate, so both
    // are removed. The casts pick the base, since a layer is both.
    Director::instance().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    Director::instance().getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice while running would register the layer twice.
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    if (isRunning()) {
        auto& keypad = Director::instance().getKeypadDispatcher();
        if (enabled) {
            keypad.addDelegate(this);
        } else {
            keypad.removeDelegate(this);
        }
    }
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    // Touch registration comes before the children enter and keypad registration after, so a layer
    // precedes its nested layers in the first and follows them in the second.
    Node::onEnter();
    if (keypadEnabled_) {
        Director::instance().getKeypadDispatcher().addDelegate(this);
    }
}

void Layer::onExit() {
    if (touchEnabled_) {
        unregisterFromTouchDispatcher();
    }
    if (keypadEnabled_) {
        Director::instance().getKeypadDispatcher().removeDelegate(this);
    }
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    const Size win = Director::instance().getWinSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Names Layer::init explicitly: the virtual init would lead back here through LayerColor::init
    // and never end.
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Replaces the window size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const {
    const Color3B c = getColor();
    return Color4B{c.r, c.g, c.b, getOpacity()};
}

} // namespace eng
