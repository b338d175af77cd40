#pragma once

#include "ScreenTest.h"

#include "app/BaseScene.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace eng {
class MenuItem;
}
class GGButtonItem;
class MessagePopup;

namespace modes_test {

// The lobby's three mode entries as the lobby makes them: the extreme button replaces the scene through
// the transition, the combo and event-stage buttons open their popups centred on the lobby (parent type 1,
// z-order 63) and switch its touch off.
class ModeLobby : public BaseScene {
public:
    ENG_CREATE_FUNC(ModeLobby)
    bool init() override;

    void menuExtreme(eng::Ref* sender);
    void menuCombo(eng::Ref* sender);
    void menuEventStage(eng::Ref* sender);

    GGButtonItem* extremeButton = nullptr;
    GGButtonItem* comboButton = nullptr;
    GGButtonItem* eventStageButton = nullptr;
};

// A fault of a reply and the message the player meets: an error code's message, a failed transfer's
// restart message, a malformed body's exit message.
struct ReplyFault {
    enum Kind { kErrorCode, kFailedTransfer, kMalformed };
    const char* label;
    Kind kind;
    int message;

    void ApplyTo(testing_support::GameServer& server, const std::string& operation) const;
};
std::vector<ReplyFault> ReplyFaults();
std::string FaultName(const ::testing::TestParamInfo<ReplyFault>& info);

// The fixture account on the mode lobby, with none of the lists the game keeps for the run (each test
// starts as a fresh run would).
class ModesTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    ModeLobby* lobby() const { return runningLayer<ModeLobby>(); }
    // Taps an opener and lets a popup's pop-in finish.
    void open(const eng::Node* button);
    // Frames until the running layer (past the transition) is a T.
    template <class T> T* leftFor() {
        framesUntil([&] { return runningLayer<T>() != nullptr; });
        return runningLayer<T>();
    }
    // The open message of that string id (MessagePopup::kRawText for a formatted one) under the root.
    static MessagePopup* message(eng::Node* root, int stringId);
    // Taps the YES button of a popup (a message, the shortage popup) once it has popped in.
    void answer(eng::Node* popup);
    // Visible sprites under the root showing that frame of a loaded sheet.
    static int framesShown(eng::Node* root, const std::string& frame);
    // A string-table text replaced for the test (the fixture texts hold no conversions).
    static void SetText(int id, const std::string& text);
    static Json::Value JsonOf(const std::string& text);
};

} // namespace modes_test
