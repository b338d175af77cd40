/*
 * Calls an instance method through the shared reference, after checking that there is an object
 * and that the arguments fit the signature.
 */
#include "java/JavaObject.h"

#include "base/Log.h"
#include "java/JavaCall.h"
#include "java/JavaSignature.h"

namespace eng {

JavaObject::JavaObject(std::string className, std::shared_ptr<Reference> reference)
    : className_(std::move(className)), reference_(std::move(reference)) {}

JavaResult JavaObject::call(const std::string& method, const std::string& signature,
                            const std::vector<JavaArg>& args) const {
    const JavaCall call{className_, method, signature, args};
    // Tested before the signature, so a null object gives one log line even if the signature is
    // wrong too.
    if (!reference_) {
        Log::printf("JavaSide: no object, not called: %s", call.name().c_str());
        return {};
    }
    JavaSignature parsed;
    // With false, a method that returns an object is refused, since JavaResult has no place for
    // one.
    if (!JavaSignature::accept(call, false, parsed)) {
        return {};
    }
    return reference_->invoke(call, parsed);
}

} // namespace eng
