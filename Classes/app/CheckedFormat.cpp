#include "app/CheckedFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

bool Accepts(FormatValue::Kind kind, char conversion) {
    switch (kind) {
    case FormatValue::Kind::Whole:
        return conversion == 'd' || conversion == 'i';
    case FormatValue::Kind::Text:
        return conversion == 's';
    case FormatValue::Kind::Real:
        return conversion == 'f';
    }
    return false;
}

// Digits of a width or a precision; more would let a text ask for an output of any size.
constexpr std::size_t kMaxDigits = 2;

std::size_t SkipDigits(const std::string& text, std::size_t at) {
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           at - start < kMaxDigits) {
        ++at;
    }
    return at;
}

// The end of the conversion starting at text[start] ('%'), past its flags, width and precision; the
// conversion character is text[end - 1]. 0 when the text ends first.
std::size_t ConversionEnd(const std::string& text, std::size_t start) {
    std::size_t at = start + 1;
    while (at < text.size() && std::strchr("-+ 0#", text[at])) {
        ++at;
    }
    at = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        at = SkipDigits(text, at + 1);
    }
    return at < text.size() ? at + 1 : 0;
}

template <class T> std::string PrintOne(const std::string& spec, T value) {
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length < 0) {
        return std::string();
    }
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// One conversion of the value's kind; a whole number is printed as a long.
std::string Print(const std::string& spec, const FormatValue& value) {
    switch (value.kind) {
    case FormatValue::Kind::Whole:
        return PrintOne(spec.substr(0, spec.size() - 1) + "l" + spec.back(), value.whole);
    case FormatValue::Kind::Text:
        return PrintOne(spec, value.text.c_str());
    case FormatValue::Kind::Real:
        return PrintOne(spec, value.real);
    }
    return std::string();
}

} // namespace

std::string CheckedFormat(const char* text, const FormatValue& value) {
    const std::string raw = text ? text : "";
    std::string filled;
    bool converted = false;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] != '%') {
            filled += raw[at];
            continue;
        }
        if (at + 1 < raw.size() && raw[at + 1] == '%') {
            filled += '%';
            ++at;
            continue;
        }
        const std::size_t end = ConversionEnd(raw, at);
        if (end == 0 || converted || !Accepts(value.kind, raw[end - 1])) {
            return raw;
        }
        filled += Print(raw.substr(at, end - at), value);
        converted = true;
        at = end - 1;
    }
    return converted ? filled : raw;
}
