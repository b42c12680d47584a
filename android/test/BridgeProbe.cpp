// Native side of the JVM test. Linked against libgame.so only, so the carriers, the bridge
// and the social state it touches are the library's own.
#include <jni.h>

#include <map>
#include <memory>
#include <string>

#include "bridge/FaceBookUtil.h"
#include "bridge/VelmoraUtil.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/UserDefault.h"

namespace {

// Reports each hook call through the bridge's outgoing path, so the JVM sees it arrive.
class ProbeCarrier : public VelmoraUtil {
public:
    void getBuyResult(std::int32_t sku, std::int32_t resultCode) override {
        // Both numbers travel in one string, so sku 3 with result 1 is reported as "3,1".
        report("getBuyResult", std::to_string(sku) + "," + std::to_string(resultCode));
    }
    void getFbState(std::int32_t state) override { report("getFbState", std::to_string(state)); }
    void setUserPic() override {
        auto user = FaceBookUtil::getInstance()->getMyUserInfo();
        // With no user info the report still goes out, with an empty name.
        report("setUserPic", user ? user->getUserName() : "");
    }
    void getMsgResult() override {
        std::string names;
        for (const auto& msg : FaceBookUtil::getInstance()->getMsgLsit()) {
            // Each name is followed by a slash: two messages from a and b give "a/b/", and an
            // empty list gives an empty string.
            names += msg->getUname() + "/";
        }
        report("getMsgResult", names);
    }

private:
    void report(const std::string& hook, const std::string& info) {
        // The prefix marks the report as coming from a hook: getFbState(1) goes out as
        // "probe:getFbState" with "1", under this carrier's own group.
        sendUserActions(getGroupName(), "probe:" + hook, {}, info);
    }
};

// Owns the carriers under their group names; the JVM side holds only the name and passes it to
// each later call.
std::map<std::string, std::unique_ptr<ProbeCarrier>> g_carriers;

// Gives a borrowed pointer, valid until the group is destroyed, or null for an unknown group,
// which the callers below turn into a no-op.
ProbeCarrier* carrier(JNIEnv* env, jstring group) {
    auto found = g_carriers.find(engine::JniHelper::jstringToString(env, group));
    return found == g_carriers.end() ? nullptr : found->second.get();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_BridgeProbe_useFolder(JNIEnv* env, jclass, jstring path) {
    engine::FileUtils::instance().setWritablePath(engine::JniHelper::jstringToString(env, path));
    // The resets follow the path change, so any file work they do through FileUtils already sees
    // the new folder.
    engine::UserDefault::reset();
    FaceBookUtil::clean();
}

JNIEXPORT jstring JNICALL Java_BridgeProbe_create(JNIEnv* env, jclass) {
    auto created = std::make_unique<ProbeCarrier>();
    // The name is copied out first because `created` is null once it has been moved into the map.
    std::string group = created->getGroupName();
    g_carriers[group] = std::move(created);
    return engine::JniHelper::newString(env, group);
}

JNIEXPORT void JNICALL Java_BridgeProbe_destroy(JNIEnv* env, jclass, jstring group) {
    // Erasing the entry deletes the carrier; an unknown name changes nothing.
    g_carriers.erase(engine::JniHelper::jstringToString(env, group));
}

JNIEXPORT void JNICALL Java_BridgeProbe_socialEvent(JNIEnv* env, jclass, jstring group,
                                                    jint action, jstring info) {
    if (ProbeCarrier* target = carrier(env, group)) {
        target->addFaceBookEvent(action, {}, engine::JniHelper::jstringToString(env, info));
    }
}

JNIEXPORT void JNICALL Java_BridgeProbe_buy(JNIEnv* env, jclass, jstring group, jint item) {
    if (ProbeCarrier* target = carrier(env, group)) target->addBuyEvent(engine::Value(item));
}

}  // extern "C"
