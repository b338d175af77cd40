/*
 * Holds the text and fonts of an edit box and applies typed input to it. Typing is cut to the room
 * left, appended, and then reported to the delegate, which is a plain pointer and may be null.
 */
#include "input/EditBox.h"

namespace eng {
namespace {

bool isContinuationByte(char c) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so counting the
    // others counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

// The first `characters` characters of the text, never cutting one in half.
std::string firstCharacters(const std::string& text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character after the last wanted one: for 2 characters of
        // "héllo" that is byte 3, as é takes two bytes. Shorter text is returned whole.
        if (!isContinuationByte(text[end]) && seen++ == characters) {
            break;
        }
    }
    return text.substr(0, end);
}

} // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    return createAutoreleased<EditBox>(size, background);
}

bool EditBox::init(const Size& size, Node* background) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    background_ = background;
    if (background) {
        background->setAnchorPoint(Vec2());
        background->setPosition(Vec2());
        background->setContentSize(size);
        addChild(background);
    }
    return true;
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    // Once a placeholder font is set, later calls here leave it alone.
    if (!placeholderFontSet_) {
        placeholderFontName_ = name;
        placeholderFontSize_ = size;
    }
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontSet_ = true;
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
}

std::string EditBox::typeText(const std::string& typed) {
    std::string taken = typed;
    if (maxLength_ > 0) {
        const std::size_t limit = static_cast<std::size_t>(maxLength_);
        const std::size_t have = characterCount(text_);
        // Text set by a call may exceed the limit, so the comparison keeps the unsigned
        // subtraction from wrapping. With a limit of 5 and 3 present, "abc" gives "ab".
        taken = have >= limit ? std::string() : firstCharacters(typed, limit - have);
    }
    if (!taken.empty()) {
        text_ += taken;
        if (delegate_) {
            delegate_->editBoxTextChanged(this, text_);
        }
    }
    return taken;
}

void EditBox::pressReturn() {
    if (delegate_) {
        delegate_->editBoxReturn(this);
    }
}

} // namespace eng
