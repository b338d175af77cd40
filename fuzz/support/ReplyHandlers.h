#pragma once

#include <string>
#include <string_view>
#include <vector>

class BaseScene;

namespace fuzzing {

// One reply handler of the `reply` target: fed an arbitrary body while `scene` (a fresh lobby-type scene)
// runs. Handlers live in fuzz/replies/, one file per screen, each registering its own under stable names.
using ReplyHandler = void (*)(BaseScene* scene, std::string_view body);

struct NamedReplyHandler {
    std::string name;
    ReplyHandler handler;
};

// At namespace scope: `const fuzzing::RegisterReply kName("name", Handler);`.
struct RegisterReply {
    RegisterReply(const char* name, ReplyHandler handler);
};

// Every registered handler, sorted by name.
const std::vector<NamedReplyHandler>& ReplyHandlers();

// The handler an input names ("<name>\n<body>"); an input that names none picks one by its first byte, and
// the rest is the body.
ReplyHandler PickReplyHandler(std::string_view input, std::string_view& body);

} // namespace fuzzing
