/*
 * Turns engine values into JSON text for the Java side and routes incoming JSON text to registered
 * callbacks. An outgoing message runs from SendMessageWithParams through buildMessage and toJson
 * to the installed receiver, or to a static Java method through JNI when no receiver is set. An
 * incoming one enters at CPPNativeCallHandler, which reads the address and lets HandleMessageNew
 * search the selector list. The list and the receiver are process-wide and have no lock, so calls
 * must stay on one thread.
 */
#include "bridge/NDKHelper.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

// Serves both directions: buildMessage writes it, and CPPNativeCallHandler looks for it at the top
// level of the message, beside kGroupKey.
constexpr const char* kMethodNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";
constexpr const char* kGroupKey = "to_group";

// Lives for the whole process, past static destruction: objects that carry selectors may
// be destroyed late.
std::vector<NDKCallbackNode>& selectors() {
    static auto* list = new std::vector<NDKCallbackNode>();
    return *list;
}

NDKHelper::Receiver& receiver() {
    static auto* current = new NDKHelper::Receiver();
    return *current;
}

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// A new JSON value for `value`, or null when it converts to nothing.
json_t* toJson(const engine::Value& value) {
    switch (value.type()) {
        case engine::Value::Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, member] : value.asMap()) {
                json_t* converted = toJson(member);
                // The _new setter takes over the reference to the value even when it fails, so a
                // refused member must not be released again here.
                if (converted && json_object_setn_new(object, key.data(), key.size(), converted)) {
                    engine::log::warning("NDKHelper: parameter key is not UTF-8, left out");
                }
            }
            return object;
        }
        case engine::Value::Type::Vector: {
            json_t* array = json_array();
            for (const engine::Value& element : value.asVector()) {
                // Elements that convert to nothing leave no gap, so later ones move up: text a, an
                // unconvertible value and text b give a two-element array with b at index 1
                // instead of 2.
                if (json_t* converted = toJson(element)) json_array_append_new(array, converted);
            }
            return array;
        }
        case engine::Value::Type::String: {
            const std::string text = value.asString();
            json_t* string = json_stringn(text.data(), text.size());
            if (!string) engine::log::warning("NDKHelper: parameter text is not UTF-8, left out");
            return string;
        }
        default:
            return nullptr;
    }
}

// The string member `key` of an object; nullopt when missing or not a string.
std::optional<std::string> stringMember(const json_t* root, const char* key) {
    // json_object_get answers null for a root that is not an object, and json_is_string accepts
    // null, so an array root yields nullopt. The member is only borrowed from the root, hence the
    // copy below.
    const json_t* member = json_object_get(root, key);
    if (!json_is_string(member)) return std::nullopt;
    return std::string(json_string_value(member), json_string_length(member));
}

void sendToJava(const std::string& methodName, const engine::Value* params) {
#ifdef ENGINE_HAS_JNI
    if (!engine::JniHelper::javaVM()) {
        engine::log::debug("NDKHelper: no receiver for %s", methodName.c_str());
        return;
    }
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, NDKHelper::kJavaClass, NDKHelper::kJavaMethod,
                                                NDKHelper::kJavaSignature)) {
        engine::log::warning("NDKHelper: %s not sent, the Java side is missing", methodName.c_str());
        return;
    }
    std::string text = NDKHelper::buildMessage(methodName, params);
    // An empty text skips the call but must still reach the release of classId below, so there is
    // no early return here.
    if (!text.empty()) {
        // The text is pure ASCII, which the modified UTF-8 of NewStringUTF keeps exactly.
        jstring javaText = info.env->NewStringUTF(text.c_str());
        if (javaText) {
            info.env->CallStaticVoidMethod(info.classId, info.methodId, javaText);
            info.env->DeleteLocalRef(javaText);
        }
        // Covers both a failed NewStringUTF and an exception thrown by the Java method; left
        // pending, either would make most later JNI calls invalid.
        engine::JniHelper::clearException(info.env);
    }
    info.env->DeleteLocalRef(info.classId);
#else
    engine::log::debug("NDKHelper: no receiver for %s", methodName.c_str());
#endif
}

}  // namespace

std::string NDKHelper::buildMessage(const std::string& methodName, const engine::Value* params) {
    if (methodName.empty()) return {};
    JsonPtr root(json_object());
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (!name) {
        engine::log::warning("NDKHelper: method name is not UTF-8, message dropped");
        return {};
    }
    // The root takes over the reference to the name, so from here JsonPtr alone releases the whole
    // tree.
    json_object_set_new(root.get(), kMethodNameKey, name);
    if (params) {
        if (json_t* converted = toJson(*params)) json_object_set_new(root.get(), kParamsKey, converted);
    }
    char* printed = json_dumps(root.get(), JSON_COMPACT | JSON_ENSURE_ASCII);
    if (!printed) return {};
    std::string text(printed);
    // json_dumps hands its caller a malloc'd buffer, so it is copied first and then released with
    // free, not delete.
    std::free(printed);
    return text;
}

// An installed receiver wins even when a Java VM is present. It runs before this method returns,
// so a reply may be dispatched inside the call.
void NDKHelper::SendMessageWithParams(const std::string& methodName, const engine::Value* params) {
    if (methodName.empty()) return;
    if (Receiver current = receiver()) {  // a copy: the receiver may replace itself
        std::string text = buildMessage(methodName, params);
        if (!text.empty()) current(text);
        return;
    }
    sendToJava(methodName, params);
}

void NDKHelper::AddSelector(const std::string& group, const std::string& name, Callback callback) {
    engine::log::debug("NDKHelper::AddSelector>>> groupName: %s,FunName: %s", group.c_str(),
                       name.c_str());
    // Pairs are not checked for duplicates: while an earlier node has the same group and name,
    // dispatch stops there and does not reach this one.
    selectors().push_back(NDKCallbackNode{std::move(callback), name, group});
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
    auto& list = selectors();
    engine::log::debug("NDKHelper::RemoveSelectorsInGroup begin");
    engine::log::debug("NDKHelper::RemoveSelectorsInGroup groupName is %s", group.c_str());
    engine::log::debug("NDKHelper::RemoveSelectorsInGroup----selectorList Size %i",
                       static_cast<int>(list.size()));
    std::erase_if(list, [&](const NDKCallbackNode& node) { return node.group == group; });
    engine::log::debug("NDKHelper::RemoveSelectorsInGroup----selectorList Left Size %i",
                       static_cast<int>(list.size()));
    engine::log::debug("NDKHelper::RemoveSelectorsInGroup end");
}

void NDKHelper::HandleMessageNew(const std::optional<std::string>& group,
                                 const std::optional<std::string>& method,
                                 const std::string& text) {
    engine::log::info("NDKHelper>>>>> HandleMessageNew,methodParams: %s ", text.c_str());
    // A missing field differs from an empty one: nullopt drops the message, while an empty string
    // is compared like any other.
    if (!group || !method) return;
    engine::log::info("NDKHelper>>>>> groupNameStr %s", group->c_str());
    engine::log::info("NDKHelper>>>>> methodNameStr %s", method->c_str());
    for (const NDKCallbackNode& node : selectors()) {
        if (node.group == *group && node.name == *method) {
            engine::log::info("NDKHelper>>>>> begin %s", text.c_str());
            // A copy: the callback may add or remove selectors, which moves the list.
            Callback callback = node.callback;
            callback(text);
            // Besides keeping to the first match, this leaves the loop before its iterator is used
            // again; the callback may have invalidated it.
            return;
        }
    }
}

void NDKHelper::CPPNativeCallHandler(std::string_view json) {
    json_error_t error;
    // With flags 0 the root must be an object or an array. The length is explicit, so the view
    // needs no terminating zero.
    JsonPtr root(json_loadb(json.data(), json.size(), 0, &error));
    if (!root) {
        // Through the log: on the desktop this is "error: on line N: ..." on standard error,
        // on the phone an error line of the system log (a phone's standard error goes nowhere).
        engine::log::error("on line %d: %s", error.line, error.text);
        return;
    }
    std::optional<std::string> group = stringMember(root.get(), kGroupKey);
    std::optional<std::string> method = stringMember(root.get(), kMethodNameKey);
    HandleMessageNew(group, method, std::string(json));
    engine::log::debug("data");
}

NDKHelper::Receiver NDKHelper::setReceiver(Receiver newReceiver) {
    return std::exchange(receiver(), std::move(newReceiver));
}

const std::vector<NDKCallbackNode>& NDKHelper::selectorList() { return selectors(); }
