#pragma once

#include <jni.h>

// The module's entry points for the Java side: the library load hook and the renderer's
// native-init (org.castle.engine.GameRenderer.nativeInit).
extern "C" {

// Keeps the VM for later calls into Java; answers JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// Called each time the renderer's drawing surface is created, with its size in pixels. The first
// call sizes the view and launches the app; later ones (the graphics context was re-created)
// reload the textures and post "event_come_to_foreground".
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeInit(JNIEnv* env, jobject renderer,
                                                                      jint width, jint height);
}
