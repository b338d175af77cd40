#pragma once

#include <jni.h>

// The native method of the Java class com.Platform.PlatformManager.
extern "C" {

// The Java side's answers and requests, on any thread: `code` is a platform code
// (PlatformCode), `data` its text (null or empty for none). Only queued here; the main thread
// acts on it at the next frame's hand-over.
JNIEXPORT void JNICALL Java_com_Platform_PlatformManager_nativeSystemCallback(JNIEnv* env, jclass cls,
                                                                              jint code, jstring data);
}
