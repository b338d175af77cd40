#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "input/EditBoxDelegate.h"

namespace eng {
class EditBox;
}

// Asks a new account for its nickname (tag 114 after init; the title retags it 3). The typed name loses
// its blanks and is checked on the device: its length (an ASCII character counts 1, a wider one 2),
// lone Korean letters, and the banned words. A name that passes goes to the title scene, which sends it
// to the server; a refusal is a message over the popup. There is no close button and the back key leaves
// the popup open: the start-up goes on only with a name the server accepts. While the title waits for
// the server (the popup busy), OK does nothing.
class NicknamePopup : public BasePopup, public eng::EditBoxDelegate, public PopupDelegate {
public:
    static NicknamePopup* create(const eng::Size& size);
    ~NicknamePopup() override;

    // The frame, the caption, the edit box, the OK button and the explanation.
    bool initWithSize(const eng::Size& size, const char* frameName, _kPopupBtn layout,
                      bool closeButton) override;
    void destroy() override;
    void Update(float dt) override;
    void onBackKey() override;

    void editBoxReturn(eng::EditBox* editBox) override;
    void editBoxTextChanged(eng::EditBox* editBox, const std::string& text) override;

    // A refusal message closed: the popup takes touches again.
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithCANCEL(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;

    void OKButtonCallback(eng::Ref* sender);

    eng::EditBox* GetEditBox() const { return m_pEditBox; }

private:
    // The refusal message for a name without blanks, or 0 when the name may be sent.
    static int RefusalOf(const std::string& name);
    void Refuse(int messageId);

    eng::EditBox* m_pEditBox = nullptr;
};
