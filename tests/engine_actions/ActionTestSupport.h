#pragma once

#include "EngineTest.h"
#include "actions/Action.h"
#include "actions/CallbackAction.h"
#include "base/Create.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace action_tests {

using Journal = std::vector<std::string>;

inline std::string formatProgress(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(t));
    return text;
}

// A custom interval action, as the game writes them, that notes its start, every t and its stop.
class Probe : public eng::ActionInterval {
public:
    static Probe* create(const std::string& name, float duration, Journal* journal) {
        return eng::createAutoreleased<Probe>(name, duration, journal);
    }
    bool init(const std::string& name, float duration, Journal* journal) {
        name_ = name;
        journal_ = journal;
        return initWithDuration(duration);
    }
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        journal_->push_back(name_ + " start");
    }
    void update(float t) override {
        lastProgress = t;
        journal_->push_back(name_ + " " + formatProgress(t));
    }
    void stop() override {
        journal_->push_back(name_ + " stop");
        ActionInterval::stop();
    }
    Probe* clone() const override { return create(name_, duration_, journal_); }
    Probe* reverse() const override { return create(name_ + "'", duration_, journal_); }

    float lastProgress = -1;

private:
    std::string name_;
    Journal* journal_ = nullptr;
};

// An instant that notes its name.
inline eng::CallbackAction* mark(Journal& journal, const std::string& name) {
    return eng::CallbackAction::create([&journal, name] { journal.push_back(name); });
}

// A running scene holding one node, at (10, 20), whose actions step with the frames.
class ActionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = eng::Scene::create();
        director().runWithScene(scene);
        node = eng::Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }

    // One frame lasting dt.
    void stepBy(double dt) {
        clock->setStep(dt);
        frames(1);
    }
    // The last n entries of the journal.
    Journal tail(std::size_t n) const {
        return Journal(journal.end() - static_cast<std::ptrdiff_t>(std::min(n, journal.size())),
                       journal.end());
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
    Journal journal;
};

} // namespace action_tests
