/*
 * Keeps the reply handlers in one table sorted by name and picks one for each input. RegisterReply
 * objects fill the table during static initialisation, and PickReplyHandler then searches it. The
 * sorting makes a pick by first byte independent of the order in which files register.
 */
#include "ReplyHandlers.h"

#include <algorithm>

namespace fuzzing {

namespace {

// A function-local static exists from its first use, whichever file registers first.
std::vector<NamedReplyHandler>& Registry() {
    static std::vector<NamedReplyHandler> handlers;
    return handlers;
}

} // namespace

RegisterReply::RegisterReply(const char* name, ReplyHandler handler) {
    std::vector<NamedReplyHandler>& handlers = Registry();
    const auto at =
        std::lower_bound(handlers.begin(), handlers.end(), name,
                         [](const NamedReplyHandler& h, const std::string& n) { return h.name < n; });
    handlers.insert(at, {name, handler});
}

const std::vector<NamedReplyHandler>& ReplyHandlers() {
    return Registry();
}

ReplyHandler PickReplyHandler(std::string_view input, std::string_view& body) {
    const std::vector<NamedReplyHandler>& handlers = ReplyHandlers();
    if (handlers.empty()) {
        return nullptr;
    }
    const std::size_t newline = input.find('\n');
    if (newline != std::string_view::npos) {
        const std::string_view name = input.substr(0, newline);
        for (const NamedReplyHandler& named : handlers) {
            if (named.name == name) {
                body = input.substr(newline + 1);
                return named.handler;
            }
        }
    }
    if (input.empty()) {
        body = input;
        return handlers.front().handler;
    }
    body = input.substr(1);
    // The cast keeps bytes above 127 from becoming negative; with 40 handlers, 'a' (97) picks
    // index 17. Adding a handler shifts these picks.
    return handlers[static_cast<unsigned char>(input.front()) % handlers.size()].handler;
}

} // namespace fuzzing
