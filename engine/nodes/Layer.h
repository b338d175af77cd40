#pragma once

#include "input/TouchDelegates.h"
#include "nodes/Node.h"

namespace eng {

// A window-sized node that can take touches and the back key.
// The touch switch registers the layer while it runs (by default as a standard multi-touch
// handler at priority 0; override registerWithTouchDispatcher for a targeted one). The keypad
// switch registers it for the back key when it enters, or when turned on while it runs.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

    // Virtual, so that a menu or scroll view with a switch rule of its own keeps it whatever type it is
    // switched through.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch*, Event*) override { return false; }
    std::string describe() const override { return "Layer"; }

private:
    void unregisterFromTouchDispatcher();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const;
    std::string describe() const override { return "LayerColor"; }
};

} // namespace eng
