#pragma once

#include "EngineTest.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "platform/PlatformDelegate.h"
#include "platform/PlatformManager.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline constexpr const char* kPlatformClass = "com/Platform/PlatformManager";

// A listener that keeps what it is handed, and on which thread.
class RecordingListener : public PlatformDelegate {
public:
    void EventCallback(int code, const char* data) override {
        received.emplace_back(code, data ? data : "<null>");
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<std::pair<int, std::string>> received;
    std::vector<std::thread::id> threads;
};

// The shared bridge in front of a fresh stand-in Java side. The bridge lives for the process;
// each test's listeners go away with the test and take their registrations along.
class PlatformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        bridge = PlatformManager::sharedPlatformManager();
        // Whatever an earlier test left in the inbox.
        bridge->ScheduleUpdate(0);
        eng::Log::clear();
    }
    void TearDown() override {
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }

    // One frame's hand-over.
    void handOver() { bridge->ScheduleUpdate(1.0f / 64); }

    // As the Java side's native callback delivers.
    static void answer(int code, const std::string& data = "") { eng::JavaSide::deliverEvent(code, data); }

    static int logLinesWith(const std::string& fragment) {
        int count = 0;
        for (const std::string& line : eng::Log::lines()) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<eng::StandInJavaSide> java;
    PlatformManager* bridge = nullptr;
};
