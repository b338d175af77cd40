/*
 * Passes the Java renderer's callbacks on to the engine: frames and the back key to the director,
 * touches to its view, and pause and resume to the application object. It keeps no state of its
 * own, and each native finishes its work before returning to Java.
 */
#include "java/RendererNatives.h"

#include "base/Director.h"
#include "base/View.h"
#include "input/KeypadDispatcher.h"
#include "platform/Application.h"

namespace {

constexpr jint kBackKeyCode = 4;

// Asked of the director for every touch, so an event goes to the view it holds at that moment.
eng::View& view() {
    return eng::Director::instance().getView();
}

} // namespace

extern "C" {

// The VM finds a native by this symbol name, built from package, class and method, so a rename has
// to be made on the Java side too.
JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeRender(JNIEnv*, jobject) {
    eng::Director::instance().mainLoop();
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                              jfloat x, jfloat y) {
    // The view takes parallel lists, id and position at the same index; here each has one entry.
    view().handleTouchesBegin({id}, {eng::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                             jfloat x, jfloat y) {
    view().handleTouchesMove({id}, {eng::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                            jfloat x, jfloat y) {
    view().handleTouchesEnd({id}, {eng::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id,
                                                                               jfloat x, jfloat y) {
    view().handleTouchesCancel({id}, {eng::Vec2(x, y)});
}

JNIEXPORT jboolean JNICALL Java_org_castle_engine_GameRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
    if (keyCode != kBackKeyCode) {
        return JNI_FALSE;
    }
    eng::Director::instance().getKeypadDispatcher().dispatchBackKey();
    // Returned whether or not a handler acted on the key.
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeOnPause(JNIEnv*, jobject) {
    // Without an application object the event is dropped, not kept for later.
    if (eng::Application* application = eng::Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (eng::Application* application = eng::Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}
}
