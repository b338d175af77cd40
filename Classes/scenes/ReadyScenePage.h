#pragma once

#include "app/PopupDelegate.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpSendAPI.h"
#include "net/ServerQuery.h"
#include "nodes/Layer.h"
#include "popups/cards_shop/BuyPopup.h"

#include <functional>
#include <json/value.h>
#include <string>
#include <vector>

namespace eng {
class HttpResponse;
class MenuItem;
class ScrollViewDelegate;
class LabelTTF;
class Sprite;
} // namespace eng
class BasePopup;
class GGScrollView;
class ScrollMenu;
class ReadyScene;
class ShortageRoad;

// A tab page of the ready scene: a window-sized layer that the scene shows while its tab is chosen. The
// page's popups go onto the scene (parent type 1), so that opening one switches the scene's menus and the
// page's touch off and closing the last one gives them back; the page is their delegate. Replies that
// change money rewrite the scene's top bar.
class ReadyScenePage : public eng::Layer, public PopupDelegate {
public:
    // A child of the ready scene that taps on the pages' buttons take away when it is there; neither the
    // scene nor its pages make one.
    static constexpr int kTagTakenByTaps = 327680;

    // Redraws the whole page; the scene calls it when the tab is shown.
    virtual void RefreshPage() = 0;
    // The touch of the page's menus; it stays off while a request of the page is out, whoever asks.
    void SetTouchEnable(bool enable);

protected:
    // Switches the page's menus.
    virtual void ApplyTouch(bool enable) = 0;
    // Sends the page's request, enciphered, to a member of the page; the page's touch is off until its reply.
    template <class P>
    void Send(kHTTPSendAPI id, const ServerQuery& query,
              void (P::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
        RequestSent();
        GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(id, query.Url(), handler,
                                                                  static_cast<P*>(this), true);
    }
    // Before a request: the page's touch goes off until its reply.
    void RequestSent();
    // The layer of the window's size at the origin, and the page's shortage road.
    bool InitPage();
    // Null once the page has left the scene (a reply that arrives after the player went on).
    ReadyScene* Scene() const;
    // The scene's direct child that a delegate answer comes from: the climb from the sender.
    eng::Node* AnsweringPopup(eng::Ref* sender) const;
    // A YES (or OK) from the scene's popups: a purchase confirmation's buys what it offers through `buy`, a
    // shortage popup's opens the shop on the road, any other gives the page its touch back.
    void AnswerPopup(eng::Ref* sender, const std::function<void(_kPopupContents, int)>& buy);
    // The node tag of what closed a popup (its button, or the popup itself for the back key).
    static int TagOf(eng::Ref* sender);
    // Whether the scene holds a child of that tag.
    bool SceneHolds(int tag) const;
    // Takes the scene's child kTagTakenByTaps away when it is there.
    void RemoveTakenByTaps();
    // Opens the popup on the scene with this page as its delegate, modal and dimmed.
    void OpenOnScene(BasePopup* popup);
    // Ends the request and lets the communicator check the reply, its error popup on the scene; true when
    // the reply is good and in json, and the page's touch is then back on. After an error the touch
    // returns when the error popup closes.
    bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json);
    // After a reply that changed money.
    void RefreshTopBar();
    // A vertical grid of the tiles (their scroll menu into `menu`) in the container, placed at the touch
    // rectangle's origin and touched only within it (world space), scrolled to its top, with the page's
    // delegate; null when it cannot be made.
    GGScrollView* AddGrid(eng::Node* container, const std::vector<eng::MenuItem*>& tiles,
                          const eng::Size& view, const eng::Rect& touch, eng::ScrollViewDelegate* delegate,
                          ScrollMenu*& menu);

    // A sprite of a loaded frame on the parent; null (logged by the engine) without that frame.
    static eng::Sprite* AddFrame(eng::Node* parent, const std::string& frame, const eng::Vec2& position,
                                 int zOrder = 0);
    // A label in the style of a string id, its text set later.
    static eng::LabelTTF* AddStyledLabel(eng::Node* parent, int styleId, const eng::Size& box,
                                         const eng::Vec2& position, bool shadow = true, int zOrder = 0);
    // The effect "Eff/<name>.plist" played once over `seconds` at the point, then removed, or stopped and
    // kept hidden (so that its tag tells the caller it already ran). Null without frames.
    static eng::Sprite* PlayEffectOnce(eng::Node* parent, const std::string& name, float seconds, float scale,
                                       const eng::Vec2& position, int tag = eng::Node::kInvalidTag,
                                       bool keepHidden = false, int zOrder = 0);
    // The same effect looped for ever.
    static eng::Sprite* AddLoopedEffect(eng::Node* parent, const std::string& name, float seconds,
                                        const eng::Vec2& position);
    // Shows a string id's text on a label, at the font size the string table gives it when asked.
    static void ShowText(eng::LabelTTF* label, unsigned stringId, bool ownFontSize = false);

    ShortageRoad* m_shortage = nullptr;

private:
    bool m_requestOut = false;
};
