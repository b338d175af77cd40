#include "app/CustomMenuSprite.h"

#include "actions/ActionScale.h"
#include "actions/EaseElastic.h"
#include "base/Create.h"

CustomMenuSprite* CustomMenuSprite::create(eng::Node* image) {
    return eng::createAutoreleased<CustomMenuSprite>(image);
}

bool CustomMenuSprite::init(eng::Node* image) {
    return MenuItemSprite::init(image, nullptr, nullptr);
}

void CustomMenuSprite::selected() {
    MenuItemSprite::selected();
    // A press while the button still springs back keeps the scale it rests at, so quick taps do not
    // shrink it for good.
    if (!getActionByTag(kScaleActionTag)) {
        m_restScale = getScale();
    }
    EaseTo(m_restScale * kPressedFactor);
}

void CustomMenuSprite::unselected() {
    MenuItemSprite::unselected();
    EaseTo(m_restScale);
}

void CustomMenuSprite::EaseTo(float scale) {
    stopActionByTag(kScaleActionTag);
    eng::Action* ease =
        eng::EaseElasticOut::create(eng::ScaleTo::create(kScaleSeconds, scale), kElasticPeriod);
    ease->setTag(kScaleActionTag);
    runAction(ease);
}
