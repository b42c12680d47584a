/*
 * Plays the part of the phone's Java side on the desktop: it receives the game's outgoing JSON
 * messages and answers purchases and social requests. Requests arrive through receive(),
 * answerUserAction() makes the reply, and the reply waits in m_replies until pump() hands it to
 * the game, so no answer runs inside the call that asked for it. Social answers need a usable
 * profile, purchases do not. Held purchases go to a file in the writable folder instead, and a
 * later run delivers them.
 */
#include "DesktopPlatform.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "bridge/VelmoraUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr int kPurchaseSucceeded = 1;
constexpr int kPurchaseRefused = 0;
constexpr int kSignedIn = 1;
constexpr int kSignedOut = 0;
// Also the sku a purchase reply carries when the request's info is not a whole number.
constexpr int kUnknownSku = -1;
constexpr const char* kDefaultBuySelector = "BuyCallBack";

using toolkit::Json;

// A missing key, a value that is not text and a parent that is not an object all give an empty
// string, so callers can read optional fields without checks of their own.
std::string stringOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return {};
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

int skuOf(const std::string& info) {
    int sku = kUnknownSku;
    auto [end, error] = std::from_chars(info.data(), info.data() + info.size(), sku);
    // The whole text has to be the number: "12" gives 12, while "12a", an empty text and a number
    // too large for int give kUnknownSku.
    if (error != std::errc() || end != info.data() + info.size()) return kUnknownSku;
    return sku;
}

}  // namespace

// The receiver captures `this`, so the object must stay at its address while installed. The former
// receiver is kept and put back by the destructor; nested instances therefore have to go in
// reverse order of creation.
DesktopPlatform::DesktopPlatform(Options options) : m_options(std::move(options)) {
    if (!m_options.socialProfilePath.empty()) loadProfile(m_options.socialProfilePath);
    m_previousReceiver =
        NDKHelper::setReceiver([this](const std::string& json) { receive(json); });
}

DesktopPlatform::~DesktopPlatform() { NDKHelper::setReceiver(std::move(m_previousReceiver)); }

void DesktopPlatform::loadProfile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::log::error("DesktopPlatform: social profile %s cannot be read; no social account",
                           path.c_str());
        return;
    }
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    rapidjson::Document profile;
    // The iterative parser keeps deep nesting in the file from using up the call stack.
    profile.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The first problem found is the one reported. The object test has to come before the member
    // lookups, which RapidJSON allows only on objects.
    const char* problem = nullptr;
    if (profile.HasParseError()) {
        problem = rapidjson::GetParseError_En(profile.GetParseError());
    } else if (!profile.IsObject()) {
        problem = "not a JSON object";
    } else if (stringOf(profile, "mUserId").empty()) {
        problem = "no text \"mUserId\"";
    } else if (profile.HasMember("list") && !profile["list"].IsArray()) {
        problem = "\"list\" is not an array";
    }
    if (problem) {
        engine::log::error("DesktopPlatform: social profile %s unusable (%s); no social account",
                           path.c_str(), problem);
        return;
    }
    m_userId = stringOf(profile, "mUserId");
    m_userName = stringOf(profile, "mUser");
    m_picPath = stringOf(profile, "path");
    if (profile.HasMember("list")) {
        for (const rapidjson::Value& entry : profile["list"].GetArray()) {
            // Entries that are not objects are skipped; a missing field of an entry becomes an
            // empty string.
            if (!entry.IsObject()) continue;
            m_messages.push_back({stringOf(entry, "rid"), stringOf(entry, "uid"),
                                  stringOf(entry, "uname"), stringOf(entry, "action"),
                                  stringOf(entry, "heart")});
        }
    }
    // Set last, so a profile refused above leaves the social side switched off.
    m_hasProfile = true;
    engine::log::info("DesktopPlatform: social profile %s: %s with %zu messages", path.c_str(),
                      m_userName.c_str(), m_messages.size());
}

void DesktopPlatform::pump() {
    // Both steps only add to m_replies, so what they find due goes out in this same pump.
    signInIfDue();
    deliverPendingPurchases();
    std::deque<std::string> due;
    // Swapping the queue out first lets a handler send new requests during delivery: their replies
    // land in m_replies and wait for the next pump, and the loop's own deque stays unchanged.
    due.swap(m_replies);
    for (const std::string& reply : due) {
        engine::log::info("DesktopPlatform: answering %s", reply.c_str());
        NDKHelper::CPPNativeCallHandler(reply);
    }
}

std::filesystem::path DesktopPlatform::pendingPurchasesPath() const {
    return engine::FileUtils::instance().writablePath() / m_options.pendingPurchasesFile;
}

void DesktopPlatform::loadPendingPurchases() {
    // Marked before anything else, so the file is read at most once, even when no file is named or
    // it does not exist. A second read would add the same purchases twice.
    m_pendingRead = true;
    if (m_options.pendingPurchasesFile.empty()) return;
    std::ifstream file(pendingPurchasesPath(), std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) m_pendingPurchases.push_back(line);
    }
    if (!m_pendingPurchases.empty()) {
        engine::log::info("DesktopPlatform: %zu purchases pending from the last run", m_pendingPurchases.size());
    }
}

// As a phone's store does at start: each pending purchase goes to its group once that exists.
void DesktopPlatform::deliverPendingPurchases() {
    if (!m_pendingRead) loadPendingPurchases();
    if (m_pendingPurchases.empty()) return;
    const auto& selectors = NDKHelper::selectorList();
    std::vector<std::string> due;
    // The test also collects: a reply whose group has a registered selector moves to `due`, the
    // others stay pending for a later pump. Only the group is compared, not the method name.
    std::erase_if(m_pendingPurchases, [&](const std::string& reply) {
        rapidjson::Document message;
        message.Parse(reply.data(), reply.size());
        const std::string group = stringOf(message, "to_group");
        const bool live = std::any_of(selectors.begin(), selectors.end(), [&](const NDKCallbackNode& node) {
            return node.group == group;
        });
        if (live) due.push_back(reply);
        return live;
    });
    if (due.empty()) return;
    // The file is rewritten without the due replies before they are queued, so the next start does
    // not deliver them again.
    writePendingPurchases();
    m_replies.insert(m_replies.end(), due.begin(), due.end());
}

void DesktopPlatform::writePendingPurchases() const {
    std::error_code ec;
    // With nothing left in either list the file is removed; the error code keeps a failed removal
    // from throwing.
    if (m_pendingPurchases.empty() && m_heldPurchases.empty()) {
        std::filesystem::remove(pendingPurchasesPath(), ec);
        return;
    }
    // The file is replaced as a whole, so both lists must be written each time. It holds one reply
    // a line, which is how loadPendingPurchases reads it back; a reply must not contain a line
    // break.
    std::ofstream file(pendingPurchasesPath(), std::ios::binary | std::ios::trunc);
    for (const auto* replies : {&m_pendingPurchases, &m_heldPurchases}) {
        for (const std::string& reply : *replies) file << reply << '\n';
    }
    if (!file) engine::log::error("DesktopPlatform: %s cannot be written", pendingPurchasesPath().c_str());
}

void DesktopPlatform::receive(const std::string& json) {
    engine::log::info("DesktopPlatform: received %s", json.c_str());
    rapidjson::Document message;
    message.Parse(json.data(), json.size());
    if (message.HasParseError() || !message.IsObject()) {
        engine::log::error("DesktopPlatform: outgoing message is no JSON object");
        return;
    }
    // Other methods are ignored without an answer, and so is a message whose parameters are
    // missing or not an object.
    if (stringOf(message, "calling_method_name") != VelmoraUtil::kUserActionsMethod) return;
    const rapidjson::Value& root = message;  // const iterators compare unambiguously in C++20
    auto params = root.FindMember("calling_method_params");
    if (params == root.MemberEnd() || !params->value.IsObject()) return;
    answerUserAction(stringOf(params->value, "to_group"), stringOf(params->value, "eventcode"),
                     stringOf(params->value, "to_be_called"), stringOf(params->value, "info"),
                     stringOf(params->value, VelmoraUtil::kOrderKey));
}

void DesktopPlatform::answerUserAction(const std::string& group, const std::string& eventcode,
                                       const std::string& toBeCalled, const std::string& info,
                                       const std::string& order) {
    if (eventcode == VelmoraUtil::kBuyEvent) {
        // The result is fixed now and stored in the reply, so a held purchase keeps it whatever
        // options the next run has.
        int result = m_options.refusePurchases ? kPurchaseRefused : kPurchaseSucceeded;
        Json bought = Json::object({{"resultCode", result}, {"sku", skuOf(info)}});
        if (!order.empty()) bought.set(VelmoraUtil::kOrderKey, order);
        Json reply = Json::object({{"buyCallBack", std::move(bought)}});
        const std::string selector = toBeCalled.empty() ? kDefaultBuySelector : toBeCalled;
        // Without a file name there is nowhere to keep the purchase, so it is answered in this
        // run.
        if (m_options.holdPurchases && !m_options.pendingPurchasesFile.empty()) {
            // A purchase can come before the first pump; writing without reading first would wipe
            // the last run's purchases from the file.
            if (!m_pendingRead) loadPendingPurchases();  // the file keeps the last run's too
            // Kept apart from m_pendingPurchases, which deliverPendingPurchases searches, so this
            // run does not deliver it.
            m_heldPurchases.push_back(replyText(group, selector, std::move(reply)));
            writePendingPurchases();
            engine::log::info("DesktopPlatform: the purchase stays pending until the next start");
            return;
        }
        queueReply(group, selector, std::move(reply));
        return;
    }
    if (!m_hasProfile) return;  // no social account: social requests are only logged
    if (eventcode == "fb_login") {
        queueUserReply(group);
    } else if (eventcode == "fb_getState") {
        // Signed in means that a user reply has been queued, by fb_login or by signInIfDue.
        bool signedIn = m_signInSent;
        queueReply(group, "FbStatusCallBack",
                   Json::object({{"callBack", Json::object({{"mState", signedIn ? kSignedIn : kSignedOut}})}}));
    } else if (eventcode == "fb_getMsgInfo") {
        Json list = Json::array();
        for (const DemoMessage& msg : m_messages) {
            list.push(Json::object({{"action", msg.action},
                                    {"uid", msg.uid},
                                    {"uname", msg.uname},
                                    {"heart", msg.heart},
                                    {"rid", msg.rid}}));
        }
        queueReply(group, "FbMsgCallBack", Json::object({{"list", std::move(list)}}));
    } else if (eventcode == "fb_delMsg") {
        // Here info is the message's rid. The deletion lasts for this run only, as the profile
        // file is not changed, and no reply is sent.
        std::erase_if(m_messages, [&](const DemoMessage& msg) { return msg.rid == info; });
    }
}

// A real Java side restores a saved session at start; here the profile signs the player
// in as soon as some object can receive the reply.
void DesktopPlatform::signInIfDue() {
    if (!m_hasProfile || m_signInSent) return;
    const auto& selectors = NDKHelper::selectorList();
    // Searched from the back, so the receiver latest in the list gets the sign-in when several are
    // registered.
    auto live = std::find_if(selectors.rbegin(), selectors.rend(), [](const NDKCallbackNode& node) {
        return node.name == "FbUserCallBack";
    });
    if (live == selectors.rend()) return;
    queueUserReply(live->group);
}

void DesktopPlatform::queueUserReply(const std::string& group) {
    queueReply(group, "FbUserCallBack",
               Json::object({{"callBack",
                              Json::object({{"mUserId", m_userId}, {"mUser", m_userName}, {"path", m_picPath}})}}));
    // Set for both ways of signing in, so after an fb_login the automatic sign-in does not follow
    // as well.
    m_signInSent = true;
}

void DesktopPlatform::queueReply(const std::string& group, const std::string& method, Json params) {
    m_replies.push_back(replyText(group, method, std::move(params)));
}

std::string DesktopPlatform::replyText(const std::string& group, const std::string& method, Json params) {
    return toolkit::writeJson(Json::object(
        {{"to_group", group}, {"calling_method_name", method}, {"calling_method_params", std::move(params)}}));
}
