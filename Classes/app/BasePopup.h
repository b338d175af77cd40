#pragma once

#include "app/GGButtonItem.h"
#include "app/PopupTypes.h"
#include "nodes/Layer.h"

#include <type_traits>
#include <vector>

namespace eng {
class MenuItem;
class NineSliceSprite;
} // namespace eng
class GGMenu;
class PopupDelegate;

// The modal dialog every popup derives from: a dimmed full-screen backdrop, a nine-slice frame that
// holds every item of the popup, an optional close button and at most one standard button.
//
// Opening, as every opener does it: create, setPosition(480, 320), SetParentType(opener, type),
// optionally SetEnableParentTouch(false) and SetEnableDimLayer(true), then add it to that same opener
// (normally at z-order 63). Attaching switches the opener's menus and touch off; closing gives them
// back once the opener has no other counted popup open, so a popup opened from a delegate answer
// stays modal. Closing goes only through the close operations; while busy they keep the popup open.
//
// The popup layer itself stays at the origin; setPosition moves the frame.
class BasePopup : public eng::LayerColor {
public:
    BasePopup() = default;
    // Remembers the size before initWithSize runs.
    explicit BasePopup(const eng::Size& size);
    ~BasePopup() override;

    // A plain popup of that size, for its owner to fill: the dimmed backdrop and the common small
    // frame ("popup_small_01.png") without buttons (layout 10); null when it cannot be set up.
    static BasePopup* create(const eng::Size& size);

    // Builds the popup of that size on the frame picture (a sprite-frame name, else a file found by
    // the resource lookup), with the standard button of the layout and, unless the layout is 10, the
    // close button when asked for. False only when the colour layer cannot be set up.
    virtual bool initWithSize(const eng::Size& size, const char* frameName, _kPopupBtn layout,
                              bool closeButton);
    // The class's own teardown, run from the destructor: removes the children, forgets the menu.
    virtual void destroy();
    // The pop-in: the frame grows from 0.05 to 1 in 0.2 s, when pop-in is on.
    virtual void spawnPopup();
    virtual void Update(float dt);

    // Detaches the popup and gives the opener its input back; nothing while busy or for a null sender.
    virtual void ClosePopup(eng::Ref* sender);
    // Store the outcome, tell the delegate, then ClosePopup (the subclass's, if it has one). A close
    // that busy blocks still stores the outcome and still tells the delegate.
    virtual void ClosePopupWithOK(eng::Ref* sender);
    virtual void ClosePopupWithCANCEL(eng::Ref* sender);
    virtual void ClosePopupWithYES(eng::Ref* sender);
    virtual void ClosePopupWithNO(eng::Ref* sender);
    // Enables or disables the button menu (not its touch); nothing without a menu.
    virtual void SetMenuActive(bool active);
    // The last switch SetMenuActive was given (on before the first), which a list rebuilt meanwhile
    // follows.
    bool IsMenuActive() const { return m_menuActive; }

    // Moves the frame, not the layer; the position is remembered.
    using eng::LayerColor::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // The back key closes the popup without an outcome, except during a tutorial or while a popup
    // of its own is open; the press then reaches no other popup and no scene.
    void onBackKey() override;

    // Records the parent type and, for type 1 or 2, takes the opener's menus away and counts this
    // popup; for every type switches the opener's touch off. Call it before adding the popup to layer.
    void SetParentType(eng::Node* layer, PopupParentType type);
    PopupParentType GetParentType() const { return m_parentType; }
    void SetEnableDimLayer(bool enable);
    // Switches the touch of the node the popup is attached to; nothing before it is attached.
    void SetEnableParentTouch(bool enable);
    // A standard popup button: a GGButtonItem of type 7 with that caption, bound to handler (a member
    // of this popup's class) on this popup. The caller places it and puts it in a menu.
    template <class H> GGButtonItem* CreateMenuItem(int stringId, void (H::*handler)(eng::Ref*)) {
        static_assert(std::is_base_of<BasePopup, H>::value, "the handler must be a popup's member");
        return GGButtonItem::create(kPopupButtonType, stringId, static_cast<H*>(this), handler);
    }

    PopupDelegate* GetDelegate() const { return m_delegate; }
    void SetDelegate(PopupDelegate* delegate) { m_delegate = delegate; }
    // PopupResult value.
    int GetResult() const { return m_result; }
    bool IsBusy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }
    // Whether setPosition's spawnPopup animates (on at construction).
    bool IsPopIn() const { return m_popIn; }
    void SetPopIn(bool popIn) { m_popIn = popIn; }
    // Off: SetParentType only records the type and closing does no parent bookkeeping.
    void SetManageParent(bool manage) { m_manageParent = manage; }
    int GetChildPopupCount() const { return m_childPopupCount; }

    const eng::Size& GetPopupSize() const { return m_size; }
    const eng::Vec2& GetPopupPosition() const { return m_position; }
    // The frame's position moved by (x, y).
    eng::Vec2 GetPopupPosition(float x, float y) const { return m_position + eng::Vec2(x, y); }
    eng::LayerColor* GetDimLayer() const { return m_dimLayer; }
    eng::NineSliceSprite* GetFrame() const { return m_frame; }
    GGMenu* GetButtonMenu() const { return m_menu; }

protected:
    // The button style of standard popup buttons.
    static constexpr int kPopupButtonType = 7;

    // The close button (mold sprite and item bound to ClosePopup, tag 1) on the frame at
    // (width - 14, height - 13); returns the item for the caller's menu.
    eng::MenuItem* AddCloseButton();
    // A GGMenu of the items at (0, 0) on the frame at z-order 61, kept as the button menu.
    void AddButtonMenu(const std::vector<eng::MenuItem*>& items);
    // The end of every close: the popup lets go of its items and leaves its parent (the caller keeps
    // it alive for the rest of its call).
    void Detach();

    eng::Size m_size;
    eng::Vec2 m_position;
    eng::LayerColor* m_dimLayer = nullptr;
    eng::NineSliceSprite* m_frame = nullptr;
    bool m_popIn = true;
    bool m_manageParent = true;
    GGMenu* m_menu = nullptr;
    bool m_menuActive = true;
    int m_result = POPUP_RESULT_NONE;
    PopupDelegate* m_delegate = nullptr;
    PopupParentType m_parentType = POPUP_PARENT_NONE;
    int m_childPopupCount = 0;
    bool m_busy = false;

private:
    void CloseWithResult(PopupResult result, eng::Ref* sender);
    // Undoes SetParentType on the node the popup hangs on.
    void ReleaseParent(eng::Node* parent, eng::Ref* sender);
};
