#pragma once

#include "nodes/Node.h"

#include <string>

namespace eng {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// A line or block of text in a TrueType font. Nothing is rasterised on this layer, so the font
// file is only remembered (a missing font is no error: a real device falls back to its own).
//
// Content size: the box (dimensions) when one is given; a box side of 0 is measured instead.
// The measure, so layouts can be tested without fonts: text of n lines (split at '\n') whose
// longest line has c UTF-8 code points is 0.6 x font size x c wide and 1.2 x font size x n
// high; empty text measures 0 x 0. Anchored at its centre.
class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName) { fontName_ = fontName; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // A drop shadow moved by `offset`, with an opacity and a blur of 0..1.
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow() { shadowEnabled_ = false; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    float getShadowOpacity() const { return shadowOpacity_; }
    float getShadowBlur() const { return shadowBlur_; }

    // The measured size of text at a font size (see above).
    static Size measure(const std::string& text, float fontSize);

    std::string describe() const override { return "LabelTTF"; }

private:
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    bool shadowEnabled_ = false;
    Size shadowOffset_;
    float shadowOpacity_ = 0;
    float shadowBlur_ = 0;
};

} // namespace eng
