/*
 * Builds the game's buttons from three cached sprite frames and hangs captions, icons and counts
 * on them as children. Each maker first gets the bare item from MakeFromStem, then sizes and
 * places its labels by that item's content size, so the frames must already be in the sprite-frame
 * cache. A missing button frame gives null; a missing caption, icon or count label only leaves
 * that part out. The handler is bound afterwards, by the templates in the header.
 */
#include "app/GGButtonItem.h"

#include "app/GGCommonUtil.h"
#include "base/Create.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

constexpr int kCaptionZOrder = 1;

// The price buttons: the caption moves left of centre to make room for the icon and the count.
constexpr float kPriceCaptionShift = 20;
// Insets are measured back from the right edge: on a button 200 wide the icon sits at x 147 and
// the count at 175, with the caption at 80.
constexpr float kPriceIconInset = 53;
constexpr float kPriceIconScale = 0.4f;
constexpr float kPriceCountInset = 25;
constexpr int kPriceCountSize = 16;
const eng::Size kPriceCountBox(30, 30);

// The sprite of a frame the cache must hold; null with one log line naming it.
eng::Sprite* FrameSprite(const std::string& name) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        GGCommonUtil::LOG("GGButtonItem: no sprite frame %s", name.c_str());
        return nullptr;
    }
    return eng::Sprite::createWithSpriteFrame(frame);
}

} // namespace

std::string GGButtonItem::StemOfType(GGButtonType type) {
    char stem[32];
    // The longest result, 14 characters plus an 11-character number and the terminator, takes 26
    // bytes, so the buffer cannot cut it.
    std::snprintf(stem, sizeof stem, "common_button_%02d", type + 1);
    return stem;
}

GGButtonItem* GGButtonItem::MakeFromStem(const std::string& stem) {
    // The lookups stop at the first missing frame, so the log names only that one even when
    // several are absent.
    eng::Sprite* normal = FrameSprite(stem + "_n.png");
    if (!normal) {
        return nullptr;
    }
    eng::Sprite* pressed = FrameSprite(stem + "_c.png");
    if (!pressed) {
        return nullptr;
    }
    eng::Sprite* disabled = FrameSprite(stem + "_d.png");
    if (!disabled) {
        return nullptr;
    }
    // The item is autoreleased, so a caller that wants to keep it must add it to a parent or
    // retain it.
    return eng::createAutoreleased<GGButtonItem>(normal, pressed, disabled);
}

GGButtonItem* GGButtonItem::MakeWithStem(const std::string& stem, int stringId, float fontSize,
                                         const eng::Vec2& offset) {
    GGButtonItem* item = MakeFromStem(stem);
    // An id of 0 or below gives a button without a caption, and then fontSize and offset have no
    // effect.
    if (item && stringId > 0) {
        eng::LabelTTF* caption = item->CaptionOf(stringId);
        if (caption && fontSize > 0) {
            caption->setFontSize(fontSize);
        }
        item->AddCaption(caption, item->Centre() + offset);
    }
    return item;
}

GGButtonItem* GGButtonItem::MakeWithCaption(GGButtonType type, int stringId) {
    GGButtonItem* item = MakeFromStem(StemOfType(type));
    if (item) {
        item->AddCaption(item->CaptionOf(stringId), item->Centre());
    }
    return item;
}

GGButtonItem* GGButtonItem::MakeWithText(GGButtonType type, int stringId, const std::string& text) {
    GGButtonItem* item = MakeFromStem(StemOfType(type));
    if (item) {
        item->AddCaption(
            GGGameData::sharedGameData()->GetStringLabelTTF(stringId, text.c_str(), item->getContentSize()),
            item->Centre());
    }
    return item;
}

GGButtonItem* GGButtonItem::MakeWithCaptionAt(GGButtonType type, int stringId, const eng::Vec2& point) {
    GGButtonItem* item = MakeFromStem(StemOfType(type));
    if (item) {
        item->AddCaption(item->CaptionOf(stringId), point);
    }
    return item;
}

GGButtonItem* GGButtonItem::MakeWithPrice(GGButtonType type, int stringId, Currency currency, int count) {
    GGButtonItem* item = MakeFromStem(StemOfType(type));
    if (!item) {
        return nullptr;
    }
    const eng::Size size = item->getContentSize();
    const float middle = size.height / 2;
    item->AddCaption(item->CaptionOf(stringId), eng::Vec2(size.width / 2 - kPriceCaptionShift, middle));

    const bool bulra = currency == Currency::Bulra;
    if (eng::Sprite* icon = FrameSprite(bulra ? "common_icon_bulra.png" : "common_icon_gem.png")) {
        icon->setPosition(size.width - kPriceIconInset, middle);
        icon->setScale(kPriceIconScale);
        item->addChild(icon);
    }
    char text[32];
    std::snprintf(text, sizeof text, "x %d", count);
    GGGameData* data = GGGameData::sharedGameData();
    const eng::Color4B colour = bulra ? eng::Color4B{255, 255, 255, 255} : eng::Color4B{0, 255, 0, 255};
    if (eng::LabelTTF* label = data->CreateTTF(text, data->m_AccountInfo.BoldFontName, kPriceCountSize,
                                               colour, eng::TextHAlignment::Center,
                                               eng::TextVAlignment::Center, false, kPriceCountBox)) {
        label->setPosition(size.width - kPriceCountInset, middle);
        item->addChild(label);
    }
    return item;
}

// The text box is the button's own size, which is why the makers ask for a caption only once the
// item exists.
eng::LabelTTF* GGButtonItem::CaptionOf(int stringId) const {
    return GGGameData::sharedGameData()->GetStringLabelTTF(stringId, getContentSize());
}

// Accepting null here lets the makers pass on CaptionOf's result untested.
void GGButtonItem::AddCaption(eng::LabelTTF* caption, const eng::Vec2& point) {
    if (caption) {
        caption->setPosition(point);
        addChild(caption, kCaptionZOrder);
    }
}

eng::Vec2 GGButtonItem::Centre() const {
    const eng::Size& size = getContentSize();
    return eng::Vec2(size.width / 2, size.height / 2);
}
