#pragma once

#include <jni.h>

// The natives of the engine's Java renderer, org.castle.engine.GameRenderer. The renderer calls
// them on its rendering thread, which is the thread that runs the frames. Touch positions are
// surface pixels with y down, one finger per call.
extern "C" {

// One frame of the director.
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeRender(JNIEnv* env, jobject renderer);

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesBegin(JNIEnv* env, jobject renderer,
                                                                              jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesMove(JNIEnv* env, jobject renderer,
                                                                             jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesEnd(JNIEnv* env, jobject renderer,
                                                                            jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesCancel(JNIEnv* env, jobject renderer,
                                                                               jint id, jfloat x, jfloat y);

// The back key (Android key code 4) goes to the keypad handlers and counts as handled; other
// keys are left to the Java side.
JNIEXPORT jboolean JNICALL Java_org_castle_engine_GameRenderer_nativeKeyDown(JNIEnv* env, jobject renderer,
                                                                             jint keyCode);

// The app went to the background / came back: told to the application object, if one runs.
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeOnPause(JNIEnv* env, jobject renderer);
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeOnResume(JNIEnv* env, jobject renderer);
}
