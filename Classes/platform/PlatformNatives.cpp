#include "platform/PlatformNatives.h"

#include "java/JavaSide.h"
#include "java/JniStrings.h"
#include "platform/PlatformManager.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_Platform_PlatformManager_nativeSystemCallback(JNIEnv* env, jclass, jint code,
                                                                              jstring data) {
    // The bridge takes the Java side's callbacks from its creation on; an answer may be the
    // first thing to reach it.
    PlatformManager::sharedPlatformManager();
    eng::JavaSide::deliverEvent(code, eng::JniStrings::toUtf8(env, data));
}
}
