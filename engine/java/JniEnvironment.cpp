/*
 * Holds one process-wide VM pointer and gets the JNI environment of the asking thread from it.
 * setJavaVM has to store a VM before getEnv can succeed. A thread the VM does not know is attached
 * on request, and a thread-local object undoes that at thread exit.
 */
#include "java/JniEnvironment.h"

#include "base/Log.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<JavaVM*> storedVM{nullptr};

// Detaches a thread that getEnv attached, when that thread ends; the VM refuses to shut down
// while native threads stay attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local AttachedThread attachedThread;

} // namespace

void JniEnvironment::setJavaVM(JavaVM* vm) {
    storedVM.store(vm);
}

JavaVM* JniEnvironment::getJavaVM() {
    return storedVM.load();
}

JNIEnv* JniEnvironment::getEnv() {
    JavaVM* vm = storedVM.load();
    if (!vm) {
        Log::write("JniEnvironment: no Java VM stored");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        Log::printf("JniEnvironment: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        Log::write("JniEnvironment: attaching the thread to the Java VM failed");
        return nullptr;
    }
    // Reached only after attaching here, so a thread that was already attached, such as one Java
    // started, is never detached by this code.
    attachedThread.vm = vm;
    return env;
}

} // namespace eng
