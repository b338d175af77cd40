#pragma once

#include "app/BasePopup.h"

#include <string>

namespace eng {
class LabelTTF;
}

// The one-button message box: always 405 x 234, showing the text of a string id or a text given at
// creation, with one button that answers YES (tag 4) and, except for layout 10, a close button that
// gives no outcome. Tagged 116. Layouts: 10 no close button, caption 33010306; 5 caption 33010309;
// 8 caption 33010306 and no pop-in; any other caption 33010306. A string id without text (before the
// string table is loaded) shows a fixed English text about a lost connection with one "OK" button
// and no close button. It pops in when the opener positions it.
class MessagePopup : public BasePopup {
public:
    static constexpr int kRawText = -1;
    // Bytes of raw text kept (a longer text is cut at a character boundary).
    static constexpr std::size_t kMaxTextBytes = 255;

    // The size asked for is ignored: the box is always 405 x 234.
    static MessagePopup* create(const eng::Size& size, _kPopupBtn layout, int stringId);
    static MessagePopup* create(const eng::Size& size, _kPopupBtn layout, const char* text);

    MessagePopup() = default;
    ~MessagePopup() override;

    void destroy() override;
    void Update(float dt) override;
    // Closes whatever the sender (busy still applies); string 40020006's box first opens the game's
    // store page.
    void ClosePopup(eng::Ref* sender) override;
    using BasePopup::setPosition;
    // Moves the frame, then pops in.
    void setPosition(const eng::Vec2& position) override;
    virtual bool initWithSize(const eng::Size& size, _kPopupBtn layout);

    // kRawText when the box shows a given text.
    int GetStringId() const { return m_stringId; }
    const std::string& GetRawText() const { return m_rawText; }
    eng::LabelTTF* GetLabel() const { return m_label; }

private:
    using BasePopup::initWithSize;
    // The fixed connection text and its "OK" button, for a string id without text.
    void BuildConnectionLostMessage(eng::Node* panel);

    eng::LabelTTF* m_label = nullptr;
    int m_stringId = kRawText;
    std::string m_rawText;
};
