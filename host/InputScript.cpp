#include "InputScript.h"

#include "SceneJump.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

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
    rest = next == std::string::npos ? std::string() : text.substr(next);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string trimRight(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool toReal(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool toInt(const std::string& text, long min, long max, int& out) {
    char* end = nullptr;
    errno = 0;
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
    out = static_cast<int>(static_cast<unsigned>(value));
    return true;
}

// "com/Platform/PlatformManager.Login": the method follows the last dot.
bool toClassMethod(const std::string& text, ScriptCommand& command) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        return false;
    }
    command.className = text.substr(0, dot);
    command.method = text.substr(dot + 1);
    return true;
}

bool toAnswer(const std::string& type, const std::string& value, eng::JavaResult& out) {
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

// Reads the words of one line into `command`; false with `error` when they do not form one.
bool parseLine(const std::string& line, ScriptCommand& command, std::string& error) {
    std::string rest;
    const std::string word = firstWord(line, rest);
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string arg; words >> arg;) {
        args.push_back(arg);
    }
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
    if (word == "pause") {
        return bare(ScriptCommand::Kind::Pause);
    }
    if (word == "resume") {
        return bare(ScriptCommand::Kind::Resume);
    }
    if (word == "type") {
        command.kind = ScriptCommand::Kind::Type;
        command.text = rest;
        return true;
    }
    if (word == "wait") {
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
    if (word == "bulra-timer") {
        command.kind = ScriptCommand::Kind::BulraTimer;
        if (args.size() == 1 && toReal(args[0], command.seconds) && command.seconds >= 0) {
            return true;
        }
        error = "bulra-timer takes seconds";
        return false;
    }
    error = "unknown command \"" + word + "\"";
    return false;
}

} // namespace

bool InputScript::parse(const std::string& text, InputScript& out, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = trimRight(line);
        std::string rest;
        const std::string word = firstWord(line, rest);
        if (word.empty() || word[0] == '#') {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        command.source = line.substr(line.find_first_not_of(" \t"));
        std::string reason;
        if (!parseLine(line, command, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        script.commands_.push_back(std::move(command));
    }
    out = std::move(script);
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
