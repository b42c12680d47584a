// Feeds whole incoming message texts through the bridge's native entry and, directly, through
// every reply handler and the stored-list reader (texts the bridge refuses still reach those).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bridge/FaceBookUtil.h"
#include "bridge/NDKHelper.h"
#include "bridge/VelmoraUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

struct Harness {
    Harness() {
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder = base / ("fruit-fuzz-bridge-" + std::to_string(::getpid()));
        engine::FileUtils::instance().setWritablePath(folder);
        engine::UserDefault::reset();
        engine::log::setSink([](engine::log::Level, std::string_view) {});
        NDKHelper::setReceiver([](const std::string&) {});
        carrier = new VelmoraUtil();  // group_1, the group the seed messages address
    }
    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    VelmoraUtil* carrier = nullptr;  // lives for the whole run
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);
    VelmoraUtil& carrier = *harness.carrier;
    FaceBookUtil* social = FaceBookUtil::getInstance();

    social->setIsFbLogin(size % 2 == 0);
    if (size % 3 == 0) {
        social->setFaceBookEverLogin(true);
        carrier.autoLoginFaceBook();
    }
    NDKHelper::CPPNativeCallHandler(text);
    carrier.FbStatusCallBack(text);
    carrier.FbLoginCallBack(text);
    carrier.FbLogoutCallBack(text);
    carrier.FbUserCallBack(text);
    carrier.FbMsgCallBack(text);
    carrier.BuyCallBack(text);
    social->parseMsgCountInfoString(text);
    (void)social->getMsgCountInfoString();
    // Every input starts from the same social state; an input that frees what it allocated
    // also spares libFuzzer a leak scan.
    social->setMsgLsit({});
    FaceBookUtil::clean();
    return 0;
}
