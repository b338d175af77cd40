#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Fills in texts of the string table ("%s asks to be your friend.", "%d / %d"). The table comes from data
// files and patches, so a text's conversions are checked against the values before any is used: each must
// be %d or %i with a number, or %s with a text, in order, with optional flags, width and precision; "%%" is
// a per cent sign. A text that asks for anything else, or for more values than it is given, is shown as it
// stands, with a log line; values it does not ask for are left out. The result is cut to maxBytes without
// splitting a UTF-8 character, so it fits the message box's text buffer.
class TextFormat {
public:
    static constexpr std::size_t kMaxBytes = 255;

    class Value {
    public:
        Value(int number) : number_(number), isText_(false) {}
        Value(const char* text) : text_(text ? text : ""), isText_(true) {}
        Value(const std::string& text) : text_(text), isText_(true) {}

        bool IsText() const { return isText_; }
        int Number() const { return number_; }
        const std::string& Text() const { return text_; }

    private:
        int number_ = 0;
        std::string text_;
        bool isText_;
    };

    // A null format reads as empty.
    static std::string Format(const char* format, const std::vector<Value>& values,
                              std::size_t maxBytes = kMaxBytes);
    // At most maxBytes of text, backing off to the start of the character a cut would split.
    static std::string Cut(const std::string& text, std::size_t maxBytes);
};
