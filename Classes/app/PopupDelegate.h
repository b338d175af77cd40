#pragma once

namespace eng {
class Node;
class Ref;
} // namespace eng

// How a scene, a page or a popup hears that a popup it opened has closed. `sender` is what
// triggered the close: the pressed button, or the popup itself for the back key. The outcome
// operations run while the popup is still attached to its parent; DelegateClosePopup (parent
// type 3 only) runs afterwards, during the detach. Every operation does nothing by default.
class PopupDelegate {
public:
    virtual ~PopupDelegate() = default;

    virtual void DelegateClosePopup(eng::Ref* /*sender*/) {}
    virtual void DelegateClosePopupWithOK(eng::Ref* /*sender*/) {}
    virtual void DelegateClosePopupWithCANCEL(eng::Ref* /*sender*/) {}
    virtual void DelegateClosePopupWithYES(eng::Ref* /*sender*/) {}
    virtual void DelegateClosePopupWithNO(eng::Ref* /*sender*/) {}

    // The popup an answer comes from: the holder's direct child on the climb from the sender through its
    // parents (the sender itself for the back key); null when the sender does not hang on the holder.
    static eng::Node* AnsweringChild(const eng::Node* holder, eng::Ref* sender);
};
