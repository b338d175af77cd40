#pragma once

#include "MessageOf.h"
#include "ReplyFaults.h"
#include "ScreenTest.h"
#include "TopBarScene.h"

#include "popups/social/NewEventPopup.h"

#include <string>
#include <vector>

namespace eng {
class MenuItem;
}
class MessagePopup;

namespace event_popups_test {

using testing_support::kFaultMessage;
using testing_support::kReplyFaults;
using testing_support::MessageOf;
using testing_support::ReplyFault;
using testing_support::TopBarScene;

// The event popups as the player meets them: the fixture account signed in (its events include the package
// sale 1 and the gem sale 12), a lobby-kind scene with the top bar running, a face opened on it as the event
// list opens one.
class EventPopupTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    TopBarScene* Scene() const { return runningLayer<TopBarScene>(); }
    // Centred, on the scene (parent type 1), at z-order 63, without a delegate; null when it cannot be built.
    NewEventPopup* Open(int type);
    // The event popup open on the scene, or null.
    NewEventPopup* Popup() const;

    // The popup's button showing that normal frame, or null.
    static eng::MenuItem* Button(NewEventPopup* popup, const std::string& frame);
    // A touch at a point of the face's picture.
    void TapOnPicture(NewEventPopup* popup, eng::Vec2 at);
    void TapClose(NewEventPopup* popup);
    // Types into the face's code field (empty first).
    static void Type(NewEventPopup* popup, const std::string& text);
    // Taps the message box's button.
    void Answer(MessagePopup* message);

    // The event of that type on (its index equal to its type, as in the fixture table).
    static void TurnOn(int type, const std::string& data = "");
    static bool IsOn(int type);
    std::vector<eng::JavaCall> JavaCalls(const std::string& method) const;
};

} // namespace event_popups_test
