#pragma once

#include "ScreenTest.h"

#include "scenes/PubScene.h"

namespace eng {
class HttpResponse;
class MenuItem;
} // namespace eng
class BasePopup;
class MessagePopup;

namespace xman_popups {

// The three ways a reply fails: an error code of the communicator's table (600, whose message opens on the
// popup), a failed transfer (the restart message on the lobby), a body that is no JSON (the exit message on
// the lobby).
enum class ReplyFault { kErrorCode, kFailedTransfer, kMalformed };
const ReplyFault kReplyFaults[] = {ReplyFault::kErrorCode, ReplyFault::kFailedTransfer,
                                   ReplyFault::kMalformed};
const char* FaultName(ReplyFault fault);

// The X-Man popups as the player meets them: the shared fixture account signed in, the lobby running
// (the one scene that opens the showcase and the training offer), and the day of the month chosen.
class XmanPopupsTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    // The lobby, run and met after its first update, with none of its greeting popups due.
    PubScene* RunLobby();
    PubScene* Lobby() const { return runningLayer<PubScene>(); }
    // Opens the popup on the lobby as the lobby's buttons do: centred, parent type 1, z-order 63, the
    // lobby's touch off.
    void OpenOnLobby(BasePopup* popup);
    // The clock's time of day moved to noon (local time) of that day of January 2024.
    void SetDayOfMonth(int day);
    // The button of a popup's menu with that tag, or null.
    static eng::MenuItem* ButtonTagged(BasePopup* popup, int tag);
    // Whether the sprite shows that frame of a loaded sheet.
    static bool ShowsFrame(const eng::Node* sprite, const std::string& frame);
    // A finished reply of that fault, as the HTTP client hands it over.
    static eng::HttpResponse* FaultyReply(ReplyFault fault);
    // The message the fault opened: on the popup for an error code, on the lobby otherwise; null when none.
    MessagePopup* FaultMessage(ReplyFault fault, BasePopup* popup) const;
    // How often the effect sound of that name (a row of the sound name tables) has been played so far.
    static int EffectsPlayed(const std::string& sound);
};

} // namespace xman_popups
