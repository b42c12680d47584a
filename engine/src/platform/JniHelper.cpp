/*
 * Converts text between UTF-16 and UTF-8 and, where ENGINE_HAS_JNI is defined, gives native code
 * its way into the Java VM. The VM pointer and the class list are shared between threads behind
 * g_mutex. setJavaVM() must come first: env() takes the VM from there, and method lookup takes its
 * JNIEnv from env(). Classes stored by cacheClass() are tried before FindClass. A failed lookup
 * clears the pending Java exception, because few JNI calls are allowed while one is pending.
 */
#include "engine/JniHelper.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine::jni {
namespace {

// The lead byte's high bits give the length and each later byte carries six bits: U+20AC becomes
// E2 82 AC. Surrogates must be replaced before this call, as utf16ToUtf8() does.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200, give
// DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds test stands before the look at the next unit, so a high surrogate that ends
        // the text reads nothing past it.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            // Half a pair has no UTF-8 form; replacing it keeps the text around it.
            c = utf8::kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Java strings hold well-formed text only: anything else is replaced byte by byte.
        const utf8::Sequence sequence = utf8::decode(text, i);
        if (sequence.wellFormed) {
            appendUtf16(out, sequence.codePoint);
            i += sequence.length;
        } else {
            appendUtf16(out, utf8::kReplacement);
            // One byte only, whatever length the lead announced, so a good character after a
            // broken lead survives: C3 28 gives the replacement and then "(".
            ++i;
        }
    }
    return out;
}

}  // namespace engine::jni

#ifdef ENGINE_HAS_JNI
namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::mutex g_mutex;  // JNI_OnLoad runs on a Java thread, the game on the engine thread
JavaVM* g_vm = nullptr;
std::vector<std::pair<std::string, jclass>> g_classes;  // global references

// Detaches a thread that env() attached, when that thread ends.
struct AttachedThread {
    // Stays null on threads that were attached already, such as Java's own, which must not be
    // detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// The caller gets a local reference made under the lock, so it stays valid when the global one is
// replaced or deleted afterwards.
jclass findCachedClass(JNIEnv* env, const char* className) {
    std::lock_guard lock(g_mutex);
    for (const auto& [name, globalClass] : g_classes) {
        if (name == className) return static_cast<jclass>(env->NewLocalRef(globalClass));
    }
    return nullptr;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    std::lock_guard lock(g_mutex);
    g_vm = vm;
}

JavaVM* JniHelper::javaVM() {
    std::lock_guard lock(g_mutex);
    return g_vm;
}

// The result belongs to the calling thread and must not be passed to another. Null without a VM or
// when attaching fails.
JNIEnv* JniHelper::env() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log::error("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
    status = vm->AttachCurrentThread(&env, nullptr);
#else
    status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) {
        log::error("JniHelper: AttachCurrentThread failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    // Set only where this call did the attaching; the thread-local's destructor then detaches when
    // the thread ends.
    t_attached.vm = vm;
    return env;
}

// Call this on a thread that came from Java, as in JNI_OnLoad: on a thread attached by native
// code, FindClass searches the system class loader and misses the application's classes.
bool JniHelper::cacheClass(JNIEnv* env, const char* className) {
    if (!env) return false;
    jclass localClass = env->FindClass(className);
    if (!localClass) {
        clearException(env);
        log::error("JniHelper: class %s not found", className);
        return false;
    }
    // A local reference ends with the native call that made it, so the list needs a global one.
    auto globalClass = static_cast<jclass>(env->NewGlobalRef(localClass));
    env->DeleteLocalRef(localClass);
    if (!globalClass) return false;
    std::lock_guard lock(g_mutex);
    for (auto& [name, cached] : g_classes) {
        if (name == className) {
            // Caching a name again swaps in the new reference and releases the old, so a name has
            // one entry.
            env->DeleteGlobalRef(std::exchange(cached, globalClass));
            return true;
        }
    }
    g_classes.emplace_back(className, globalClass);
    return true;
}

void JniHelper::forgetClasses(JNIEnv* env) {
    std::lock_guard lock(g_mutex);
    if (env) {
        for (auto& entry : g_classes) env->DeleteGlobalRef(entry.second);
    }
    g_classes.clear();
}

// On success the caller owns the local class reference in `info`; on failure `info` stays reset.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    info = {};
    JNIEnv* env = JniHelper::env();
    if (!env) return false;
    jclass classId = findCachedClass(env, className);
    if (!classId) classId = env->FindClass(className);
    if (!classId) {
        clearException(env);
        log::error("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (!methodId) {
        clearException(env);
        env->DeleteLocalRef(classId);
        log::error("JniHelper: static method %s%s not found in %s", methodName, signature,
                   className);
        return false;
    }
    info = {env, classId, methodId};
    return true;
}

// Goes through UTF-16 because JNI's own UTF calls use modified UTF-8, which writes a character
// above U+FFFF as two three-byte halves.
std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    std::string out = jni::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
    env->ReleaseStringChars(text, chars);
    return out;
}

// Gives a local reference, or null with the exception cleared when the string cannot be made.
jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    std::u16string units = jni::utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (!text) clearException(env);
    return text;
}

// True when an exception was pending; its trace is printed before it is cleared, since clearing
// loses it.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace engine
#endif
