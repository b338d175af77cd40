/*
 * Fills a table text with one value while keeping printf away from any specification that has not
 * been checked. CheckedFormat walks the text once, copying plain characters. At a '%' it lets
 * ConversionAt find the conversion character, has Accepts match that character to the value's
 * kind, and passes only that small piece to Printed. The first piece that does not fit ends the
 * walk, and the caller gets the raw text back, not a half-filled one.
 */
#include "app/CheckedFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kMaxDigits = 2;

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

// Past at most kMaxDigits digits from `at`: a longer width could ask for an output of any size.
std::size_t SkipDigits(const std::string& text, std::size_t at) {
    const std::size_t start = at;
    while (at < text.size() && at - start < kMaxDigits &&
           std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// The index of the conversion character of the specification opening at text[open] ('%'), or npos.
std::size_t ConversionAt(const std::string& text, std::size_t open) {
    std::size_t at = open + 1;
    while (at < text.size() && std::strchr("-+ 0#", text[at])) {
        ++at;
    }
    // In "%123d" only "12" is skipped, so '3' is taken for the conversion character, Accepts
    // refuses it and the text comes back unfilled.
    at = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        at = SkipDigits(text, at + 1);
    }
    return at < text.size() ? at : std::string::npos;
}

// Prints twice: the first call only measures. The buffer has one byte more than the length for the
// terminator snprintf writes, and the final resize drops it.
template <class T> std::string Printed(const std::string& spec, T value) {
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length < 0) {
        return std::string();
    }
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&out[0], out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string Printed(std::string spec, const FormatValue& value) {
    switch (value.kind) {
    case FormatValue::Kind::Whole:
        // The value is held as a long, so the specification needs the matching length modifier:
        // "%05d" becomes "%05ld", and 42 prints as "00042".
        spec.insert(spec.size() - 1, "l");
        return Printed(spec, value.whole);
    case FormatValue::Kind::Text:
        return Printed(spec, value.text.c_str());
    case FormatValue::Kind::Real:
        return Printed(spec, value.real);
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
        } else if (at + 1 < raw.size() && raw[at + 1] == '%') {
            filled += '%';
            ++at;
        } else {
            const std::size_t conversion = ConversionAt(raw, at);
            if (conversion == std::string::npos || converted || !Accepts(value.kind, raw[conversion])) {
                return raw;
            }
            filled += Printed(raw.substr(at, conversion - at + 1), value);
            converted = true;
            // The loop's own increment then steps past the conversion character.
            at = conversion;
        }
    }
    // Without a conversion the raw text is returned, so a "%%" in it stays doubled.
    return converted ? filled : raw;
}
