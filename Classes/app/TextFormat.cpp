/*
 * Walks the format once, copying plain characters and giving each conversion to snprintf on its
 * own with one value of a checked type. ConversionEnd finds where a conversion stops, Format
 * compares its letter with the next value, and Convert prints it. The first mismatch discards what
 * was built and returns the format itself, cut to length.
 */
#include "app/TextFormat.h"

#include "app/GGCommonUtil.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Flags, then at most two digits of width and of precision: nothing a table text needs goes wider.
constexpr std::size_t kMaxFieldDigits = 2;

std::size_t SkipDigits(const char* text, std::size_t at, std::size_t* count) {
    *count = 0;
    while (std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
        ++*count;
    }
    return at;
}

// The end of the conversion that starts at text[at] ('%'), just past its conversion letter; 0 when the
// conversion is not one of the checked forms.
std::size_t ConversionEnd(const char* text, std::size_t at) {
    std::size_t i = at + 1;
    // The null test must come first: strchr also finds the terminator of its own list, so the loop
    // would otherwise run past the end of the text.
    while (text[i] != '\0' && std::strchr("-+ 0#", text[i]) != nullptr) {
        ++i;
    }
    std::size_t digits = 0;
    i = SkipDigits(text, i, &digits);
    if (digits > kMaxFieldDigits) {
        return 0;
    }
    if (text[i] == '.') {
        i = SkipDigits(text, i + 1, &digits);
        if (digits > kMaxFieldDigits) {
            return 0;
        }
    }
    // Zero can mean failure because a valid end is at least 2, as for "%d". Length letters and '*'
    // end up here too and are refused.
    return text[i] == 'd' || text[i] == 'i' || text[i] == 's' ? i + 1 : 0;
}

// One checked conversion with its value.
std::string Convert(const std::string& spec, const TextFormat::Value& value) {
    char out[TextFormat::kMaxBytes + 1];
    if (value.IsText()) {
        std::snprintf(out, sizeof out, spec.c_str(), value.Text().c_str());
    } else {
        std::snprintf(out, sizeof out, spec.c_str(), value.Number());
    }
    return out;
}

} // namespace

std::string TextFormat::Format(const char* format, const std::vector<Value>& values, std::size_t maxBytes) {
    const char* text = format ? format : "";
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        const std::size_t end = ConversionEnd(text, i);
        const bool wantsText = end > 0 && text[end - 1] == 's';
        if (end == 0 || next >= values.size() || values[next].IsText() != wantsText) {
            GGCommonUtil::LOG("TextFormat: the text \"%s\" does not fit its %zu values; shown as it stands",
                              text, values.size());
            return Cut(text, maxBytes);
        }
        result += Convert(std::string(text + i, end - i), values[next++]);
        // The loop's ++i then lands just past the conversion: in "%d / %d" the first end is 2, i
        // becomes 1, and the space at 2 is read next.
        i = end - 1;
    }
    return Cut(result, maxBytes);
}

std::string TextFormat::Cut(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    // text[end] is the first byte to be dropped; if it is a continuation byte, the cut falls
    // inside a character. With three-byte characters and maxBytes 4, end backs off to 3 and one
    // whole character stays.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}
