#include "data/GGGameData.h"

#include "app/GGCommonUtil.h"

#include <climits>
#include <string>

namespace {

const char* const kFontFolder = "Fonts/";

// The style of a label whose string id has no row.
constexpr int kDefaultLabelSize = 18;
// The style CreateTTF falls back to when it is given no size.
constexpr int kUnsizedLabelSize = 20;
const eng::Color4B kOpaqueWhite{255, 255, 255, 255};

// The table's alignment numbers are the engine's; anything else reads as left or top.
eng::TextHAlignment HAlignmentOf(unsigned value) {
    return value <= 2 ? static_cast<eng::TextHAlignment>(value) : eng::TextHAlignment::Left;
}

eng::TextVAlignment VAlignmentOf(unsigned value) {
    return value <= 2 ? static_cast<eng::TextVAlignment>(value) : eng::TextVAlignment::Top;
}

// A size beyond int reads as no size (CreateTTF's fallback) rather than wrapping around.
int FontSizeOf(unsigned value) {
    return value > static_cast<unsigned>(INT_MAX) ? 0 : static_cast<int>(value);
}

} // namespace

eng::LabelTTF* GGGameData::CreateTTF(const char* text, const char* fontName, int size, eng::Color4B colour,
                                     eng::TextHAlignment hAlign, eng::TextVAlignment vAlign, bool shadow,
                                     eng::Size dimensions, eng::Vec2) const {
    if (!text) {
        return nullptr;
    }
    const std::string font =
        std::string(kFontFolder) + (fontName && *fontName ? fontName : m_AccountInfo.RegularFontName);
    if (size <= 0) {
        size = kUnsizedLabelSize;
        colour = kOpaqueWhite;
        hAlign = eng::TextHAlignment::Left;
        vAlign = eng::TextVAlignment::Top;
    }

    eng::LabelTTF* label = nullptr;
    if (dimensions.width == 0 && dimensions.height == 0) {
        label = eng::LabelTTF::create(text, font, static_cast<float>(size));
        if (label) {
            label->setHorizontalAlignment(hAlign);
            label->setVerticalAlignment(vAlign);
        }
    } else {
        label = eng::LabelTTF::create(text, font, static_cast<float>(size), dimensions, hAlign, vAlign);
    }
    if (!label) {
        GGCommonUtil::LOG("CreateTTF: no label for \"%s\" in %s", text, font.c_str());
        return nullptr;
    }
    label->setColor(eng::Color3B{colour.r, colour.g, colour.b});
    label->setOpacity(colour.a);
    if (shadow) {
        label->enableShadow(eng::Size(2, -2), 1.0f, 1.0f);
    }
    return label;
}

eng::LabelTTF* GGGameData::GetStringLabelTTF(int id, eng::Size dimensions) const {
    const ListStringData* row = GetStringRow(id);
    if (!row) {
        if (!m_mapStringData.empty()) {
            return nullptr;
        }
        // Without any texts every label would be missing; an empty one keeps the screens whole.
        GGCommonUtil::LOG("GetStringLabelTTF: no text table, string %d shows empty", id);
        return GetStringLabelTTF(id, "", dimensions);
    }
    return GetStringLabelTTF(id, row->String.c_str(), dimensions);
}

eng::LabelTTF* GGGameData::GetStringLabelTTF(int id, const char* text, eng::Size dimensions) const {
    const ListStringData* row = GetStringRow(id);
    if (!row) {
        return CreateTTF(text, nullptr, kDefaultLabelSize, kOpaqueWhite, eng::TextHAlignment::Center,
                         eng::TextVAlignment::Center, false, dimensions);
    }
    const eng::Color4B colour{row->TextColorR, row->TextColorG, row->TextColorB, row->TextColorA};
    return CreateTTF(text, row->FontName.c_str(), FontSizeOf(row->FontSize), colour,
                     HAlignmentOf(row->TextAlignment), VAlignmentOf(row->VerticalTextAlignment), row->Shadow,
                     dimensions);
}

void GGGameData::ChangeBasicFont() {
    m_AccountInfo.SetBoldFontName("NotoSans-Bold.ttf");
    m_AccountInfo.SetRegularFontName("NotoSans-Regular.ttf");
}
