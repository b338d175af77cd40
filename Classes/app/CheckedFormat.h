#pragma once

#include <string>

// The one value a text of the string table is filled with: a whole number ("%d", "%i"), a text ("%s")
// or a real number ("%f"). Made implicitly from the argument, so a call reads like printf's.
struct FormatValue {
    enum class Kind { Whole, Text, Real };

    FormatValue(int value) : kind(Kind::Whole), whole(value) {}
    FormatValue(long value) : kind(Kind::Whole), whole(value) {}
    FormatValue(unsigned value) : kind(Kind::Whole), whole(static_cast<long>(value)) {}
    FormatValue(double value) : kind(Kind::Real), real(value) {}
    FormatValue(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatValue(const std::string& value) : kind(Kind::Text), text(value) {}

    Kind kind;
    long whole = 0;
    double real = 0;
    std::string text;
};

// Fills a text of the string table (a data file, so never trusted as a format) with one value. The
// text must hold exactly one conversion, and it must be the kind of the value: flags "-+ 0#", a width
// and a precision of at most two digits are allowed, "%%" is a percent sign; nothing else ("*", length
// modifiers, "%n", a second conversion). Any other text is returned as it stands; a null text reads as
// empty.
std::string CheckedFormat(const char* text, const FormatValue& value);
