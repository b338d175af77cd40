#pragma once

#include <jni.h>

#include <string>

namespace eng {

// Text between the module (UTF-8) and Java (UTF-16). Strings go through UTF-16 rather than
// the JNI's "modified UTF-8", which differs for characters outside the BMP and which some VMs
// abort on when it is malformed; invalid input becomes U+FFFD instead.
class JniStrings {
public:
    // A new local reference; null when the VM is out of memory (its exception is then pending).
    static jstring toJava(JNIEnv* env, const std::string& utf8);
    // Empty for a null string.
    static std::string toUtf8(JNIEnv* env, jstring text);

    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);
};

} // namespace eng
