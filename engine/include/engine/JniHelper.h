#pragma once

#include <string>
#include <string_view>

// Text conversion between the Java side's UTF-16 strings and our UTF-8 texts. Always
// available, so the conversion can be checked without a Java VM.
namespace engine::jni {

// Ill-formed input (a lone surrogate, a broken UTF-8 sequence) becomes U+FFFD; nothing is
// dropped silently and nothing reads past the input.
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);
[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);

}  // namespace engine::jni

#if __has_include(<jni.h>)
#include <jni.h>
#define ENGINE_HAS_JNI 1

namespace engine {

// A static Java method found by JniHelper::getStaticMethodInfo. `classId` is a local
// reference that the caller deletes (env->DeleteLocalRef) once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

// Our small helper for calling static Java methods and converting strings. The VM is handed
// over once by JNI_OnLoad. Classes the game calls from native threads must be cached there
// (cacheClass): on Android FindClass from a native thread sees only system classes.
class JniHelper {
public:
    JniHelper() = delete;

    static void setJavaVM(JavaVM* vm);
    [[nodiscard]] static JavaVM* javaVM();

    // The calling thread's environment, attaching the thread on first use; null without a VM.
    [[nodiscard]] static JNIEnv* env();

    // Keeps a global reference to `className` ("com/example/Name") for later lookups.
    // Returns false (with the Java exception cleared) when the class cannot be found.
    static bool cacheClass(JNIEnv* env, const char* className);
    // Drops every cached class (JNI_OnUnload).
    static void forgetClasses(JNIEnv* env);

    // Finds a static method, from the cached classes first and FindClass otherwise. On
    // failure returns false with any Java exception cleared and `info` left empty.
    [[nodiscard]] static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                                  const char* methodName, const char* signature);

    // Converts without the lossy "modified UTF-8" of GetStringUTFChars, so characters outside
    // the basic plane survive. A null string reads as empty.
    [[nodiscard]] static std::string jstringToString(JNIEnv* env, jstring text);
    // A new local reference, or null when the VM is out of memory.
    [[nodiscard]] static jstring newString(JNIEnv* env, std::string_view utf8);

    // Describes and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};

}  // namespace engine
#endif
