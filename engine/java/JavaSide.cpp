/*
 * Checks each outgoing static call against its signature, then hands it to the virtual invoke
 * method of the current Java side. The typed helpers all go through callStatic() and pick one
 * field of its result. Events come the other way, through deliverEvent() to a single handler
 * guarded by a mutex.
 */
#include "java/JavaSide.h"

#include "base/Log.h"
#include "java/JavaSignature.h"
#include "java/JniEnvironment.h"
#include "java/JniJavaSide.h"
#include "java/StandInJavaSide.h"

#include <mutex>

namespace eng {
namespace {

// A static inside a function is built on first use, so it is ready even for code that runs during
// static initialisation.
std::shared_ptr<JavaSide>& installed() {
    static std::shared_ptr<JavaSide> side;
    return side;
}

std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}

JavaSide::EventHandler& handler() {
    static JavaSide::EventHandler eventHandler;
    return eventHandler;
}

} // namespace

JavaResult JavaSide::callStatic(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<JavaArg>& args) {
    const JavaCall call{className, method, signature, args};
    JavaSignature parsed;
    if (!JavaSignature::accept(call, false, parsed)) {
        return {};
    }
    return invokeStatic(call, parsed);
}

JavaObject JavaSide::callStaticObject(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<JavaArg>& args) {
    const JavaCall call{className, method, signature, args};
    JavaSignature parsed;
    // True demands an object as return type; a method declared to return a String is refused here
    // and belongs to callStaticString().
    if (!JavaSignature::accept(call, true, parsed)) {
        return {};
    }
    return invokeStaticObject(call, parsed);
}

void JavaSide::callStaticVoid(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<JavaArg>& args) {
    callStatic(className, method, signature, args);
}

// A failed call and a real 0 look alike here; use callStatic() and its `ok` to tell them apart.
// The same holds for false and the empty string below.
std::int32_t JavaSide::callStaticInt(const std::string& className, const std::string& method,
                                     const std::string& signature, const std::vector<JavaArg>& args) {
    return callStatic(className, method, signature, args).intValue;
}

bool JavaSide::callStaticBool(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<JavaArg>& args) {
    return callStatic(className, method, signature, args).boolValue;
}

std::string JavaSide::callStaticString(const std::string& className, const std::string& method,
                                       const std::string& signature, const std::vector<JavaArg>& args) {
    return callStatic(className, method, signature, args).text;
}

JavaSide& JavaSide::current() {
    if (installed()) {
        return *installed();
    }
    if (JniEnvironment::getJavaVM()) {
        static JniJavaSide jni;
        return jni;
    }
    static StandInJavaSide standIn;
    return standIn;
}

void JavaSide::install(std::shared_ptr<JavaSide> side) {
    installed() = std::move(side);
}

void JavaSide::setEventHandler(EventHandler eventHandler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    handler() = std::move(eventHandler);
}

void JavaSide::deliverEvent(int code, const std::string& data) {
    EventHandler target;
    {
        // The handler is copied under the lock and called outside it, so it may call
        // setEventHandler() itself without deadlock. An event already under way can therefore
        // still reach the old handler after a change.
        std::lock_guard<std::mutex> lock(handlerMutex());
        target = handler();
    }
    if (!target) {
        // Only the code is logged, not the data. The cast suits %x: code 5 prints as 0x00000005.
        Log::printf("JavaSide: event 0x%08x dropped, nothing receives events", static_cast<unsigned>(code));
        return;
    }
    target(code, data);
}

} // namespace eng
