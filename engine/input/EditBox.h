#pragma once

#include "input/EditBoxDelegate.h"
#include "nodes/Node.h"

#include <string>

namespace eng {

// A one-line text field, anchored at its centre, drawn over an optional background node sized to
// the box. The keyboard settings (input mode and flag, return key) and the fonts are kept for the
// platform side and the snapshot renderer; headless, the host and tests type with `typeText` and
// press return with `pressReturn`. The maximum length counts UTF-8 characters and limits typing;
// text set by a call is kept as given.
class EditBox : public Node {
public:
    // Numbered as the game passes them to the platform keyboard.
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters
    };
    enum class ReturnType { Default, Done, Send, Search, Go };

    static EditBox* create(const Size& size, Node* background);
    using Node::init;
    bool init(const Size& size, Node* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    // 0 or less: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }

    // Also the placeholder's font until setPlaceholderFont says otherwise.
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& name, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderFontColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderFontColor_; }

    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    Node* getBackground() const { return background_; }

    // Appends what the user typed, cut to the maximum length; the delegate hears the new text
    // when it changed. Returns the part that was taken.
    std::string typeText(const std::string& typed);
    void pressReturn();

    std::string describe() const override { return "EditBox"; }

private:
    Node* background_ = nullptr;
    bool placeholderFontSet_ = false;
    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    std::string fontName_;
    float fontSize_ = 0;
    Color3B fontColor_;
    std::string placeholderFontName_;
    float placeholderFontSize_ = 0;
    Color3B placeholderFontColor_{128, 128, 128};
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::InitialCapsSentence;
    ReturnType returnType_ = ReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
};

} // namespace eng
