/*
 * Turns a host script into a flat list of ScriptCommand. The entry points go through parseText,
 * which handles repeat, end and include itself and passes other lines that are neither blank nor
 * comments to parseLine, where a chain of word tests fills in one command. Loading from disk adds
 * a step: loadFile reads the file, puts the include's values into its text and hands it to
 * parseText, which calls loadFile again for nested includes. The first error stops everything, and
 * each level puts its line number or path in front of the message. The caller's script is replaced
 * only on success.
 */
#include "InputScript.h"

#include "SceneJump.h"
#include "StartUpWatcher.h"
#include "data/JsonRead.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The top script has depth 0, so includes may go eight files below it; an include met at depth 8
// is refused. A script that includes itself therefore ends with an error instead of endless
// recursion.
constexpr int kMaxIncludeDepth = 8;

// Splits off the first word; `rest` keeps the remainder without its leading blanks.
std::string firstWord(const std::string& text, std::string& rest) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    const std::size_t end = text.find_first_of(" \t", start);
    const std::size_t next =
        end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", end);
    // `rest` is written before the word is cut out of `text`, so callers must pass two different
    // strings. With one string for both, the word would be taken from the shortened text.
    rest = next == std::string::npos ? std::string() : text.substr(next);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string trimRight(std::string text) {
    // The carriage return is in the set because script files are read in binary mode, where a CRLF
    // line still ends with one after getline.
    const std::size_t end = text.find_last_not_of(" \t\r");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool toReal(const std::string& text, double& out) {
    char* end = nullptr;
    // strtod must stop at the end of the text, so "1.5x" is refused. `out` is written even on
    // failure, so callers may use it only after a true result.
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool toInt(const std::string& text, long min, long max, int& out) {
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose: "30" is decimal, "0x1E" is hexadecimal and "010" is octal 8.
    // errno is cleared first because strtol sets it on overflow but does not reset it on success.
    // `out` keeps its value when the text is refused.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0 || value < min || value > max) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Codes are 32-bit words; 0xFF000000 and above are written in hexadecimal.
bool toCode(const std::string& text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN ||
        value > static_cast<long long>(UINT_MAX)) {
        return false;
    }
    // The cast through unsigned keeps the 32 bits of a code above INT_MAX: 0xFF000001 is read as
    // 4278190081 and stored as -16777215. A negative decimal code passes through with its value
    // unchanged.
    out = static_cast<int>(static_cast<unsigned>(value));
    return true;
}

// "com/Platform/PlatformManager.Login": the method follows the last dot.
bool toClassMethod(const std::string& text, ScriptCommand& command) {
    const std::size_t dot = text.rfind('.');
    // Both sides of the dot must hold something, so ".Login" and a class name ending in a dot are
    // refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        return false;
    }
    command.className = text.substr(0, dot);
    command.method = text.substr(dot + 1);
    return true;
}

bool toAnswer(const std::string& type, const std::string& value, eng::JavaResult& out) {
    // `value` is the whole remainder of the line. Text takes it as it is, blanks included and even
    // empty, while "int 5 6" fails because the number stops at the blank.
    if (type == "text") {
        out = eng::JavaResult::ofText(value);
        return true;
    }
    if (type == "bool" && (value == "true" || value == "false")) {
        out = eng::JavaResult::ofBool(value == "true");
        return true;
    }
    int number = 0;
    if (type == "int" && toInt(value, INT_MIN, INT_MAX, number)) {
        out = eng::JavaResult::ofInt(number);
        return true;
    }
    return false;
}

// "server ACTION ...": the local game server's faults, and its stop and start.
bool parseServer(const std::vector<std::string>& args, const std::string& rest, ScriptCommand& command,
                 std::string& error) {
    using Action = ScriptCommand::ServerAction;
    command.kind = ScriptCommand::Kind::Server;
    // Each branch returns true as soon as its words fit. A wrong word count, a bad number or an
    // unknown action drops through to the shared error at the end, where the half-filled command
    // no longer matters.
    const std::string action = args.empty() ? std::string() : args[0];
    if (args.size() > 1) {
        command.operation = args[1];
    }
    if (action == "stop" || action == "start") {
        command.server = action == "stop" ? Action::Stop : Action::Start;
        if (args.size() == 1) {
            return true;
        }
    } else if (action == "malformed" || action == "drop" || action == "clear") {
        command.server = action == "malformed" ? Action::Malformed
                         : action == "drop"    ? Action::Drop
                                               : Action::Clear;
        if (args.size() == 2) {
            return true;
        }
    } else if (action == "fail") {
        command.server = Action::Fail;
        // The word count must match exactly, and the status must lie in 100 to 599, both ends
        // included.
        if (args.size() == 3 && toInt(args[2], 100, 599, command.code)) {
            return true;
        }
    } else if (action == "slow") {
        command.server = Action::Slow;
        if (args.size() == 3 && toReal(args[2], command.seconds) && command.seconds >= 0) {
            return true;
        }
    } else if (action == "state") {
        command.server = Action::State;
        // The value is the rest of the line after the name.
        std::string afterAction;
        // The words are peeled off one at a time to keep the blanks inside the JSON: from `state
        // NAME {"a": 1}` the first call drops "state", the second drops "NAME" and leaves `{"a":
        // 1}`. `args` would have split it in two.
        firstWord(rest, afterAction);
        firstWord(afterAction, command.text);
        Json::Value value;
        // The parse is only a check that the text is valid JSON. The parsed value is dropped and
        // the command carries the text.
        if (args.size() >= 3 && JsonRead::Parse(command.text.c_str(), value)) {
            return true;
        }
    } else if (action == "error") {
        command.server = Action::Error;
        if (args.size() >= 3 && toInt(args[2], INT_MIN, INT_MAX, command.code)) {
            // The message is the rest of the line after the code.
            std::string afterAction;
            // For "error OP 5 Try again" the three calls drop "error", "OP" and "5", leaving "Try
            // again". Without a message the text ends up empty, which is accepted.
            firstWord(rest, afterAction);
            std::string afterOperation;
            firstWord(afterAction, afterOperation);
            firstWord(afterOperation, command.text);
            return true;
        }
    }
    error = "server takes fail OP STATUS, malformed OP, drop OP, error OP CODE [MESSAGE], slow OP SECONDS, "
            "clear OP, "
            "stop, start or state NAME JSON";
    return false;
}

// Reads the words of one line into `command`; false with `error` when they do not form one.
bool parseLine(const std::string& line, ScriptCommand& command, std::string& error) {
    std::string rest;
    const std::string word = firstWord(line, rest);
    // The line is kept in two forms: `args` for counting and converting words, and `rest` for
    // commands whose last part is free text with its blanks preserved.
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string arg; words >> arg;) {
        args.push_back(arg);
    }
    // Shared by the four finger commands, which differ only in their kind. Coordinates may be
    // fractional or negative; no screen bounds are applied.
    const auto point = [&](ScriptCommand::Kind kind) {
        double x = 0;
        double y = 0;
        if (args.size() != 2 || !toReal(args[0], x) || !toReal(args[1], y)) {
            error = word + " takes two numbers, X and Y";
            return false;
        }
        command.kind = kind;
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
        return true;
    };
    const auto bare = [&](ScriptCommand::Kind kind) {
        if (!args.empty()) {
            error = word + " takes nothing after it";
            return false;
        }
        command.kind = kind;
        return true;
    };

    // "repeat", "end" and "include" do not arrive here from parseText, which deals with them
    // before it calls this function.
    if (word == "touch") {
        return point(ScriptCommand::Kind::Touch);
    }
    if (word == "down") {
        return point(ScriptCommand::Kind::Down);
    }
    if (word == "move") {
        return point(ScriptCommand::Kind::Move);
    }
    if (word == "up") {
        return point(ScriptCommand::Kind::Up);
    }
    if (word == "back") {
        return bare(ScriptCommand::Kind::Back);
    }
    if (word == "quit") {
        return bare(ScriptCommand::Kind::Quit);
    }
    if (word == "pause") {
        return bare(ScriptCommand::Kind::Pause);
    }
    if (word == "resume") {
        return bare(ScriptCommand::Kind::Resume);
    }
    if (word == "type") {
        command.kind = ScriptCommand::Kind::Type;
        // The blanks between typed words survive, but those at the end of the line are already
        // trimmed. "type" alone gives an empty text and is accepted.
        command.text = rest;
        return true;
    }
    if (word == "wait") {
        // A final "s" selects seconds: "0.5s" loses its last character and "0.5" is read as a real
        // number. Without it the word must be a whole frame count such as "30". Zero is accepted
        // in both forms.
        if (args.size() == 1 && args[0].size() > 1 && args[0].back() == 's') {
            command.kind = ScriptCommand::Kind::WaitSeconds;
            if (toReal(args[0].substr(0, args[0].size() - 1), command.seconds) && command.seconds >= 0) {
                return true;
            }
        } else if (args.size() == 1 && toInt(args[0], 0, INT_MAX, command.frames)) {
            command.kind = ScriptCommand::Kind::WaitFrames;
            return true;
        }
        error = "wait takes a frame count (wait 30) or seconds (wait 2s)";
        return false;
    }
    if (word == "answer") {
        std::string value;
        // Target and type are peeled from the front so that a text answer such as "a b" reaches
        // toAnswer in one piece.
        const std::string target = firstWord(rest, value);
        std::string afterType;
        const std::string type = firstWord(value, afterType);
        command.kind = ScriptCommand::Kind::Answer;
        if (toClassMethod(target, command) && toAnswer(type, afterType, command.answer)) {
            return true;
        }
        error = "answer takes CLASS.METHOD, int|bool|text and a value";
        return false;
    }
    if (word == "on") {
        std::string afterTarget;
        const std::string target = firstWord(rest, afterTarget);
        std::string afterCode;
        const std::string code = firstWord(afterTarget, afterCode);
        // What follows the frame count becomes the event data, possibly empty. When words are
        // missing, firstWord yields empty strings, which the conversions below refuse, so no
        // separate count is needed.
        const std::string frames = firstWord(afterCode, command.text);
        command.kind = ScriptCommand::Kind::On;
        if (toClassMethod(target, command) && toCode(code, command.code) &&
            toInt(frames, 0, INT_MAX, command.frames)) {
            return true;
        }
        error = "on takes CLASS.METHOD, a code, a frame count and optional data";
        return false;
    }
    if (word == "raise") {
        const std::string code = firstWord(rest, command.text);
        command.kind = ScriptCommand::Kind::Raise;
        if (toCode(code, command.code)) {
            return true;
        }
        error = "raise takes a code and optional data";
        return false;
    }
    if (word == "goto") {
        command.kind = ScriptCommand::Kind::Goto;
        command.text = rest;
        // With exactly one argument and the line already trimmed on the right, `rest` is that one
        // word. SceneJump decides which names are accepted, so a wrong one fails at parsing,
        // before the run.
        if (args.size() == 1 && SceneJump::isKnown(rest)) {
            return true;
        }
        error = "goto takes a scene name: TitleScene, PubScene, NewStageSelectScene, ReadyScene, ResultScene "
                "or ExtremeSelectScene";
        return false;
    }
    if (word == "battle") {
        command.kind = ScriptCommand::Kind::Battle;
        if (args.size() == 2 && toInt(args[0], INT_MIN, INT_MAX, command.stageKind) &&
            toInt(args[1], INT_MIN, INT_MAX, command.stageKey)) {
            return true;
        }
        error = "battle takes a mode (StageKind) and a stage key";
        return false;
    }
    if (word == "server") {
        return parseServer(args, rest, command, error);
    }
    if (word == "net-timeout") {
        command.kind = ScriptCommand::Kind::NetTimeout;
        // Zero is refused here, unlike for "wait" and "server slow".
        if (args.size() == 1 && toReal(args[0], command.seconds) && command.seconds > 0) {
            return true;
        }
        error = "net-timeout takes seconds above 0";
        return false;
    }
    if (word == "expect-popup") {
        command.kind = ScriptCommand::Kind::ExpectPopup;
        // "none" leaves popupTag at its default 0, the value that stands for no popup. That is why
        // a numeric tag has to start at 1.
        if (args.size() == 1 && (args[0] == "none" || (toInt(args[0], 1, INT_MAX, command.popupTag)))) {
            return true;
        }
        error = "expect-popup takes a popup tag or none";
        return false;
    }
    if (word == "await") {
        double seconds = 0;
        // All three forms of await need exactly three words, the last being a time above zero such
        // as "30s". "await popup 101 30s" gives seconds 30 and, further down, popupTag 101.
        const bool timed = args.size() == 3 && args[2].size() > 1 && args[2].back() == 's' &&
                           toReal(args[2].substr(0, args[2].size() - 1), seconds) && seconds > 0;
        command.seconds = seconds;
        command.text = args.size() > 1 ? args[1] : std::string();
        // `timed` is tested first because it proves that three words exist; only then may args[0]
        // be read. The same order holds in the two tests below.
        if (timed && args[0] == "start-up" &&
            StartUpWatcher::stepNamed(command.text) != StartUpWatcher::kNone) {
            command.kind = ScriptCommand::Kind::AwaitStartUp;
            return true;
        }
        // The scene name is kept as written and not checked against a list, unlike the start-up
        // step above.
        if (timed && args[0] == "scene") {
            command.kind = ScriptCommand::Kind::AwaitScene;
            return true;
        }
        if (timed && args[0] == "popup" && toInt(command.text, 1, INT_MAX, command.popupTag)) {
            command.kind = ScriptCommand::Kind::AwaitPopup;
            return true;
        }
        error =
            "await takes start-up STEP Ns (urlinfo, version, patch, data, sign-in, login, account, ready), "
            "scene NAME Ns or popup TAG Ns";
        return false;
    }
    if (word == "bulra-timer") {
        command.kind = ScriptCommand::Kind::BulraTimer;
        if (args.size() == 1 && toReal(args[0], command.seconds) && command.seconds >= 0) {
            return true;
        }
        error = "bulra-timer takes seconds";
        return false;
    }
    if (word == "training-result") {
        command.kind = ScriptCommand::Kind::TrainingResult;
        if (args.empty()) {
            return true;
        }
        error = "training-result takes nothing";
        return false;
    }
    if (word == "cannon-level") {
        command.kind = ScriptCommand::Kind::CannonLevel;
        if (args.size() == 1 && toInt(args[0], 1, 50, command.value)) {
            return true;
        }
        error = "cannon-level takes a level from 1 to 50";
        return false;
    }
    if (word == "hand") {
        command.kind = ScriptCommand::Kind::Hand;
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
            command.value = args[0] == "on" ? 1 : 0;
            return true;
        }
        error = "hand takes on or off";
        return false;
    }
    error = "unknown command \"" + word + "\"";
    return false;
}

} // namespace

bool InputScript::parse(const std::string& text, InputScript& out, std::string& error, int rounds) {
    return parseText(text, ".", 0, rounds, out, error);
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error, int rounds) {
    // The top script gets no values, so its text is parsed exactly as read.
    return loadFile(path, 0, rounds, {}, out, error);
}

bool InputScript::parseText(const std::string& text, const std::string& folder, int depth, int rounds,
                            InputScript& out, std::string& error) {
    // Commands gather in a local script, so `out` stays untouched when a later line fails.
    InputScript script;
    // Per open repeat block: where its commands begin, its count and its line.
    struct Block {
        // An index rather than an iterator, because the command list may reallocate as it grows.
        std::size_t first;
        int count;
        int line;
    };
    std::vector<Block> blocks;
    std::istringstream lines(text);
    int number = 0;
    const auto fail = [&](const std::string& reason) {
        error = "line " + std::to_string(number) + ": " + reason;
        return false;
    };
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number in an error matches the line in an
        // editor.
        ++number;
        line = trimRight(line);
        std::string rest;
        const std::string word = firstWord(line, rest);
        if (word.empty() || word[0] == '#') {
            continue;
        }
        if (word == "repeat") {
            // "repeat 0" is valid and drops its block, though the lines inside must still parse.
            int count = rounds;
            if (rest != "rounds" && !toInt(rest, 0, 1'000'000, count)) {
                return fail("repeat takes a count or rounds");
            }
            blocks.push_back({script.commands_.size(), count, number});
            continue;
        }
        if (word == "end") {
            if (blocks.empty() || !rest.empty()) {
                return fail("end closes a repeat and takes nothing after it");
            }
            const Block block = blocks.back();
            blocks.pop_back();
            std::vector<ScriptCommand>& commands = script.commands_;
            // The block's commands are copied out because a vector may not insert a range of
            // itself. With 5 commands, `first` 2 and a count of 3, the body holds 3, the list
            // shrinks to 2 and grows to 11. Inner blocks close first and are already unrolled, so
            // nested counts multiply.
            const std::vector<ScriptCommand> body(commands.begin() + static_cast<long>(block.first),
                                                  commands.end());
            commands.resize(block.first);
            for (int i = 0; i < block.count; ++i) {
                commands.insert(commands.end(), body.begin(), body.end());
            }
            continue;
        }
        if (word == "include") {
            if (rest.empty()) {
                return fail("include takes a script file");
            }
            if (depth >= kMaxIncludeDepth) {
                return fail("includes nested more than " + std::to_string(kMaxIncludeDepth) +
                            " deep (does a script include itself?)");
            }
            std::string valuesText;
            const std::string file = firstWord(rest, valuesText);
            std::map<std::string, std::string> values;
            while (!valuesText.empty()) {
                std::string after;
                const std::string each = firstWord(valuesText, after);
                valuesText = after;
                const auto equals = each.find('=');
                if (equals == std::string::npos || equals == 0) {
                    return fail("include takes a script file and NAME=VALUE pairs");
                }
                // "OP=refresh_bulra.do" is stored under "${OP}", ready for a plain text search.
                // The split is at the first equals sign, so a value may contain others or be
                // empty; a name given twice keeps its last value.
                values["${" + each.substr(0, equals) + "}"] = each.substr(equals + 1);
            }
            InputScript included;
            std::string reason;
            // Open repeat blocks are not passed down, so a repeat must be closed in the file that
            // opens it. `rounds` is passed, so "repeat rounds" means the same count at every
            // level.
            if (!loadFile((std::filesystem::path(folder) / file).string(), depth + 1, rounds, values,
                          included, reason)) {
                return fail(reason);
            }
            // Inside an open repeat these commands become part of its body. Each keeps the line
            // number from its own file.
            script.commands_.insert(script.commands_.end(), included.commands_.begin(),
                                    included.commands_.end());
            continue;
        }
        ScriptCommand command;
        command.line = number;
        command.source = line.substr(line.find_first_not_of(" \t"));
        std::string reason;
        if (!parseLine(line, command, reason)) {
            return fail(reason);
        }
        script.commands_.push_back(std::move(command));
    }
    if (!blocks.empty()) {
        // The error should point at the unclosed repeat, the innermost if there are several, not
        // at the last line of the text.
        number = blocks.back().line;
        return fail("repeat without end");
    }
    out = std::move(script);
    return true;
}

bool InputScript::loadFile(const std::string& path, int depth, int rounds,
                           const std::map<std::string, std::string>& values, InputScript& out,
                           std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string text = bytes.str();
    if (!values.empty()) {
        for (const auto& [name, value] : values) {
            // The search resumes after the inserted value, so a value that contains its own
            // "${NAME}" cannot loop forever.
            for (auto at = text.find(name); at != std::string::npos;
                 at = text.find(name, at + value.size())) {
                text.replace(at, name.size(), value);
            }
        }
        if (const auto left = text.find("${"); left != std::string::npos) {
            // Without a closing brace, find returns npos and the length wraps round to a huge
            // number, so substr takes everything to the end of the text.
            error = path + ": no value given for " + text.substr(left, text.find('}', left) + 1 - left);
            return false;
        }
    }
    // The file's own folder becomes the base for its includes, wherever the including script lies.
    if (!parseText(text, std::filesystem::path(path).parent_path().string(), depth, rounds, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
