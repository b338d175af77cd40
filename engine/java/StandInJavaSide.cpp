/*
 * Plays the Java side from scripted answers, missing methods and event rules. Static calls and
 * calls on handed-over objects both end in receive, which records the call, raises or queues its
 * events and picks the answer. Queued events wait in pending_ until advanceFrame finds them due,
 * and each delivery goes through raise.
 */
#include "java/StandInJavaSide.h"

#include "base/Log.h"
#include "java/JavaSignature.h"

#include <algorithm>

namespace eng {

void StandInJavaSide::answer(const std::string& className, const std::string& method, JavaResult result) {
    // Forced, so that a scripted answer always reads as a successful call. A second answer for the
    // same method replaces the first.
    result.ok = true;
    answers_[{className, method}] = std::move(result);
}

void StandInJavaSide::setMissing(const std::string& className, const std::string& method) {
    missing_.emplace_back(className, method);
}

void StandInJavaSide::raiseOnCall(const std::string& className, const std::string& method, int code,
                                  std::string data, int afterFrames) {
    // Rules add up: two for one method both fire. A negative delay becomes 0, the value receive
    // tests for immediate delivery.
    rules_.push_back({{className, method}, code, std::move(data), std::max(afterFrames, 0)});
}

void StandInJavaSide::raise(int code, const std::string& data) {
    if (raiseObserver_) {
        raiseObserver_(code, data);
    }
    deliverEvent(code, data);
}

void StandInJavaSide::advanceFrame() {
    // Due events are moved out before any is raised, because a handler may call Java again and
    // make receive append to pending_, which would invalidate the iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Counted down before the test, so an event queued with 2 frames is delivered by the
        // second advanceFrame.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& event : due) {
        raise(event.code, event.data);
    }
}

std::vector<JavaCall> StandInJavaSide::callsOf(const std::string& className,
                                               const std::string& method) const {
    std::vector<JavaCall> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const JavaCall& call) { return call.className == className && call.method == method; });
    return found;
}

// An object handed over by the stand-in: its calls go back to the stand-in's record.
class StandInJavaSide::Object : public JavaObject::Reference {
public:
    Object(std::weak_ptr<StandInJavaSide*> side, int number) : side_(std::move(side)), number_(number) {}

    JavaResult invoke(const JavaCall& call, const JavaSignature&) override {
        const std::shared_ptr<StandInJavaSide*> side = side_.lock();
        if (!side) {
            Log::printf("JavaSide: the stand-in has gone, not called: %s", call.name().c_str());
            return {};
        }
        // A copy, because the call is const and its record needs the object's number.
        JavaCall numbered = call;
        numbered.object = number_;
        return (*side)->receive(numbered);
    }

private:
    std::weak_ptr<StandInJavaSide*> side_;
    int number_;
};

JavaResult StandInJavaSide::invokeStatic(const JavaCall& call, const JavaSignature&) {
    return receive(call);
}

JavaObject StandInJavaSide::invokeStaticObject(const JavaCall& call, const JavaSignature&) {
    // The call is received first, so its immediate events arrive before the object is made, and a
    // missing method uses up no number.
    if (!receive(call).ok) {
        return {};
    }
    return JavaObject(call.className, std::make_shared<Object>(self_, ++objectsMade_));
}

JavaResult StandInJavaSide::receive(const JavaCall& call) {
    const Key key{call.className, call.method};
    // The key has no object number, so marking a method missing covers static and instance calls
    // alike. Such a call is neither recorded nor raises events.
    if (std::find(missing_.begin(), missing_.end(), key) != missing_.end()) {
        Log::printf("JavaSide: no %s method, not called: %s", call.object ? "instance" : "static",
                    call.name().c_str());
        return {};
    }
    calls_.push_back(call);
    if (observer_) {
        observer_(call);
    }
    // Collected before raising, since a handler may re-enter receive or add rules while rules_
    // would still be iterated.
    std::vector<Pending> immediate;
    for (const Rule& rule : rules_) {
        if (rule.method != key) {
            continue;
        }
        (rule.afterFrames == 0 ? immediate : pending_).push_back({rule.code, rule.data, rule.afterFrames});
    }
    for (const Pending& event : immediate) {
        raise(event.code, event.data);
    }
    // Looked up after the immediate events, so an answer a handler scripts during them already
    // applies to this call.
    auto answer = answers_.find(key);
    if (answer != answers_.end()) {
        return answer->second;
    }
    // Zero values read the same whatever the method returns.
    return JavaResult::ofVoid();
}

} // namespace eng
