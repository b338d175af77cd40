#pragma once

#include "EngineTest.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// An engine test with a fresh stand-in Java side installed and the events it raises collected.
class JavaSideTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        eng::JavaSide::setEventHandler(
            [this](int code, const std::string& data) { events.emplace_back(code, data); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        eng::JavaSide::setEventHandler(nullptr);
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }

    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int logLinesWith(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : eng::Log::lines()) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<eng::StandInJavaSide> java;
    std::vector<std::pair<int, std::string>> events;
};
