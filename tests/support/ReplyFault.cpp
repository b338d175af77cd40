/*
 * Turns a fault kind into the matching call on the local game server, so that one test body can
 * run over a table of faults. The affected operation is chosen by the caller at ApplyTo, not
 * stored in the table.
 */
#include "ReplyFault.h"

namespace testing_support {

void ReplyFault::ApplyTo(GameServer& server, const std::string& operation) const {
    switch (kind) {
    case kErrorCode:
        server.answerErrorCode(operation, kFaultCode);
        break;
    case kFailedTransfer:
        server.failWithStatus(operation, 500);
        break;
    case kMalformed:
        server.answerMalformed(operation);
        break;
    }
}

// Being const, this table would be private to this file without the extern declaration in the
// header.
const std::vector<ReplyFault> kReplyFaults = {{"ErrorCode", ReplyFault::kErrorCode},
                                              {"FailedTransfer", ReplyFault::kFailedTransfer},
                                              {"MalformedBody", ReplyFault::kMalformed}};

} // namespace testing_support
