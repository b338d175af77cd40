#pragma once

#include "input/MenuItemSprite.h"

// A button of one image that shrinks to half its size while pressed and springs back when released:
// each change is an elastic-out scale of 1.5 s (period 0.3) tagged kScaleActionTag, and a new change
// stops the running one.
class CustomMenuSprite : public eng::MenuItemSprite {
public:
    static constexpr int kScaleActionTag = 1;
    static constexpr float kScaleSeconds = 1.5f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kPressedFactor = 0.5f;

    // Null without an image.
    static CustomMenuSprite* create(eng::Node* image);
    template <class T, class H>
    static CustomMenuSprite* create(eng::Node* image, T* target, void (H::*handler)(eng::Ref*)) {
        CustomMenuSprite* item = create(image);
        if (item) {
            item->setTarget(target, handler);
        }
        return item;
    }
    using eng::MenuItemSprite::init;
    bool init(eng::Node* image);

    eng::Node* GetNormalImage() const { return getNormalImage(); }

    void selected() override;
    void unselected() override;

    // The scale the button springs back to.
    float GetRestScale() const { return m_restScale; }

    std::string describe() const override { return "CustomMenuSprite"; }

private:
    void EaseTo(float scale);

    float m_restScale = 1;
};
