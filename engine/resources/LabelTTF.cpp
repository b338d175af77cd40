/*
 * Keeps a text node's content size in step with its text, font size and box. Both create() forms
 * end in initWithString(), which sets the fields before it measures. Later changes to text, font
 * size or box go through updateContentSize() again, while shadow settings leave the size alone.
 */
#include "resources/LabelTTF.h"

#include "resources/CreateHelpers.h"

#include <algorithm>

namespace eng {
namespace {

constexpr float kWidthPerCodePoint = 0.6f;
constexpr float kLineHeight = 1.2f;

// UTF-8 continuation bytes have 10 as their top two bits. Skipping them counts each code point
// once, at its lead byte: a two-byte é adds 1, not 2.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<LabelTTF>([&](LabelTTF& label) {
        return label.initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContentSize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void LabelTTF::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    updateContentSize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    updateContentSize();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    shadowEnabled_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = opacity;
    shadowBlur_ = blur;
}

Size LabelTTF::measure(const std::string& text, float fontSize) {
    if (text.empty()) {
        return {};
    }
    // Lines start at 1 because text without a newline is still one line; a trailing newline adds
    // an empty one.
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (!isContinuationByte(c)) {
            longest = std::max(longest, ++current);
        }
    }
    // At font size 10, "Hi\nabc" has a longest line of 3 and 2 lines, giving 18 x 24.
    return {kWidthPerCodePoint * fontSize * static_cast<float>(longest),
            kLineHeight * fontSize * static_cast<float>(lines)};
}

void LabelTTF::updateContentSize() {
    const Size measured = measure(text_, fontSize_);
    // Width and height are chosen separately, so a box of 200 x 0 fixes the width and takes the
    // measured height.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : measured.width,
                    dimensions_.height > 0 ? dimensions_.height : measured.height});
}

} // namespace eng
