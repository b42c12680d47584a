// The Java native interface of the bridge: the library's load hook and the native method of
// the Java class com.easyndk.classes.AndroidNDKHelper. Built wherever jni.h exists.
#include "engine/JniHelper.h"

#ifdef ENGINE_HAS_JNI
#include "bridge/NDKHelper.h"

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;
}

// Keeps the VM and a global reference to the bridge class: later lookups come from the
// engine's thread, where FindClass sees only system classes on Android. A missing class is
// logged and the library still loads (outgoing messages are then dropped).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
    engine::JniHelper::cacheClass(env, NDKHelper::kJavaClass);
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) env = nullptr;
    engine::JniHelper::forgetClasses(env);
    engine::JniHelper::setJavaVM(nullptr);
}

// The receiver (class or instance, as the Java side declares the method) is not used.
extern "C" JNIEXPORT void JNICALL Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(
    JNIEnv* env, jobject /*receiver*/, jstring json) {
    NDKHelper::CPPNativeCallHandler(engine::JniHelper::jstringToString(env, json));
}
#endif
