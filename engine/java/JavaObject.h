#pragma once

#include "java/JavaArg.h"
#include "java/JavaResult.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct JavaCall;
class JavaSignature;

// A Java object the module holds, as a static factory of the Java side handed it over: its
// instance methods are called by name and JNI signature, with the checks of static calls (a call
// that does not fit makes no call, logs one line and answers an empty result). Copies share the
// object; the Java side lets it go when the last copy goes. A null object answers every call with
// an empty result and a log line.
class JavaObject {
public:
    // The Java side's hold on one object.
    class Reference {
    public:
        virtual ~Reference() = default;
        // Calls a method whose arguments are known to fit `signature`.
        virtual JavaResult invoke(const JavaCall& call, const JavaSignature& signature) = 0;
    };

    JavaObject() = default;
    // Calls name the object by `className`: the class of the factory that made it.
    JavaObject(std::string className, std::shared_ptr<Reference> reference);

    bool isNull() const { return !reference_; }
    const std::string& className() const { return className_; }

    JavaResult call(const std::string& method, const std::string& signature,
                    const std::vector<JavaArg>& args = {}) const;
    void callVoid(const std::string& method, const std::string& signature,
                  const std::vector<JavaArg>& args = {}) const {
        call(method, signature, args);
    }

private:
    std::string className_;
    std::shared_ptr<Reference> reference_;
};

} // namespace eng
