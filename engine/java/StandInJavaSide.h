#pragma once

#include "java/JavaSide.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// The app's Java side as the host runner and the tests play it. Every method of every class
// exists unless marked missing, and answers the zero value of its return type unless an answer
// is scripted for its class and method. Every call it receives is recorded.
//
// A static method returning an object hands over a new object of the method's class, numbered
// from 1 in the order they were made (a missing one answers null); calls on it are recorded like
// static calls of that class, with the object's number. Objects that outlive the stand-in answer
// nothing.
//
// Events: a rule "when Class.method is called, raise code C with data D after N frames" queues
// the event at each such call; `advanceFrame` (once per frame, before the frame runs) counts
// the queued events down and delivers those that are due through JavaSide::deliverEvent, in
// the order they were queued. N = 0 delivers during the call itself, as a Java method that
// calls back before it returns. Single-threaded: everything happens on the caller's thread.
class StandInJavaSide : public JavaSide {
public:
    void answer(const std::string& className, const std::string& method, JavaResult result);
    // Later calls of the method find nothing, as on a Java side without it.
    void setMissing(const std::string& className, const std::string& method);
    void raiseOnCall(const std::string& className, const std::string& method, int code, std::string data,
                     int afterFrames);
    // The Java side calls back now, of its own accord.
    void raise(int code, const std::string& data);

    void advanceFrame();

    const std::vector<JavaCall>& calls() const { return calls_; }
    // The recorded calls of one method, in order.
    std::vector<JavaCall> callsOf(const std::string& className, const std::string& method) const;
    void clearCalls() { calls_.clear(); }
    // Told of every recorded call as it happens (the host prints them).
    void setCallObserver(std::function<void(const JavaCall&)> observer) { observer_ = std::move(observer); }
    // Told of every callback it raises, before it is delivered.
    void setRaiseObserver(std::function<void(int code, const std::string& data)> observer) {
        raiseObserver_ = std::move(observer);
    }

protected:
    JavaResult invokeStatic(const JavaCall& call, const JavaSignature& signature) override;
    JavaObject invokeStaticObject(const JavaCall& call, const JavaSignature& signature) override;

private:
    class Object;

    // Records the call, raises its events and gives its answer; an empty result for a missing
    // method.
    JavaResult receive(const JavaCall& call);

    using Key = std::pair<std::string, std::string>;
    struct Rule {
        Key method;
        int code;
        std::string data;
        int afterFrames;
    };
    struct Pending {
        int code;
        std::string data;
        int framesLeft;
    };

    std::map<Key, JavaResult> answers_;
    std::vector<Key> missing_;
    std::vector<Rule> rules_;
    std::vector<Pending> pending_;
    std::vector<JavaCall> calls_;
    std::function<void(const JavaCall&)> observer_;
    std::function<void(int, const std::string&)> raiseObserver_;
    int objectsMade_ = 0;
    // Objects hold it weakly: gone with the stand-in.
    std::shared_ptr<StandInJavaSide*> self_ = std::make_shared<StandInJavaSide*>(this);
};

} // namespace eng
