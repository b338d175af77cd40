/*
 * Keeps a value within its range and shows it by cutting the fill's texture rectangle instead of
 * scaling the sprite. initWithSprites adds both sprites as children and sets the range; later
 * changes of value or maximum go through setValue, which clamps and then calls needsLayout.
 * destroy clears both sprite pointers, and needsLayout and getFillWidth check them before use.
 */
#include "battle/GGGauge.h"

#include "app/GGCommonUtil.h"

#include <new>

GGGauge* GGGauge::create(eng::Sprite* background, eng::Sprite* progress) {
    GGGauge* gauge = new (std::nothrow) GGGauge();
    if (!gauge) {
        return nullptr;
    }
    gauge->initWithSprites(background, progress);
    gauge->autorelease();
    return gauge;
}

GGGauge* GGGauge::create(const std::string& backgroundFile, const std::string& progressFile) {
    return create(eng::Sprite::create(backgroundFile), eng::Sprite::create(progressFile));
}

GGGauge::~GGGauge() {
    // Called from a destructor, this runs GGGauge's own destroy, not a subclass's override.
    destroy();
}

bool GGGauge::initWithSprites(eng::Sprite* background, eng::Sprite* progress) {
    if (!eng::Sprite::init()) {
        return false;
    }
    if (!background) {
        GGCommonUtil::LOG("GGGauge::initWithSprites: Background sprite must be not nil");
        return false;
    }
    if (!progress) {
        GGCommonUtil::LOG("GGGauge::initWithSprites: Progress sprite must be not nil");
        return false;
    }
    ignoreAnchorPointForPosition_ = false;
    m_pBackground = background;
    m_pProgress = progress;
    const eng::Size size = background->getContentSize();
    setContentSize(size);

    background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    // Anchored at its left edge, the fill grows and shrinks on the right.
    progress->setAnchorPoint(eng::Vec2(0, 0.5f));
    progress->setPosition(0, size.height / 2);
    addChild(progress);

    // The range is set before the value because setValue clamps to it.
    m_fMaximumValue = 1.0f;
    m_fMinimumValue = 0.0f;
    setValue(0);
    return true;
}

void GGGauge::destroy() {
    removeAllChildren();
    m_pBackground = nullptr;
    m_pProgress = nullptr;
}

void GGGauge::needsLayout() {
    if (!m_pBackground || !m_pProgress) {
        return;
    }
    // A value of 30 with maximum 120 on a track 200 wide gives a fill of 50.
    const float full = m_pBackground->getContentSize().width;
    // Units set the maximum to a hit-point value that may read 0; such a bar shows empty.
    float width = m_fMaximumValue > 0 ? m_fValue / m_fMaximumValue * full : 0;
    if (!(width > 0)) {
        width = 0;
    } else if (width > full) {
        width = full;
    }
    // Only the width changes; the rectangle's origin still points at the picture's place in its
    // texture.
    eng::Rect rect = m_pProgress->getTextureRect();
    rect.size.width = width;
    m_pProgress->setTextureRect(rect, m_pProgress->isTextureRectRotated(), rect.size);
}

void GGGauge::setValue(float value) {
    // Written so that a NaN value also lands on the minimum.
    if (!(value >= m_fMinimumValue)) {
        value = m_fMinimumValue;
    }
    if (value > m_fMaximumValue) {
        value = m_fMaximumValue;
    }
    m_fValue = value;
    needsLayout();
}

void GGGauge::setMaximumValue(float maximum) {
    m_fMaximumValue = maximum;
    // Keeps the minimum below the maximum: with minimum 0, a maximum of 0 moves the minimum to -1,
    // and a value of 50 is then clamped to 0.
    if (maximum <= m_fMinimumValue) {
        m_fMinimumValue = maximum - 1.0f;
    }
    setValue(m_fValue);
}

float GGGauge::getFillWidth() const {
    return m_pProgress ? m_pProgress->getTextureRect().size.width : 0;
}
