/*
 * Fills references in fixture replies from a JSON account state, and changes that state by small
 * declarative steps. Expand hands a value to a Resolver, which looks names up in the query or,
 * through At, in the state. Apply runs its steps one after another; each takes a snapshot to read
 * from while it writes to the live state through Slot. At and Slot walk the same dotted paths, but
 * At only reads and gives null for a gap, whereas Slot creates what is missing.
 */
#include "ServerState.h"

#include <cctype>
#include <cstdlib>
#include <json/writer.h>
#include <vector>

namespace testing_support {
namespace ServerState {

namespace {

// An array and not a pointer, so that sizeof minus one gives the prefix length, 6, without the
// closing zero.
const char kQueryPrefix[] = "query.";
// State values that hold references are filled in this deep at most, so a value naming itself ends.
constexpr int kMaxDepth = 8;

// "%41" becomes "A". A percent sign without two hexadecimal digits after it is kept as it stands,
// and so is a plus sign.
std::string PercentDecoded(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            plain.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

// "ItemInfo.ItemIdx=5.ItemNum" gives three steps, so neither a member name nor a row value in a
// path can contain a dot. An empty path gives one empty step, never an empty list.
std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        steps.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) {
            return steps;
        }
        start = dot + 1;
    }
}

bool IsDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A step of a path that picks an element of a list.
bool IsIndex(const std::string& step) {
    // Nine digits at most keep the number within a 32-bit list index; a longer one is not treated
    // as an index.
    return IsDigits(step) && step.size() <= 9;
}

// A text that is a whole number, as that number; anything else as it is.
Json::Value Coerced(const Json::Value& value) {
    if (!value.isString()) {
        return value;
    }
    const std::string text = value.asString();
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // Eighteen digits always fit a 64-bit integer. "-5" becomes -5 and "007" becomes 7, while "-",
    // "1.5" and an empty text stay text.
    if (text.size() - digits > 18 || !IsDigits(text.substr(digits))) {
        return value;
    }
    return Json::Value(static_cast<Json::Int64>(std::strtoll(text.c_str(), nullptr, 10)));
}

// Query fields arrive as text, so "1" has to equal 1. Numbers are compared as doubles because
// JsonCpp's own equality also compares the stored type, which would make 1 and 1.0 differ.
bool SameValue(const Json::Value& a, const Json::Value& b) {
    const Json::Value left = Coerced(a);
    const Json::Value right = Coerced(b);
    if (left.isNumeric() && right.isNumeric()) {
        return left.asDouble() == right.asDouble();
    }
    return left == right;
}

// The form a value takes inside a longer text: a string goes in without quotes, and a list or
// object as JSON on one line.
std::string Text(const Json::Value& value) {
    if (value.isNull()) {
        return "";
    }
    if (value.isString()) {
        return value.asString();
    }
    if (value.isIntegral()) {
        return std::to_string(value.asLargestInt());
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The end of the reference that opens at text[open] ("${"): the index of its closing brace, or npos.
std::size_t ClosingBrace(const std::string& text, std::size_t open) {
    // In "${a${b}c}" the depth rises to 2 at index 3, falls to 1 at the brace at 6 and reaches 0
    // at 8, which is returned.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text.compare(i, 2, "${") == 0) {
            ++depth;
            ++i;
        } else if (text[i] == '}' && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// Fills references in from one state and one query. It holds both by reference, so they must
// outlive it. The depth passed along counts state values followed, not the nesting of objects and
// lists.
class Resolver {
public:
    Resolver(const Json::Value& state, const Fields& query) : state_(state), query_(query) {}

    Json::Value Value(const Json::Value& value, int depth) const {
        if (value.isString()) {
            return Template(value.asString(), depth);
        }
        Json::Value out = value;
        if (value.isObject()) {
            for (const std::string& name : value.getMemberNames()) {
                out[name] = Value(value[name], depth);
            }
        } else if (value.isArray()) {
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                out[i] = Value(value[i], depth);
            }
        }
        return out;
    }

    // Every reference of the text written into it.
    std::string Interpolated(const std::string& text, int depth) const {
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t open = text.find("${", at);
            const std::size_t close = open == std::string::npos ? open : ClosingBrace(text, open);
            // A reference that is never closed is copied as plain text, together with all that
            // follows it.
            if (close == std::string::npos) {
                out += text.substr(at);
                break;
            }
            out += text.substr(at, open - at);
            out += Text(Reference(text.substr(open + 2, close - open - 2), depth));
            at = close + 1;
        }
        return out;
    }

private:
    Json::Value Template(const std::string& text, int depth) const {
        // "${Gold}" has 7 characters and closes at index 6, so it is one whole reference and keeps
        // the type of its value. "${a}${b}" closes first at 3, not at 7, and is therefore built as
        // text.
        if (text.compare(0, 2, "${") == 0 && ClosingBrace(text, 0) == text.size() - 1) {
            return Reference(text.substr(2, text.size() - 3), depth);
        }
        return text.find("${") == std::string::npos ? Json::Value(text)
                                                    : Json::Value(Interpolated(text, depth));
    }

    Json::Value Reference(const std::string& inner, int depth) const {
        // Inner references are written in first, so they can supply part of the name being looked
        // up.
        const std::string name = Interpolated(inner, depth);
        if (name.compare(0, sizeof kQueryPrefix - 1, kQueryPrefix) == 0) {
            const auto field = query_.find(name.substr(sizeof kQueryPrefix - 1));
            // Query text is not expanded again, so a "${" sent in a request stays plain text.
            return field == query_.end() ? Json::Value() : Json::Value(PercentDecoded(field->second));
        }
        const Json::Value found = At(state_, name);
        // At the limit the value is returned unexpanded: with a state member A holding "${A}",
        // expanding "${A}" ends as the text "${A}".
        return depth < kMaxDepth ? Value(found, depth + 1) : found;
    }

    const Json::Value& state_;
    const Fields& query_;
};

// A step "Key=value" of a path that picks the row of a list whose member Key holds the value.
bool IsRowKey(const std::string& step, std::string& key, Json::Value& value) {
    // The split is at the first equals sign, so the value may contain more of them. A step that
    // starts with one has no key and is refused.
    const std::size_t equals = step.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    key = step.substr(0, equals);
    value = Json::Value(step.substr(equals + 1));
    return true;
}

// The index of the list's first row whose member key holds the value; the list's size when none does.
Json::ArrayIndex RowOf(const Json::Value& list, const std::string& key, const Json::Value& value) {
    Json::ArrayIndex i = 0;
    for (; i < list.size(); ++i) {
        if (list[i].isObject() && list[i].isMember(key) && SameValue(list[i][key], value)) {
            break;
        }
    }
    return i;
}

// The value at a path, made (as objects, as the element of a list, or as a new row of the key's value)
// where it is missing.
Json::Value& Slot(Json::Value& state, const std::string& path) {
    // With one row in ItemInfo, the path "ItemInfo.ItemIdx=7.ItemNum" finds no match, so RowOf
    // gives 1. Indexing there appends a null row, which becomes {"ItemIdx": 7}, and the new
    // ItemNum in it is returned as null. Index and row steps apply only where a list already
    // stands. For a plain name, a value on the way that is not an object is replaced by an empty
    // one.
    Json::Value* at = &state;
    for (const std::string& step : Steps(path)) {
        std::string key;
        Json::Value value;
        if (at->isArray() && IsIndex(step)) {
            at = &(*at)[static_cast<Json::ArrayIndex>(std::stoul(step))];
            continue;
        }
        if (at->isArray() && IsRowKey(step, key, value)) {
            const Json::ArrayIndex row = RowOf(*at, key, value);
            at = &(*at)[row];
            if (!at->isObject()) {
                (*at)[key] = Coerced(value);
            }
            continue;
        }
        if (!at->isObject()) {
            *at = Json::Value(Json::objectValue);
        }
        at = &(*at)[step];
    }
    return *at;
}

// Empty conditions count as held, so an empty "if" lets the step run and an empty "unless" skips
// it. A missing value is null and matches only an expected null.
bool Holds(const Json::Value& conditions, const Resolver& resolver) {
    for (const std::string& name : conditions.getMemberNames()) {
        const Json::Value held = resolver.Value(Json::Value("${" + name + "}"), 0);
        if (!SameValue(held, resolver.Value(conditions[name], 0))) {
            return false;
        }
    }
    return true;
}

Json::Value Sum(const Json::Value& held, const Json::Value& added) {
    const Json::Value base = held.isNull() ? Json::Value(0) : Coerced(held);
    // Whole numbers are added as integers, so counters do not turn into floating-point values.
    if (base.isIntegral() && added.isIntegral()) {
        return Json::Value(base.asLargestInt() + added.asLargestInt());
    }
    return Json::Value(base.asDouble() + added.asDouble());
}

// Null is turned away before anything else, so it does not replace a held value with an empty
// list. To append a list as a single element, wrap it in another list.
void Append(Json::Value& list, const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    if (!list.isArray()) {
        list = Json::Value(Json::arrayValue);
    }
    if (!value.isArray()) {
        list.append(value);
        return;
    }
    for (const Json::Value& element : value) {
        list.append(element);
    }
}

void RunStep(const Json::Value& step, Json::Value& state, const Fields& query) {
    if (!step.isObject()) {
        return;
    }
    // The step's values are read from the state as it was when the step began.
    const Json::Value before = state;
    // Bound to the copy because the loop below changes state. With Gold at 100, a step that sets
    // Gold to 50 and adds "${Gold}" ends at 150: the reference still reads 100, but the sum starts
    // from the 50 just stored.
    const Resolver resolver(before, query);
    if (step.isMember("if") && !Holds(step["if"], resolver)) {
        return;
    }
    if (step.isMember("unless") && Holds(step["unless"], resolver)) {
        return;
    }
    // This array fixes the order of the operations, whatever their order in the reply file.
    for (const char* operation : {"set", "add", "max", "append"}) {
        const Json::Value& entries = step[operation];
        if (!entries.isObject()) {
            continue;
        }
        const std::string kind = operation;
        for (const std::string& name : entries.getMemberNames()) {
            Json::Value& slot = Slot(state, resolver.Interpolated(name, 0));
            const Json::Value value = Coerced(resolver.Value(entries[name], 0));
            if (kind == "set") {
                slot = value;
            } else if (kind == "add" && value.isNumeric()) {
                slot = Sum(slot, value);
            } else if (kind == "max" && value.isNumeric()) {
                // Holding 7, a maximum with 5 stays 7; a slot just created is null, not numeric,
                // and takes the new number.
                slot =
                    slot.isNumeric() && Coerced(slot).asDouble() >= value.asDouble() ? Coerced(slot) : value;
            } else if (kind == "append") {
                Append(slot, value);
            }
        }
    }
}

} // namespace

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

Json::Value Expand(const Json::Value& value, const Json::Value& state, const Fields& query) {
    return Resolver(state, query).Value(value, 0);
}

Json::Value At(const Json::Value& state, const std::string& path) {
    // A list accepts an index within its size or a row that matches. On an object, a step of
    // digits or one with an equals sign is an ordinary member name.
    const Json::Value* at = &state;
    for (const std::string& step : Steps(path)) {
        std::string key;
        Json::Value value;
        if (at->isArray() && IsIndex(step) && std::stoul(step) < at->size()) {
            at = &(*at)[static_cast<Json::ArrayIndex>(std::stoul(step))];
        } else if (at->isArray() && IsRowKey(step, key, value) && RowOf(*at, key, value) < at->size()) {
            at = &(*at)[RowOf(*at, key, value)];
        } else if (at->isObject() && at->isMember(step)) {
            at = &(*at)[step];
        } else {
            return Json::Value();
        }
    }
    return *at;
}

// Each step takes its own snapshot, so a later step sees what earlier ones changed. A value that
// is neither a list nor an object, such as null, changes nothing.
void Apply(const Json::Value& steps, Json::Value& state, const Fields& query) {
    if (steps.isArray()) {
        for (const Json::Value& step : steps) {
            RunStep(step, state, query);
        }
    } else {
        RunStep(steps, state, query);
    }
}

} // namespace ServerState
} // namespace testing_support
