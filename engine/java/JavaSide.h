#pragma once

#include "java/JavaArg.h"
#include "java/JavaCall.h"
#include "java/JavaObject.h"
#include "java/JavaResult.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class JavaSignature;

// The app's Java side as the module sees it: static methods called by class, method name and
// JNI signature, and native callbacks coming back.
//
// A call whose arguments do not fit its signature, or whose class or method is missing, makes
// no call: it writes one log line and answers an empty result (0, false, ""). Outgoing calls
// are made on the main thread.
//
// The current Java side is the one installed last; before any is installed it is the JNI one
// once the load hook has stored a Java VM, else a stand-in that records the calls.
class JavaSide {
public:
    // Platform events and requests from the Java side: a code and its data (empty for none).
    using EventHandler = std::function<void(int code, const std::string& data)>;

    virtual ~JavaSide() = default;

    JavaResult callStatic(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<JavaArg>& args = {});
    void callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<JavaArg>& args = {});
    std::int32_t callStaticInt(const std::string& className, const std::string& method,
                               const std::string& signature, const std::vector<JavaArg>& args = {});
    bool callStaticBool(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<JavaArg>& args = {});
    std::string callStaticString(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<JavaArg>& args = {});
    // A static method that returns an object ("()Ljava/lang/Object;" and the like), kept for
    // calls on it; a null object when the call is refused, fails or answers null.
    JavaObject callStaticObject(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<JavaArg>& args = {});

    static JavaSide& current();
    // Null goes back to the default described above. Install before the frames start.
    static void install(std::shared_ptr<JavaSide> side);

    // The receiver of native callbacks (the platform bridge registers itself). The Java side
    // may deliver on any thread, so the handler must be safe to call from one; an event with
    // no handler is dropped with a log line.
    static void setEventHandler(EventHandler handler);
    static void deliverEvent(int code, const std::string& data);

protected:
    // Makes a call whose arguments are known to fit `signature`.
    virtual JavaResult invokeStatic(const JavaCall& call, const JavaSignature& signature) = 0;
    // Makes a call known to fit `signature` and to return an object.
    virtual JavaObject invokeStaticObject(const JavaCall& call, const JavaSignature& signature) = 0;
};

} // namespace eng
