/*
 * Gives the bridge tests a fixture that stands in for the Java side, along with helpers to read
 * and build the JSON messages. Outgoing texts land in a list through a replaced receiver and log
 * lines in another through a replaced sink; tests then query both. Setup saves the previous
 * receiver and sink, and teardown must put them back, because the replacements write into the
 * fixture object. Incoming messages can be built as text, and a recording carrier shows which
 * hooks a delivery reached.
 */
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/FaceBookUtil.h"
#include "bridge/NDKHelper.h"
#include "bridge/VelmoraUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace bridge_test {

using Params = std::map<std::string, std::string>;

// One outgoing message as the Java side would read it.
struct SentMessage {
    std::string method;
    Params params;  // string members of "calling_method_params"
    // Tells a message with an empty parameter object from one with none; the map is empty in both
    // cases.
    bool hasParams = false;
};

inline SentMessage readSent(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    SentMessage sent;
    // Malformed text marks the test as failed but does not stop it: the caller gets an empty
    // message and carries on.
    if (document.HasParseError() || !document.IsObject()) {
        ADD_FAILURE() << "outgoing text is no JSON object: " << json;
        return sent;
    }
    const rapidjson::Value& root = document;  // const iterators compare unambiguously in C++20
    auto method = root.FindMember("calling_method_name");
    if (method != root.MemberEnd() && method->value.IsString()) {
        sent.method = method->value.GetString();
    }
    auto params = root.FindMember("calling_method_params");
    if (params != root.MemberEnd() && params->value.IsObject()) {
        sent.hasParams = true;
        for (const auto& member : params->value.GetObject()) {
            if (member.value.IsString()) {
                // Built with the explicit length, so a value containing a zero character is not
                // cut short.
                sent.params[member.name.GetString()] =
                    std::string(member.value.GetString(), member.value.GetStringLength());
            } else {
                ADD_FAILURE() << "parameter " << member.name.GetString() << " is no string";
            }
        }
    }
    return sent;
}

// An incoming message as the Java side sends it.
inline std::string incoming(const std::string& group, const std::string& method,
                            const std::string& paramsJson) {
    // The pieces are joined without escaping. Group and method must hold no quotes or backslashes,
    // and the parameters must already be a JSON value, such as "{}".
    return R"({"to_group":")" + group + R"(","calling_method_name":")" + method +
           R"(","calling_method_params":)" + paramsJson + "}";
}

// Every bridge test runs on a fresh store in its own folder, with the social state created
// anew, every log line captured (debug lines too) and every outgoing message captured in
// place of the Java side.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters, so the pattern has to be a
        // modifiable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fruit-bridge-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // The path is set before the store is reset, so that the store used by the test belongs to
        // the new folder.
        engine::FileUtils::instance().setWritablePath(m_folder);
        engine::UserDefault::reset();
        FaceBookUtil::clean();
        engine::log::setMinimumLevel(engine::log::Level::Debug);
        m_previousSink = engine::log::setSink(
            [this](engine::log::Level, std::string_view line) { m_lines.emplace_back(line); });
        // setReceiver hands back the receiver it replaces, which is kept for TearDown.
        m_previousReceiver =
            NDKHelper::setReceiver([this](const std::string& json) { m_sent.push_back(json); });
    }

    void TearDown() override {
        NDKHelper::setReceiver(std::move(m_previousReceiver));
        engine::log::setSink(std::move(m_previousSink));
        engine::log::setMinimumLevel(engine::log::Level::Info);
        FaceBookUtil::clean();
        engine::UserDefault::reset();
        // With an error code, a failed removal is ignored rather than thrown out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // Starts the process anew as far as stored social data goes.
    void restart() {
        // The folder stays, and so do the captured lines and messages; only the objects in memory
        // are dropped.
        FaceBookUtil::clean();
        engine::UserDefault::reset();
    }

    // Counts whole lines that are equal to the text; the next method compares only the beginning.
    [[nodiscard]] size_t countLines(std::string_view line) const {
        return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    [[nodiscard]] size_t countLinesStartingWith(std::string_view prefix) const {
        return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                                 [&](const auto& l) { return l.starts_with(prefix); }));
    }
    [[nodiscard]] bool logged(std::string_view line) const { return countLines(line) > 0; }

    // Parses everything afresh on each call, so a malformed message adds its failure every time
    // this is called.
    [[nodiscard]] std::vector<SentMessage> sent() const {
        std::vector<SentMessage> messages;
        for (const auto& json : m_sent) messages.push_back(readSent(json));
        return messages;
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_sent;

private:
    engine::log::Sink m_previousSink;
    NDKHelper::Receiver m_previousReceiver;
};

// A carrier that records what its hooks were called with.
class RecordingCarrier : public VelmoraUtil {
public:
    // None of the hooks call the base class, so a delivery leaves nothing but its record here.
    void getBuyResult(std::int32_t sku, std::int32_t resultCode) override {
        buyResults.emplace_back(sku, resultCode);
    }
    void getFbState(std::int32_t state) override { states.push_back(state); }
    void setUserPic() override { ++userPics; }
    void getMsgResult() override { ++msgResults; }

    std::vector<std::pair<std::int32_t, std::int32_t>> buyResults;
    std::vector<std::int32_t> states;
    int userPics = 0;
    int msgResults = 0;
};

}  // namespace bridge_test
