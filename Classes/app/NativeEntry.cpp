#include "app/NativeEntry.h"

#include "app/AppDelegate.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/View.h"
#include "java/JniEnvironment.h"
#include "platform/NotificationCenter.h"
#include "resources/TextureCache.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!vm) {
        eng::Log::write("JNI_OnLoad: no Java VM given; Java calls go to the installed stand-in");
    }
    eng::JniEnvironment::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_castle_engine_GameRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                      jint height) {
    // The director always has a view here, so the first surface is told apart by the application
    // object, which only this first call makes.
    if (!eng::Application::getInstance()) {
        eng::Director::instance().getView().setFrameSize(static_cast<float>(width),
                                                         static_cast<float>(height));
        // Lives until the process ends.
        AppDelegate* application = new AppDelegate();
        application->run();
        return;
    }
    // Headless, the textures are all the drawing state there is to restore.
    eng::TextureCache::instance().reloadAllTextures();
    eng::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}
}
