#include "ServerState.h"
#include "GameServer.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>

namespace {

using testing_support::ServerState::Fields;

Json::Value Parsed(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors << " in " << text;
    return value;
}

const char kState[] = R"({"Gold": 100, "Name": "Tester", "Items": {"54010002": 3},
    "Stages": {"2": {"Star": 1}}, "Rows": [{"StageKey": 2, "Star": 1}, {"StageKey": 5, "Star": 0}], "Drop": {"Idx": "${DropIdx}"}, "DropIdx": 54010002, "Loop": "${Loop}"})";

struct ExpandCase {
    const char* reply;
    const char* expected;
};

class ServerStateExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ServerStateExpandTest, ReferencesAreFilledFromTheStateAndTheQuery) {
    const Fields query{{"stagekey", "2"}, {"nick", "T%C3%A9st"}};
    const Json::Value out =
        testing_support::ServerState::Expand(Parsed(GetParam().reply), Parsed(kState), query);
    EXPECT_EQ(out, Parsed(GetParam().expected)) << GetParam().reply;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerStateExpandTest,
    ::testing::Values(
        // A whole reference keeps the value's type; a path reads into objects.
        ExpandCase{R"({"v": "${Gold}"})", R"({"v": 100})"},
        ExpandCase{R"({"v": "${Items.54010002}"})", R"({"v": 3})"},
        ExpandCase{R"({"v": "${Stages}"})", R"({"v": {"2": {"Star": 1}}})"},
        // A query field is text, percent-decoded; references nest.
        ExpandCase{R"({"v": "${query.nick}"})", R"({"v": "Tést"})"},
        ExpandCase{R"({"v": "${Stages.${query.stagekey}.Star}"})", R"({"v": 1})"},
        // A step "Key=value" picks the row of a list by a member's value; none there is null.
        ExpandCase{R"({"v": "${Rows.StageKey=${query.stagekey}.Star}"})", R"({"v": 1})"},
        ExpandCase{R"({"v": "${Rows.StageKey=5}"})", R"({"v": {"StageKey": 5, "Star": 0}})"},
        ExpandCase{R"({"v": "${Rows.StageKey=9.Star}"})", R"({"v": null})"},
        // Inside a longer text the value is written in; a missing one is empty there and null alone.
        ExpandCase{R"x({"v": "${Name} has ${Gold} (${Nothing})"})x", R"x({"v": "Tester has 100 ()"})x"},
        ExpandCase{R"({"v": "${Nothing.at.all}"})", R"({"v": null})"},
        // A state value holding references is filled in too; one naming itself ends.
        ExpandCase{R"({"v": "${Drop}"})", R"({"v": {"Idx": 54010002}})"},
        ExpandCase{R"({"v": "${Loop}"})", R"({"v": "${Loop}"})"},
        ExpandCase{R"({"v": ["${query.stagekey}", 7]})", R"({"v": ["2", 7]})"}));

struct StepCase {
    const char* steps;
    const char* path;
    const char* expected;
};

class ServerStateStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ServerStateStepTest, StepsChangeTheStateAtTheirPaths) {
    Json::Value state = Parsed(kState);
    const Fields query{{"stagekey", "2"}, {"star", "3"}, {"score", "-5"}};
    testing_support::ServerState::Apply(Parsed(GetParam().steps), state, query);
    EXPECT_EQ(testing_support::ServerState::At(state, GetParam().path), Parsed(GetParam().expected))
        << GetParam().steps;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerStateStepTest,
    ::testing::Values(
        StepCase{R"({"add": {"Gold": 50}})", "Gold", "150"},
        // Nothing there counts 0; a whole-number query text is a number.
        StepCase{R"({"add": {"Items.${DropIdx}": 2, "Items.54010001": "${query.score}"}})", "Items",
                 R"({"54010001": -5, "54010002": 5})"},
        StepCase{R"({"max": {"Stages.${query.stagekey}.Star": "${query.star}"}})", "Stages.2.Star", "3"},
        StepCase{R"({"max": {"Stages.2.Star": 0}})", "Stages.2.Star", "1"},
        StepCase{R"({"set": {"Stages.7.Castle": "${query.stagekey}"}})", "Stages.7", R"({"Castle": 2})"},
        // A row picked by its key changes in place; a missing one is appended with its key.
        StepCase{R"({"max": {"Rows.StageKey=${query.stagekey}.Star": "${query.star}"}})", "Rows",
                 R"([{"StageKey": 2, "Star": 3}, {"StageKey": 5, "Star": 0}])"},
        StepCase{R"({"add": {"Rows.StageKey=7.Star": 2}})", "Rows",
                 R"([{"StageKey": 2, "Star": 1}, {"StageKey": 5, "Star": 0}, {"StageKey": 7, "Star": 2}])"},
        StepCase{R"({"append": {"Cards": [{"DBIdx": 1}, {"DBIdx": 2}]}})", "Cards",
                 R"([{"DBIdx": 1}, {"DBIdx": 2}])"},
        StepCase{R"({"append": {"Cards": "${Nothing}"}})", "Cards", "null"},
        // Conditions compare a number with a whole-number text; a list of steps runs in order.
        StepCase{R"({"if": {"Stages.2.Star": "1"}, "set": {"Gold": 0}})", "Gold", "0"},
        StepCase{R"({"if": {"Stages.2.Star": 2}, "set": {"Gold": 0}})", "Gold", "100"},
        StepCase{R"({"unless": {"DropIdx": 54010002}, "set": {"Gold": 0}})", "Gold", "100"},
        StepCase{R"({"if": {"query.star": 3}, "add": {"Gold": 1}})", "Gold", "101"},
        StepCase{R"([{"add": {"Gold": 1}}, {"add": {"Gold": "${Gold}"}}])", "Gold", "202"}));

// The server runs a reply's steps when it sends the reply, fills the reply in from the new state, and sends
// neither the steps nor a change for a fault.
TEST(GameServerStateTest, AReplyUpdatesTheStateItSpeaksOfAndAFaultDoesNot) {
    testing_support::TempDir fixtures;
    std::ofstream(fixtures.file("state.json")) << R"({"Gold": 100})";
    std::ofstream(fixtures.file("earn.json"))
        << R"({"ErrorCode": 1, "Gold": "${Gold}", "$state": {"add": {"Gold": "${query.amount}"}}})";
    testing_support::GameServer server(fixtures.path());
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", std::stoi(server.baseUrl().substr(server.baseUrl().rfind(':') + 1)));
    const auto earn = [&](int amount) {
        const auto reply = client.Get("/castle/earn.do?amount=" + std::to_string(amount));
        return reply ? Parsed(reply->body) : Json::Value();
    };

    EXPECT_EQ(earn(20), Parsed(R"({"ErrorCode": 1, "Gold": 120})"));
    EXPECT_EQ(earn(5)["Gold"].asInt(), 125);
    server.answerErrorCode("earn.do", 100);
    EXPECT_EQ(earn(1000)["ErrorCode"].asInt(), 100);
    server.clearFault("earn.do");
    EXPECT_EQ(server.state("Gold").asInt(), 125);
    server.setState("Gold", 1);
    EXPECT_EQ(earn(1)["Gold"].asInt(), 2);
    server.stop();
}

} // namespace
