#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Value.h"

// One registered selector: incoming messages addressed to (group, name) go to `callback`,
// which receives the whole message text.
struct NDKCallbackNode {
    std::function<void(std::string)> callback;
    std::string name;
    std::string group;
};

// The JSON message bridge to the application's Java side. Outgoing messages are
//   {"calling_method_name": NAME, "calling_method_params": PARAMS}
// printed compact and ASCII-only (characters outside ASCII as \u escapes, surrogate pairs
// beyond the basic plane), so the Java string conversion can never garble them. Incoming
// messages carry "to_group" and "calling_method_name" and are dispatched to the first
// selector registered for that pair. Engine thread only: the Java side must deliver
// incoming messages on the thread that runs the frame loop.
class NDKHelper {
public:
    static constexpr const char* kJavaClass = "com/easyndk/classes/AndroidNDKHelper";
    static constexpr const char* kJavaMethod = "RecieveCppMessage";
    static constexpr const char* kJavaSignature = "(Ljava/lang/String;)V";

    using Callback = std::function<void(std::string)>;
    // Receives every outgoing message text in place of the Java side.
    using Receiver = std::function<void(const std::string& json)>;

    NDKHelper() = delete;

    // Sends one message; nothing when `methodName` is empty. `params` (may be null) is
    // converted: maps to objects, vectors to arrays, texts to strings; any other value
    // converts to nothing and is left out.
    static void SendMessageWithParams(const std::string& methodName, const engine::Value* params);

    static void AddSelector(const std::string& group, const std::string& name, Callback callback);
    static void RemoveSelectorsInGroup(const std::string& group);
    // Dispatches one incoming message; a missing group or method drops it.
    static void HandleMessageNew(const std::optional<std::string>& group,
                                 const std::optional<std::string>& method, const std::string& text);

    // The one entry point for incoming message texts: the JNI native method, the desktop
    // platform side and tests all deliver through here.
    static void CPPNativeCallHandler(std::string_view json);

    // Installs the receiver of outgoing messages (the desktop platform side, a test capture);
    // an empty one restores the default, the Java side when a Java VM is present. Returns the
    // previous receiver.
    static Receiver setReceiver(Receiver receiver);

    // The outgoing text for a message, or empty when the name is empty or printing failed.
    [[nodiscard]] static std::string buildMessage(const std::string& methodName,
                                                  const engine::Value* params);

    [[nodiscard]] static const std::vector<NDKCallbackNode>& selectorList();
};
