#pragma once

#include "GameServer.h"

#include <string>
#include <vector>

namespace testing_support {

// A reply fault and the message the player then meets: an error code's message on the popup that sent the
// request, the restart message of a failed transfer and the exit message of a malformed body on the scene.
struct ReplyFault {
    enum Kind { kErrorCode, kFailedTransfer, kMalformed };
    const char* label;
    Kind kind;
    void ApplyTo(GameServer& server, const std::string& operation) const;
};
extern const std::vector<ReplyFault> kReplyFaults;
// Error code 100 of the communicator's table and its message.
constexpr int kFaultCode = 100;
constexpr int kFaultMessage = 40010001;

} // namespace testing_support
