#pragma once

#include <json/value.h>
#include <map>
#include <string>

namespace testing_support {

// The account the local game server keeps, and the two things its fixture replies do with it.
//
// References. A text "${name}" in a reply (or in an update) stands for a value: "query.field" is that
// field of the request's query as text (percent-decoded); any other name is a dotted path into the state
// ("Gold", "XManCardInfo.0.DBIdx"), where a step "Key=value" picks the row of a list whose member Key
// holds the value ("ItemInfo.ItemIdx=54010002.ItemNum"). A text that is one whole reference becomes the value
// itself (a number stays a number, an object an object), and a state value that holds references is filled in
// in turn; a reference inside a longer text is written into it. References nest:
// "${StageInfo.StageKey=${query.stagekey}.Star}". A missing value is null (empty inside a text).
//
// Updates. A reply file's member "$state" (a step or a list of steps) says how the operation changes the
// state. The server runs the steps, in order, when it sends the operation's normal reply, before it fills
// in the reply, so a reply speaks of the state after the operation; a fault (a status, an error code, a
// malformed body) changes nothing, and "$state" itself is never sent. A step:
//   "if":     {name: value, ...}   the step runs only when every reference name holds that value (a
//                                  state path or a query field: {"query.success": 1})
//   "unless": {name: value, ...}   the step is skipped when every name holds that value
//   "set":    {path: value, ...}   the value is stored at the path (objects on the way are made, and a
//                                  missing row "Key=value" of a list is appended as {Key: value})
//   "add":    {path: number, ...}  the number is added to what the path holds (nothing counts 0)
//   "max":    {path: number, ...}  the path keeps the larger of what it holds and the number
//   "append": {path: value, ...}   the value (each element of a list) goes to the end of the list there;
//                                  null appends nothing
// applied in that order, each step reading the state as it stood when the step began. Paths and values
// are filled in first; a text that is a whole number (a query field) is stored, added and compared as
// that number.
namespace ServerState {

using Fields = std::map<std::string, std::string>;

Json::Value Expand(const Json::Value& value, const Json::Value& state, const Fields& query);
// The value at a dotted path of the state; null when a step of it is missing.
Json::Value At(const Json::Value& state, const std::string& path);
void Apply(const Json::Value& steps, Json::Value& state, const Fields& query);
// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigit(char c);

} // namespace ServerState

} // namespace testing_support
